// One pass of the search: the stroke turned by each lane's angle about its centroid and measured
// to each lane's template, summed over the points with the scalar operations of rotateBy and
// pathDistance, in the points' order.
#pragma once

#include "recognizer/point2d.h"

#include <cstddef>

namespace DollarRecognizer::detail {

constexpr std::size_t kLanes = 8;
// From this many lanes a pass runs across the lanes rather than along the points.
constexpr std::size_t kAcrossFrom = 4;

// What one pass needs: the stroke about its centroid, the lanes' templates and rotations.
struct Pass {
    std::size_t n;
    std::size_t lanes;
    const double* dx;
    const double* dy;
    const Point2D* points[kLanes];
    // The lanes' template points, point-major per lane, for passes along the points.
    const double* x[kLanes];
    const double* y[kLanes];
    double cx;
    double cy;
    double cosines[kLanes];
    double sines[kLanes];
    // The lanes' template points lane-major, x[i * kLanes + lane], padded to kLanes lanes, for
    // passes across the lanes; null for passes along the points.
    const double* acrossX;
    const double* acrossY;
};

// The stroke about its centroid, in the scratch buffers, and a pass over it with no lanes yet.
Pass startPass(const Path2D& stroke);

// Copies the lanes' templates into the layout of the pass's kernel: lane-major for passes across
// the lanes, where the processor has the vectors for them, else point-major per lane.
void layOut(Pass& pass);

// sums[lane] = the sum over the points of the distance from the stroke turned by angles[lane]
// about its centroid to the lane's template.
void sumDistances(Pass& pass, const double* angles, double* sums);

} // namespace DollarRecognizer::detail
