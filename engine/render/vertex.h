#pragma once

#include "engine/base/color.h"

namespace eng {

// One corner of a drawn triangle. Laid out as the drawing backend's own vertex so
// batches pass through without copying.
struct Vertex {
    float x = 0.0f, y = 0.0f;
    Color4B color;
    float u = 0.0f, v = 0.0f;
};

} // namespace eng
