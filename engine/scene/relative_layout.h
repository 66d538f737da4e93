#pragma once
// Placement of a node relative to its parent's content size, applied by the layout pass.

#include <optional>

#include "engine/base/geometry.h"

namespace eng {

struct RelativeLayout {
    std::optional<Vec2> positionPercent; // 0..1 of the parent's width and height
    std::optional<Size> sizePercent;
};

} // namespace eng
