#include "game/level_line.h"

#include <algorithm>

namespace com::zelbo::glyphfury {
namespace {
// The trail's normal half-width: a level stroke narrower than the trail is a tap, not a line.
constexpr double kTrailRadius = 10;
constexpr double kLevelStrokeMinWidth = 2 * kTrailRadius;
} // namespace

bool isLevelLine(const DollarRecognizer::Path2D& points) {
    if (points.empty()) return false;
    double left = points.front().x, right = left;
    for (const DollarRecognizer::Point2D& p : points) {
        if (p.y != points.front().y) return false;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    return right - left >= kLevelStrokeMinWidth;
}

} // namespace com::zelbo::glyphfury
