/*
 * Draws one stroke as two trails fed the same points, a core and an optional rim beneath it.
 */
#include "game/styled_trail.h"

#include "game/trail_style.h"

namespace com::zelbo::glyphfury {

void StyledTrail::begin(eng::Node* layer, int tag, eng::Vec2 at) {
    const TrailStyle style = trailStyle();
    _core.begin({layer, 1, tag, style.radius, style.colour}, at);
    _rimmed = style.hasRim();
    if (_rimmed) _rim.begin({layer, 0, tag, style.rimRadius, style.rimColour}, at);
}

void StyledTrail::extend(eng::Vec2 to) {
    _core.extend(to);
    if (_rimmed) _rim.extend(to);
}

void StyledTrail::dot(eng::Vec2 at) {
    _core.dot(at);
    if (_rimmed) _rim.dot(at);
}

void StyledTrail::reset() {
    _core.reset();
    // Cleared whatever the current style, since an earlier stroke may have had a rim.
    _rim.reset();
}

} // namespace com::zelbo::glyphfury
