#include "game/stroke_trail.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace com::zelbo::glyphfury {
namespace {
// How far a point may stray from the line drawn for it: a tenth of the trail's
// half-width does not show.
constexpr float kTolerance = 1;
// A point nearer than this to the anchor adds nothing visible; a resting finger
// reports dozens of them a second.
constexpr float kStep = 2;

// Half the angle, seen from the anchor, of a disc of the tolerance at `distance`.
float spread(float distance) {
    return distance > kTolerance ? std::asin(kTolerance / distance) : std::numbers::pi_v<float>;
}
} // namespace

void StrokeTrail::placeIn(eng::DrawNode* node) {
    if (node->getParent() == _look.layer) return;
    node->removeFromParent();
    _look.layer->addChild(node, _look.zOrder, _look.tag);
}

void StrokeTrail::begin(const Look& look, eng::Vec2 at) {
    if (!_kept) {
        _kept = eng::DrawNode::create();
        _tip = eng::DrawNode::create();
    }
    if (_kept->getParent() != look.layer) reset();
    _look = look;
    placeIn(_kept.get());
    placeIn(_tip.get());
    if (_tipOpen) keepTip();
    dot(at);
    _anchor = at;
}

void StrokeTrail::dot(eng::Vec2 at) {
    if (!_kept) return;
    _kept->drawDot(at, _look.radius, _look.colour);
    ++_pieces;
}

void StrokeTrail::extend(eng::Vec2 to) {
    if (!_kept) return;
    const eng::Vec2 d = to - _anchor;
    const float distance = d.length();
    if (!_tipOpen) {
        if (distance < kStep) return;
        _direction = d * (1 / distance);
        _low = -spread(distance);
        _high = spread(distance);
        _reach = distance;
    } else {
        const eng::Vec2 side(-_direction.y, _direction.x);
        const float angle = std::atan2(d.dot(side), d.dot(_direction));
        const float low = std::max(_low, angle - spread(distance));
        const float high = std::min(_high, angle + spread(distance));
        if (low > high) {
            // The line bends: keep the tip and start afresh from its end.
            keepTip();
            extend(to);
            return;
        }
        _low = low;
        _high = high;
        // A point behind the tip's end, turning back along the line, is under the trail already.
        if (distance <= _reach) return;
        _reach = distance;
    }
    _end = to;
    _tipOpen = true;
    _tip->clear();
    _tip->drawSegment(_anchor, _end, _look.radius, _look.colour);
}

void StrokeTrail::keepTip() {
    _kept->drawSegment(_anchor, _end, _look.radius, _look.colour);
    ++_pieces;
    _anchor = _end;
    _tipOpen = false;
    _tip->clear();
}

void StrokeTrail::reset() {
    if (_kept) {
        _kept->clear();
        _tip->clear();
    }
    _pieces = 0;
    _tipOpen = false;
}

} // namespace com::zelbo::glyphfury
