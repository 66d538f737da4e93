#pragma once
// The trail under the player's finger in the player's style: the core, and for the
// outlined style a rim drawn as a trail of its own beneath it, so that where segments
// join the rim never crosses the core. The style is read as each stroke starts.

#include "engine/base/geometry.h"
#include "game/stroke_trail.h"

namespace eng {
class Node;
}

namespace com::zelbo::glyphfury {

class StyledTrail {
public:
    void begin(eng::Node* layer, int tag, eng::Vec2 at);
    void extend(eng::Vec2 to);
    void dot(eng::Vec2 at);
    // Dots and segments of the core.
    int pieces() const { return _core.pieces(); }
    void reset();

private:
    StrokeTrail _core;
    StrokeTrail _rim;
    bool _rimmed = false;
};

} // namespace com::zelbo::glyphfury
