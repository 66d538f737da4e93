// The arithmetic behind normalisation, on caller-owned buffers so that matching can reuse them.
// The public members of GeometricRecognizer are thin by-value wrappers around these.
#pragma once

#include "recognizer/point2d.h"
#include "recognizer/rect2d.h"

#include <cstdint>

namespace DollarRecognizer::detail {

struct CosSin {
    double c;
    double s;
};

// The one place that takes cosine and sine of a rotation, so every rotation path gets the same bits.
CosSin cosSin(double angle);

double distance(const Point2D& a, const Point2D& b);
double length(const Path2D& points);
Point2D centroidOf(const Path2D& points);
Rect2D boundsOf(const Path2D& points);

void resampleInto(const Path2D& points, std::int32_t pointCount, Path2D& out);
void rotateInPlace(Path2D& points, double angle);
void rotateToZeroInPlace(Path2D& points);
void scaleToSquareInPlace(Path2D& points, std::int32_t squareSize);
void translateToOriginInPlace(Path2D& points);

struct NormalizeSettings {
    std::int32_t pointCount;
    std::int32_t squareSize;
    bool rotationInvariant;
};

void normalizeInto(const Path2D& points, const NormalizeSettings& settings, Path2D& out);

} // namespace DollarRecognizer::detail
