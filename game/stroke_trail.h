#pragma once
// The red trail under a stroke, drawn with as few triangles as show it. A touch
// screen reports hundreds of points a second and a stroke may run to any length,
// so the trail is two draw nodes whatever the stroke: the kept part, and the tip,
// one segment that follows the finger while the points since the last bend keep
// to a straight line, and is kept in turn when the line bends.

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/draw_node.h"

namespace com::zelbo::glyphfury {

class StrokeTrail {
public:
    // Where the trail's nodes go and how it looks.
    struct Look {
        eng::Node* layer = nullptr;
        int zOrder = 0;
        int tag = 0;
        float radius = 1;
        eng::Color4F colour;
    };

    // A dot where a finger goes down; the nodes join the layer if they are not in
    // it (the scene empties the layer when a stroke ends, and the trail starts anew).
    void begin(const Look& look, eng::Vec2 at);
    void extend(eng::Vec2 to);
    void dot(eng::Vec2 at);
    // Dots and segments shown, the tip included.
    int pieces() const { return _pieces + (_tipOpen ? 1 : 0); }
    void reset();

private:
    void placeIn(eng::DrawNode* node);
    void keepTip();

    Look _look;
    eng::RefPtr<eng::DrawNode> _kept;
    eng::RefPtr<eng::DrawNode> _tip;
    int _pieces = 0;
    // The tip runs from the anchor to its end. Every point since the anchor lies
    // within the tolerance of a ray from it whose direction, as an angle from
    // `_direction`, is between `_low` and `_high`.
    eng::Vec2 _anchor;
    eng::Vec2 _end;
    bool _tipOpen = false;
    eng::Vec2 _direction;
    float _low = 0, _high = 0;
    float _reach = 0; // the farthest any of those points came from the anchor: the end's
};

} // namespace com::zelbo::glyphfury
