#pragma once
// The screen shapes that scene tests run at, and how their cases and screenshots are named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace testing_support {

// A short phone, the common phone, a tall phone and a tablet.
inline const std::vector<eng::Size> everyShape{{640, 960}, {640, 1136}, {640, 1386}, {1536, 2048}};

// "640x1136".
inline std::string shapeName(eng::Size shape) {
    return std::to_string(static_cast<int>(shape.width)) + "x" +
           std::to_string(static_cast<int>(shape.height));
}

// Names a case of a suite over screen shapes by its shape.
inline std::string shapeTestName(const ::testing::TestParamInfo<eng::Size>& shape) {
    return shapeName(shape.param);
}

} // namespace testing_support
