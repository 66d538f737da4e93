// Four searches run side by side in vector lanes: each lane turns the stroke by its own angle and
// accumulates its own sum, so every lane performs exactly the scalar operations of rotateBy and
// pathDistance in the same order, and shares with the others only the loads of the stroke.
#include "recognizer/golden_search.h"
#include "recognizer/geometric_recognizer.h"
#include "recognizer/path_ops.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DollarRecognizer::detail {
namespace {

using Lanes = double __attribute__((vector_size(16)));

constexpr std::size_t kLanesPerVector = 2;
constexpr std::size_t kVectors = 2;
constexpr std::size_t kBlock = kLanesPerVector * kVectors;

Lanes squareRoot(Lanes v) {
#if defined(__SSE2__)
    return _mm_sqrt_pd(v);
#else
    return Lanes{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

struct Rotation {
    std::uint64_t angleBits;
    CosSin value;
};

struct Scratch {
    std::vector<double> dx;
    std::vector<double> dy;
    // The block's template points, lane by lane: entry i * kVectors + v holds lanes 2v and 2v + 1.
    std::vector<Lanes> tx;
    std::vector<Lanes> ty;
    // Searches that took the same turns probe the same angles; their cosines are shared.
    std::vector<Rotation> rotations;
};

thread_local Scratch scratch;

CosSin rotationAt(double angle) {
    const auto bits = std::bit_cast<std::uint64_t>(angle);
    for (const Rotation& r : scratch.rotations) {
        if (r.angleBits == bits) return r.value;
    }
    const CosSin value = cosSin(angle);
    scratch.rotations.push_back({bits, value});
    return value;
}

// sums[lane] = the sum over the points of the distance from the stroke turned by angles[lane]
// about its centroid to the lane's template.
void sumDistances(std::size_t n, Point2D centre, const double (&angles)[kBlock], double (&sums)[kBlock]) {
    Lanes cosines[kVectors];
    Lanes sines[kVectors];
    Lanes acc[kVectors];
    for (std::size_t v = 0; v < kVectors; ++v) {
        const CosSin first = rotationAt(angles[2 * v]);
        const CosSin second = rotationAt(angles[2 * v + 1]);
        cosines[v] = Lanes{first.c, second.c};
        sines[v] = Lanes{first.s, second.s};
        acc[v] = Lanes{0.0, 0.0};
    }
    const double* dx = scratch.dx.data();
    const double* dy = scratch.dy.data();
    const Lanes* tx = scratch.tx.data();
    const Lanes* ty = scratch.ty.data();
    for (std::size_t i = 0; i < n; ++i) {
        const double x = dx[i];
        const double y = dy[i];
        for (std::size_t v = 0; v < kVectors; ++v) {
            const Lanes rx = x * cosines[v] - y * sines[v] + centre.x;
            const Lanes ry = x * sines[v] + y * cosines[v] + centre.y;
            const Lanes ex = tx[i * kVectors + v] - rx;
            const Lanes ey = ty[i * kVectors + v] - ry;
            acc[v] += squareRoot(ex * ex + ey * ey);
        }
    }
    for (std::size_t v = 0; v < kVectors; ++v) {
        sums[2 * v] = acc[v][0];
        sums[2 * v + 1] = acc[v][1];
    }
}

void loadBlock(const GestureTemplate* const (&block)[kBlock], std::size_t n) {
    scratch.tx.resize(n * kVectors);
    scratch.ty.resize(n * kVectors);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t v = 0; v < kVectors; ++v) {
            const Point2D& first = block[2 * v]->points[i];
            const Point2D& second = block[2 * v + 1]->points[i];
            scratch.tx[i * kVectors + v] = Lanes{first.x, second.x};
            scratch.ty[i * kVectors + v] = Lanes{first.y, second.y};
        }
    }
}

struct Search {
    double a;
    double b;
    double x1;
    double x2;
    double f1;
    double f2;
};

} // namespace

void distancesAtBestAngle(const GeometricRecognizer& recognizer, const Path2D& stroke,
                          const std::vector<const GestureTemplate*>& candidates, std::vector<double>& distances) {
    const std::size_t n = stroke.size();
    const double phi = recognizer.goldenRatio;
    const double range = recognizer.searchAngleRange;
    const double precision = recognizer.searchAnglePrecision;
    const auto count = static_cast<double>(n);

    const Point2D centre = centroidOf(stroke);
    scratch.dx.resize(n);
    scratch.dy.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        scratch.dx[i] = stroke[i].x - centre.x;
        scratch.dy[i] = stroke[i].y - centre.y;
    }
    scratch.rotations.clear();
    distances.assign(candidates.size(), 0.0);

    // Paths of another length only come from degenerate input; the plain form handles them.
    const GestureTemplate* block[kBlock] = {};
    std::size_t next = 0;
    while (next < candidates.size()) {
        std::size_t lanes = 0;
        std::size_t owners[kBlock];
        for (; next < candidates.size() && lanes < kBlock; ++next) {
            const GestureTemplate& t = *candidates[next];
            if (n == 0 || t.points.size() != n) {
                distances[next] = recognizer.distanceAtBestAngle(stroke, t);
                continue;
            }
            block[lanes] = &t;
            owners[lanes] = next;
            ++lanes;
        }
        if (lanes == 0) break;
        for (std::size_t lane = lanes; lane < kBlock; ++lane) {
            block[lane] = block[0];
        }
        loadBlock(block, n);

        Search search[kBlock];
        double angles[kBlock];
        double sums[kBlock];
        for (Search& s : search) {
            s.a = -range;
            s.b = range;
            s.x1 = phi * s.a + (1.0 - phi) * s.b;
            s.x2 = (1.0 - phi) * s.a + phi * s.b;
        }
        std::fill(std::begin(angles), std::end(angles), search[0].x1);
        sumDistances(n, centre, angles, sums);
        for (std::size_t lane = 0; lane < kBlock; ++lane) {
            search[lane].f1 = sums[lane] / count;
        }
        std::fill(std::begin(angles), std::end(angles), search[0].x2);
        sumDistances(n, centre, angles, sums);
        for (std::size_t lane = 0; lane < kBlock; ++lane) {
            search[lane].f2 = sums[lane] / count;
        }

        enum class Probe { none, first, second };
        Probe probes[kBlock];
        for (;;) {
            bool any = false;
            for (std::size_t lane = 0; lane < kBlock; ++lane) {
                Search& s = search[lane];
                probes[lane] = Probe::none;
                angles[lane] = s.x1;
                if (!(std::abs(s.b - s.a) > precision)) continue;
                any = true;
                if (s.f1 < s.f2) {
                    s.b = s.x2;
                    s.x2 = s.x1;
                    s.f2 = s.f1;
                    s.x1 = phi * s.a + (1.0 - phi) * s.b;
                    angles[lane] = s.x1;
                    probes[lane] = Probe::first;
                } else {
                    s.a = s.x1;
                    s.x1 = s.x2;
                    s.f1 = s.f2;
                    s.x2 = (1.0 - phi) * s.a + phi * s.b;
                    angles[lane] = s.x2;
                    probes[lane] = Probe::second;
                }
            }
            if (!any) break;
            sumDistances(n, centre, angles, sums);
            for (std::size_t lane = 0; lane < kBlock; ++lane) {
                if (probes[lane] == Probe::first) search[lane].f1 = sums[lane] / count;
                if (probes[lane] == Probe::second) search[lane].f2 = sums[lane] / count;
            }
        }
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            const Search& s = search[lane];
            distances[owners[lane]] = s.f2 < s.f1 ? s.f2 : s.f1;
        }
    }
}

} // namespace DollarRecognizer::detail
