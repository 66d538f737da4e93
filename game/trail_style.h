#pragma once
// How the stroke's trail looks, from the player's settings: how wide, what colour, and
// whether a dark rim runs beneath it so it reads on bright ground as well as dark.

#include "engine/base/color.h"

namespace com::zelbo::glyphfury {

struct TrailStyle {
    float radius = 10;
    eng::Color4F colour{1, 0, 0, 1};
    // No rim when 0; otherwise the rim's own radius, drawn under every piece of the trail.
    float rimRadius = 0;
    eng::Color4F rimColour{0, 0, 0, 1};

    bool hasRim() const { return rimRadius > 0; }
};

// Read at every use, so a change in the settings shows with the next stroke.
TrailStyle trailStyle();

} // namespace com::zelbo::glyphfury
