// One sample of a stroke, and the path type built from it. Units are the caller's: the recogniser
// gives the axes no meaning.
#pragma once

#include <vector>

namespace DollarRecognizer {

struct Point2D {
    double x = 0.0;
    double y = 0.0;

    Point2D() = default;
    Point2D(double xValue, double yValue) : x(xValue), y(yValue) {}

    friend bool operator==(const Point2D&, const Point2D&) = default;
};

// A stroke in drawing order.
using Path2D = std::vector<Point2D>;

// The strokes of one multi-stroke gesture, in stroke order.
using MultiStrokeGesture = std::vector<Path2D>;

} // namespace DollarRecognizer
