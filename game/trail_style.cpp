/*
 * Builds the trail's look from the player's width and colour settings, read at each call.
 */
#include "game/trail_style.h"

#include "state/player_settings.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr float kRimWidth = 4;
} // namespace

TrailStyle trailStyle() {
    TrailStyle style;
    switch (PlayerSettings::trailWidth()) {
    case TrailWidth::Thin:
        style.radius = 6;
        break;
    case TrailWidth::Normal:
        style.radius = 10;
        break;
    case TrailWidth::Bold:
        style.radius = 16;
        break;
    }
    switch (PlayerSettings::trailColour()) {
    case TrailColour::Red:
        style.colour = {1, 0, 0, 1};
        break;
    case TrailColour::White:
        style.colour = {1, 1, 1, 1};
        break;
    case TrailColour::Yellow:
        style.colour = {1, 0.85f, 0.1f, 1};
        break;
    case TrailColour::Outline:
        // A white core in a near-black rim: one of the two stands out on any ground.
        style.colour = {1, 1, 1, 1};
        // Needs the core radius, so the width switch has to come first: Bold gives 16 + 4 = 20. A
        // value above 0 is what makes hasRim() true; the other colours leave it at 0.
        style.rimRadius = style.radius + kRimWidth;
        style.rimColour = {0.08f, 0.05f, 0.12f, 1};
        break;
    }
    return style;
}

} // namespace com::zelbo::glyphfury
