// Axis-aligned bounding box of a path.
#pragma once

namespace DollarRecognizer {

struct Rect2D {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

} // namespace DollarRecognizer
