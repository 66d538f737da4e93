/*
 * Brings a raw stroke into a form in which two strokes can be compared point by point.
 * normalizeInto runs the steps in turn: resampleInto fills the output with evenly spaced points,
 * and the remaining steps rewrite that same buffer in place, each relying on the one before. Input
 * and output of the resampling must be different paths, since the output is cleared first. Segment
 * lengths go through a buffer kept per thread, so repeated calls reuse its memory.
 */
#include "recognizer/path_ops.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DollarRecognizer::detail {
namespace {

// lengths[i] = distance(points[i - 1], points[i]) for i >= 1, two square roots per instruction
// where the processor has them; the same operations as distance, so the same bits.
void segmentLengths(const Path2D& points, std::vector<double>& lengths) {
    const std::size_t n = points.size();
    // lengths[0] belongs to no segment and is not written here, so readers must start at 1.
    lengths.resize(n);
    std::size_t i = 1;
#if defined(__SSE2__)
    // Handles segments i and i + 1 together. With four points the pass at i = 1 covers segments 1
    // and 2, and the scalar loop finishes segment 3.
    for (; i + 1 < n; i += 2) {
        // _mm_set_pd takes the high half first, so segment i lands in the low half, which memcpy
        // stores first.
        const __m128d ax = _mm_set_pd(points[i].x, points[i - 1].x);
        const __m128d ay = _mm_set_pd(points[i].y, points[i - 1].y);
        const __m128d dx = _mm_sub_pd(_mm_set_pd(points[i + 1].x, points[i].x), ax);
        const __m128d dy = _mm_sub_pd(_mm_set_pd(points[i + 1].y, points[i].y), ay);
        const __m128d d = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)));
        std::memcpy(&lengths[i], &d, sizeof d);
    }
#endif
    for (; i < n; ++i) {
        lengths[i] = distance(points[i - 1], points[i]);
    }
}

thread_local std::vector<double> segments;

} // namespace

CosSin cosSin(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

double distance(const Point2D& a, const Point2D& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double length(const Path2D& points) {
    double total = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += distance(points[i - 1], points[i]);
    }
    return total;
}

// An empty path gives 0 / 0, not-a-number, in both coordinates.
Point2D centroidOf(const Path2D& points) {
    double x = 0.0;
    double y = 0.0;
    for (const Point2D& p : points) {
        x += p.x;
        y += p.y;
    }
    const auto count = static_cast<double>(points.size());
    return {x / count, y / count};
}

// Starts from an inside-out box so that the first point sets all four sides. Comparisons with
// not-a-number fail, so such a coordinate leaves the box as it was.
Rect2D boundsOf(const Path2D& points) {
    constexpr double largest = std::numeric_limits<double>::max();
    double minX = largest;
    double minY = largest;
    double maxX = -largest;
    double maxY = -largest;
    for (const Point2D& p : points) {
        if (minY > p.y) minY = p.y;
        if (minX > p.x) minX = p.x;
        if (p.y > maxY) maxY = p.y;
        if (p.x > maxX) maxX = p.x;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Walks the path with `previous` standing for the point that an interpolation would have inserted
// before the current one. The walk stops at pointCount points: with huge coordinates an
// interpolated point can round back onto its predecessor, and the walk would otherwise emit that
// point for ever.
void resampleInto(const Path2D& points, std::int32_t pointCount, Path2D& out) {
    out.clear();
    if (points.empty()) return;
    segmentLengths(points, segments);
    double total = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += segments[i];
    }
    const auto wanted = static_cast<std::size_t>(std::max(pointCount, 1));
    out.reserve(wanted);
    // pointCount points have pointCount - 1 gaps: a path of length 10 resampled to 5 points gets
    // one every 2.5.
    const double interval = total / static_cast<double>(pointCount - 1);
    double accumulated = 0.0;
    out.push_back(points.front());
    Point2D previous = points.front();
    // Whether `previous` is still points[i - 1], whose distance to points[i] is known.
    bool atInputPoint = true;
    std::size_t i = 1;
    while (i < points.size() && out.size() < wanted) {
        const Point2D& current = points[i];
        const double d = atInputPoint ? segments[i] : distance(previous, current);
        // With interval 5, 2 already accumulated and 6 to the next point, t is 0.5 and the new
        // point lies halfway. i does not advance, so the rest of the segment is measured again
        // from there and a long segment can yield several points.
        if (accumulated + d >= interval) {
            const double t = (interval - accumulated) / d;
            const Point2D q{previous.x + t * (current.x - previous.x),
                            previous.y + t * (current.y - previous.y)};
            out.push_back(q);
            previous = q;
            atInputPoint = false;
            accumulated = 0.0;
        } else {
            accumulated += d;
            previous = current;
            atInputPoint = true;
            ++i;
        }
    }
    // Rounding can leave the last gap a hair short of the interval, so the walk ends one point
    // early; the stroke's own end then fills the place.
    if (out.size() + 1 == wanted) out.push_back(points.back());
}

void rotateInPlace(Path2D& points, double angle) {
    const Point2D c = centroidOf(points);
    const CosSin r = cosSin(angle);
    for (Point2D& p : points) {
        const double dx = p.x - c.x;
        const double dy = p.y - c.y;
        p = {dx * r.c - dy * r.s + c.x, dx * r.s + dy * r.c + c.y};
    }
}

// Turns the path so that the direction from its first point to its centroid becomes angle zero. If
// the centroid lies straight along +y, theta is a quarter turn and the path is turned back by as
// much.
void rotateToZeroInPlace(Path2D& points) {
    if (points.empty()) return;
    const Point2D c = centroidOf(points);
    const double theta = std::atan2(c.y - points.front().y, c.x - points.front().x);
    rotateInPlace(points, -theta);
}

// The axes are scaled separately, so proportions are lost: a 100 by 50 box with size 250 gets the
// factors 2.5 and 5.
void scaleToSquareInPlace(Path2D& points, std::int32_t squareSize) {
    const Rect2D box = boundsOf(points);
    const auto size = static_cast<double>(squareSize);
    const double scaleX = size / box.width;
    const double scaleY = size / box.height;
    for (Point2D& p : points) {
        p = {p.x * scaleX, scaleY * p.y};
    }
}

void translateToOriginInPlace(Path2D& points) {
    const Point2D c = centroidOf(points);
    for (Point2D& p : points) {
        p = {p.x - c.x, p.y - c.y};
    }
}

// The order matters. Turning comes before scaling because the bounding box depends on the
// orientation, and centring comes last because scaling about the coordinate origin moves the
// centroid.
void normalizeInto(const Path2D& points, const NormalizeSettings& settings, Path2D& out) {
    resampleInto(points, settings.pointCount, out);
    if (settings.rotationInvariant) rotateToZeroInPlace(out);
    scaleToSquareInPlace(out, settings.squareSize);
    translateToOriginInPlace(out);
}

} // namespace DollarRecognizer::detail
