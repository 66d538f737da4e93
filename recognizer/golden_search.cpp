// The golden-section searches of up to eight templates run side by side, one lane each. A pass
// turns the stroke by each lane's angle about its centroid and sums each lane's distances with
// exactly the scalar operations of rotateBy and pathDistance, adding the points in their order, so
// the results are those of the plain arithmetic, bit for bit. A pass of few lanes runs its vectors
// along the points, one square root instruction for eight (or four, or two) points of a lane, and
// costs in proportion to its lanes; a pass of many runs them across the lanes, one point of every
// lane per instruction. After pruning, most passes have one lane.
#include "recognizer/golden_search.h"
#include "recognizer/geometric_recognizer.h"
#include "recognizer/path_ops.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DollarRecognizer::detail {
namespace {

constexpr std::size_t kLanes = 8;
// Points summed for one lane before the next lane's turn: each lane's sum stays in a register,
// while the lanes' independent sums still overlap in the processor.
constexpr std::size_t kStretch = 64;
// From this many lanes a pass runs across the lanes rather than along the points.
constexpr std::size_t kAcrossFrom = 4;
// Candidates whose bound is within this factor of the lowest are searched in the first block.
constexpr double kContenders = 1.5;
constexpr double kLargest = std::numeric_limits<double>::max();

struct Ranked {
    double bound;
    std::size_t index;
};

struct Scratch {
    // The stroke about its centroid, and each point's distance from it.
    std::vector<double> dx;
    std::vector<double> dy;
    std::vector<double> radii;
    // Lane l's template points at [l * n, (l + 1) * n).
    std::vector<double> laneX;
    std::vector<double> laneY;
    std::vector<double> acrossX;
    std::vector<double> acrossY;
    std::vector<Ranked> order;
};

thread_local Scratch scratch;

// The probes of every search come from one small tree of angles, so their cosines and sines are
// kept across calls, by the bits of the angle.
class RotationCache {
public:
    CosSin at(double angle) {
        if (entries.empty()) entries.resize(kSize);
        // memcpy, not std::bit_cast: the browser build's standard library lacks it.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &angle, sizeof bits);
        Entry& e = entries[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kBits)];
        if (!e.used || e.bits != bits) e = {bits, true, cosSin(angle)};
        return e.value;
    }

private:
    static constexpr unsigned kBits = 10;
    static constexpr std::size_t kSize = std::size_t{1} << kBits;
    struct Entry {
        std::uint64_t bits;
        bool used;
        CosSin value;
    };
    std::vector<Entry> entries;
};

thread_local RotationCache rotations;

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

// Point i of the lane's rotated stroke measured to the lane's template point, as rotateBy and
// distance do it.
double pointDistance(const Pass& pass, std::size_t lane, std::size_t i) {
    const double c = pass.cosines[lane];
    const double s = pass.sines[lane];
    const double rx = pass.dx[i] * c - pass.dy[i] * s + pass.cx;
    const double ry = pass.dx[i] * s + pass.dy[i] * c + pass.cy;
    const double ex = pass.x[lane][i] - rx;
    const double ey = pass.y[lane][i] - ry;
    return std::sqrt(ex * ex + ey * ey);
}

// Adds the points from `from` on to the lanes' sums.
void finishSums(const Pass& pass, std::size_t from, double* sums) {
    for (std::size_t lane = 0; lane < pass.lanes; ++lane) {
        double sum = sums[lane];
        for (std::size_t i = from; i < pass.n; ++i) {
            sum += pointDistance(pass, lane, i);
        }
        sums[lane] = sum;
    }
}

using Pair = double __attribute__((vector_size(16)));

Pair loadPair(const double* p) {
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

Pair squareRoot(Pair v) {
#if defined(__SSE2__)
    return _mm_sqrt_pd(v);
#else
    return Pair{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

void sumDistancesPortable(const Pass& pass, double* sums) {
    const std::size_t whole = pass.n - pass.n % 2;
    for (std::size_t lane = 0; lane < pass.lanes; ++lane) {
        const Pair c = {pass.cosines[lane], pass.cosines[lane]};
        const Pair s = {pass.sines[lane], pass.sines[lane]};
        double sum = 0.0;
        for (std::size_t i = 0; i < whole; i += 2) {
            const Pair x = loadPair(pass.dx + i);
            const Pair y = loadPair(pass.dy + i);
            const Pair ex = loadPair(pass.x[lane] + i) - (x * c - y * s + pass.cx);
            const Pair ey = loadPair(pass.y[lane] + i) - (x * s + y * c + pass.cy);
            const Pair d = squareRoot(ex * ex + ey * ey);
            sum += d[0];
            sum += d[1];
        }
        sums[lane] = sum;
    }
    finishSums(pass, whole, sums);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void sumDistancesAvx2(const Pass& pass, double* sums) {
    const std::size_t whole = pass.n - pass.n % 4;
    const __m256d cx = _mm256_set1_pd(pass.cx);
    const __m256d cy = _mm256_set1_pd(pass.cy);
    std::fill(sums, sums + pass.lanes, 0.0);
    for (std::size_t from = 0; from < whole; from += kStretch) {
        const std::size_t to = std::min(whole, from + kStretch);
        for (std::size_t lane = 0; lane < pass.lanes; ++lane) {
            const __m256d c = _mm256_set1_pd(pass.cosines[lane]);
            const __m256d s = _mm256_set1_pd(pass.sines[lane]);
            double sum = sums[lane];
            for (std::size_t i = from; i < to; i += 4) {
                const __m256d x = _mm256_loadu_pd(pass.dx + i);
                const __m256d y = _mm256_loadu_pd(pass.dy + i);
                const __m256d rx = _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(x, c), _mm256_mul_pd(y, s)), cx);
                const __m256d ry = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, s), _mm256_mul_pd(y, c)), cy);
                const __m256d ex = _mm256_sub_pd(_mm256_loadu_pd(pass.x[lane] + i), rx);
                const __m256d ey = _mm256_sub_pd(_mm256_loadu_pd(pass.y[lane] + i), ry);
                double d[4];
                _mm256_storeu_pd(d,
                                 _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(ex, ex), _mm256_mul_pd(ey, ey))));
                for (const double v : d) {
                    sum += v;
                }
            }
            sums[lane] = sum;
        }
    }
    finishSums(pass, whole, sums);
}

// Across the lanes: one vector holds one point of every lane, so a pass costs the same for one
// lane as for eight, and less than along the points once most lanes are in use.
__attribute__((target("avx2"))) void sumAcrossAvx2(const Pass& pass, double* sums) {
    const __m256d c0 = _mm256_loadu_pd(pass.cosines);
    const __m256d c1 = _mm256_loadu_pd(pass.cosines + 4);
    const __m256d s0 = _mm256_loadu_pd(pass.sines);
    const __m256d s1 = _mm256_loadu_pd(pass.sines + 4);
    const __m256d cx = _mm256_set1_pd(pass.cx);
    const __m256d cy = _mm256_set1_pd(pass.cy);
    __m256d a0 = _mm256_setzero_pd();
    __m256d a1 = _mm256_setzero_pd();
    for (std::size_t i = 0; i < pass.n; ++i) {
        const __m256d x = _mm256_set1_pd(pass.dx[i]);
        const __m256d y = _mm256_set1_pd(pass.dy[i]);
        const double* tx = pass.acrossX + i * kLanes;
        const double* ty = pass.acrossY + i * kLanes;
        const __m256d rx0 = _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(x, c0), _mm256_mul_pd(y, s0)), cx);
        const __m256d ry0 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, s0), _mm256_mul_pd(y, c0)), cy);
        const __m256d ex0 = _mm256_sub_pd(_mm256_loadu_pd(tx), rx0);
        const __m256d ey0 = _mm256_sub_pd(_mm256_loadu_pd(ty), ry0);
        a0 = _mm256_add_pd(a0,
                           _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(ex0, ex0), _mm256_mul_pd(ey0, ey0))));
        const __m256d rx1 = _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(x, c1), _mm256_mul_pd(y, s1)), cx);
        const __m256d ry1 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, s1), _mm256_mul_pd(y, c1)), cy);
        const __m256d ex1 = _mm256_sub_pd(_mm256_loadu_pd(tx + 4), rx1);
        const __m256d ey1 = _mm256_sub_pd(_mm256_loadu_pd(ty + 4), ry1);
        a1 = _mm256_add_pd(a1,
                           _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(ex1, ex1), _mm256_mul_pd(ey1, ey1))));
    }
    _mm256_storeu_pd(sums, a0);
    _mm256_storeu_pd(sums + 4, a1);
}

// GCC 12 takes the unused merge operand of its own 512-bit intrinsics for a value read
// uninitialised.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target("avx512f"))) void sumDistancesAvx512(const Pass& pass, double* sums) {
    const std::size_t whole = pass.n - pass.n % 8;
    const __m512d cx = _mm512_set1_pd(pass.cx);
    const __m512d cy = _mm512_set1_pd(pass.cy);
    std::fill(sums, sums + pass.lanes, 0.0);
    for (std::size_t from = 0; from < whole; from += kStretch) {
        const std::size_t to = std::min(whole, from + kStretch);
        for (std::size_t lane = 0; lane < pass.lanes; ++lane) {
            const __m512d c = _mm512_set1_pd(pass.cosines[lane]);
            const __m512d s = _mm512_set1_pd(pass.sines[lane]);
            double sum = sums[lane];
            for (std::size_t i = from; i < to; i += 8) {
                const __m512d x = _mm512_loadu_pd(pass.dx + i);
                const __m512d y = _mm512_loadu_pd(pass.dy + i);
                const __m512d rx = _mm512_add_pd(_mm512_sub_pd(_mm512_mul_pd(x, c), _mm512_mul_pd(y, s)), cx);
                const __m512d ry = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(x, s), _mm512_mul_pd(y, c)), cy);
                const __m512d ex = _mm512_sub_pd(_mm512_loadu_pd(pass.x[lane] + i), rx);
                const __m512d ey = _mm512_sub_pd(_mm512_loadu_pd(pass.y[lane] + i), ry);
                double d[8];
                _mm512_storeu_pd(d,
                                 _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(ex, ex), _mm512_mul_pd(ey, ey))));
                for (const double v : d) {
                    sum += v;
                }
            }
            sums[lane] = sum;
        }
    }
    finishSums(pass, whole, sums);
}

__attribute__((target("avx512f"))) void sumAcrossAvx512(const Pass& pass, double* sums) {
    const __m512d c = _mm512_loadu_pd(pass.cosines);
    const __m512d s = _mm512_loadu_pd(pass.sines);
    const __m512d cx = _mm512_set1_pd(pass.cx);
    const __m512d cy = _mm512_set1_pd(pass.cy);
    __m512d sum = _mm512_setzero_pd();
    for (std::size_t i = 0; i < pass.n; ++i) {
        const __m512d x = _mm512_set1_pd(pass.dx[i]);
        const __m512d y = _mm512_set1_pd(pass.dy[i]);
        const __m512d rx = _mm512_add_pd(_mm512_sub_pd(_mm512_mul_pd(x, c), _mm512_mul_pd(y, s)), cx);
        const __m512d ry = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(x, s), _mm512_mul_pd(y, c)), cy);
        const __m512d ex = _mm512_sub_pd(_mm512_loadu_pd(pass.acrossX + i * kLanes), rx);
        const __m512d ey = _mm512_sub_pd(_mm512_loadu_pd(pass.acrossY + i * kLanes), ry);
        sum = _mm512_add_pd(sum, _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(ex, ex), _mm512_mul_pd(ey, ey))));
    }
    _mm512_storeu_pd(sums, sum);
}
#pragma GCC diagnostic pop
#endif

std::atomic<VectorWidth> widestAllowed{VectorWidth::avx512};

bool uses(VectorWidth width) {
    return widestAllowed.load(std::memory_order_relaxed) >= width && supportsVectorWidth(width);
}

// sums[lane] = the sum over the points of the distance from the stroke turned by angles[lane]
// about its centroid to the lane's template.
void sumDistances(Pass& pass, const double* angles, double* sums) {
    for (std::size_t lane = 0; lane < pass.lanes; ++lane) {
        const CosSin r = rotations.at(angles[lane]);
        pass.cosines[lane] = r.c;
        pass.sines[lane] = r.s;
    }
#if defined(__x86_64__)
    if (pass.acrossX) {
        // Padding lanes measure lane 0 again, at its angle.
        std::fill(pass.cosines + pass.lanes, pass.cosines + kLanes, pass.cosines[0]);
        std::fill(pass.sines + pass.lanes, pass.sines + kLanes, pass.sines[0]);
        double all[kLanes];
        if (uses(VectorWidth::avx512)) {
            sumAcrossAvx512(pass, all);
        } else {
            sumAcrossAvx2(pass, all);
        }
        std::copy(all, all + pass.lanes, sums);
        return;
    }
    if (uses(VectorWidth::avx512)) {
        sumDistancesAvx512(pass, sums);
        return;
    }
    if (uses(VectorWidth::avx2)) {
        sumDistancesAvx2(pass, sums);
        return;
    }
#endif
    sumDistancesPortable(pass, sums);
}

struct Search {
    double a;
    double b;
    double x1;
    double x2;
    double f1;
    double f2;
};

// distanceAtBestAngle for every lane of the pass at once.
// Copies the lanes' templates into the layout of the pass's kernel: lane-major for passes across
// the lanes, where the processor has the vectors for them, else point-major per lane.
void layOut(Pass& pass) {
    const std::size_t n = pass.n;
    pass.acrossX = nullptr;
    pass.acrossY = nullptr;
    if (pass.lanes >= kAcrossFrom && uses(VectorWidth::avx2)) {
        scratch.acrossX.resize(n * kLanes);
        scratch.acrossY.resize(n * kLanes);
        double* x = scratch.acrossX.data();
        double* y = scratch.acrossY.data();
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const Point2D* from = pass.points[lane < pass.lanes ? lane : 0];
            for (std::size_t i = 0; i < n; ++i) {
                x[i * kLanes + lane] = from[i].x;
                y[i * kLanes + lane] = from[i].y;
            }
        }
        pass.acrossX = x;
        pass.acrossY = y;
        return;
    }
    scratch.laneX.resize(n * kLanes);
    scratch.laneY.resize(n * kLanes);
    for (std::size_t lane = 0; lane < pass.lanes; ++lane) {
        double* x = scratch.laneX.data() + lane * n;
        double* y = scratch.laneY.data() + lane * n;
        const Point2D* from = pass.points[lane];
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = from[i].x;
            y[i] = from[i].y;
        }
        pass.x[lane] = x;
        pass.y[lane] = y;
    }
}

void searchLanes(Pass& pass, double range, double precision, double phi, double* results) {
    const std::size_t lanes = pass.lanes;
    const auto count = static_cast<double>(pass.n);
    layOut(pass);
    Search search[kLanes] = {};
    double angles[kLanes] = {};
    double sums[kLanes] = {};
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        Search& s = search[lane];
        s.a = -range;
        s.b = range;
        s.x1 = phi * s.a + (1.0 - phi) * s.b;
        s.x2 = (1.0 - phi) * s.a + phi * s.b;
        angles[lane] = s.x1;
    }
    if (2 * lanes < kAcrossFrom) {
        // The two opening probes do not depend on each other: with lanes to spare they share a
        // pass, and the chain of additions is waited for once.
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            pass.x[lanes + lane] = pass.x[lane];
            pass.y[lanes + lane] = pass.y[lane];
            angles[lanes + lane] = search[lane].x2;
        }
        pass.lanes = 2 * lanes;
        sumDistances(pass, angles, sums);
        pass.lanes = lanes;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            search[lane].f1 = sums[lane] / count;
            search[lane].f2 = sums[lanes + lane] / count;
        }
    } else {
        sumDistances(pass, angles, sums);
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            search[lane].f1 = sums[lane] / count;
            angles[lane] = search[lane].x2;
        }
        sumDistances(pass, angles, sums);
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            search[lane].f2 = sums[lane] / count;
        }
    }

    enum class Probe { none, first, second };
    Probe probes[kLanes];
    for (;;) {
        bool any = false;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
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
        sumDistances(pass, angles, sums);
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            if (probes[lane] == Probe::first) search[lane].f1 = sums[lane] / count;
            if (probes[lane] == Probe::second) search[lane].f2 = sums[lane] / count;
        }
    }
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        const Search& s = search[lane];
        results[lane] = s.f2 < s.f1 ? s.f2 : s.f1;
    }
}

// The stroke about its centroid, in the scratch buffers, and a pass over it with no lanes yet.
Pass startPass(const Path2D& stroke) {
    const std::size_t n = stroke.size();
    const Point2D centre = centroidOf(stroke);
    scratch.dx.resize(n);
    scratch.dy.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        scratch.dx[i] = stroke[i].x - centre.x;
        scratch.dy[i] = stroke[i].y - centre.y;
    }
    return {n,       0,      scratch.dx.data(), scratch.dy.data(), {}, {}, {}, centre.x, centre.y, {}, {},
            nullptr, nullptr};
}

void addLane(Pass& pass, const GestureTemplate& t) {
    pass.points[pass.lanes] = t.points.data();
    ++pass.lanes;
}

// Paths of another length only come from degenerate input; the plain form handles them.
bool searchable(const Pass& pass, const GestureTemplate& t) {
    return pass.n != 0 && t.points.size() == pass.n;
}

void search(const GeometricRecognizer& recognizer, Pass& pass, double* results) {
    searchLanes(pass, recognizer.searchAngleRange, recognizer.searchAnglePrecision, recognizer.goldenRatio,
                results);
}

// Sums over the points of ||d_i| - |t_i|| and of |d_i| + |t_i|, for the bound below. Their order
// of addition is free: the bound's margin covers any.
struct Spread {
    double gap;
    double size;
};

Spread spreadPortable(const double* radii, const Point2D* t, std::size_t n) {
    Pair gaps = {0.0, 0.0};
    Pair sizes = {0.0, 0.0};
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        const Pair x = {t[i].x, t[i + 1].x};
        const Pair y = {t[i].y, t[i + 1].y};
        const Pair r = squareRoot(x * x + y * y);
        const Pair d = loadPair(radii + i);
        const Pair difference = d - r;
        gaps += Pair{std::abs(difference[0]), std::abs(difference[1])};
        sizes += d + r;
    }
    Spread spread{gaps[0] + gaps[1], sizes[0] + sizes[1]};
    for (; i < n; ++i) {
        const double r = std::sqrt(t[i].x * t[i].x + t[i].y * t[i].y);
        spread.gap += std::abs(radii[i] - r);
        spread.size += radii[i] + r;
    }
    return spread;
}

void radiiPortable(const double* dx, const double* dy, std::size_t n, double* radii) {
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        const Pair x = loadPair(dx + i);
        const Pair y = loadPair(dy + i);
        const Pair r = squareRoot(x * x + y * y);
        std::memcpy(radii + i, &r, sizeof r);
    }
    for (; i < n; ++i) {
        radii[i] = std::sqrt(dx[i] * dx[i] + dy[i] * dy[i]);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) Spread spreadAvx2(const double* radii, const Point2D* t, std::size_t n) {
    const __m256d sign = _mm256_set1_pd(-0.0);
    __m256d gaps = _mm256_setzero_pd();
    __m256d sizes = _mm256_setzero_pd();
    std::size_t i = 0;
    for (; i + 3 < n; i += 4) {
        const __m256d p0 = _mm256_loadu_pd(&t[i].x);
        const __m256d p1 = _mm256_loadu_pd(&t[i + 2].x);
        // (r0, r2, r1, r3) squared, put in order.
        const __m256d squares = _mm256_hadd_pd(_mm256_mul_pd(p0, p0), _mm256_mul_pd(p1, p1));
        const __m256d r = _mm256_sqrt_pd(_mm256_permute4x64_pd(squares, 0xD8));
        const __m256d d = _mm256_loadu_pd(radii + i);
        gaps = _mm256_add_pd(gaps, _mm256_andnot_pd(sign, _mm256_sub_pd(d, r)));
        sizes = _mm256_add_pd(sizes, _mm256_add_pd(d, r));
    }
    double g[4];
    double s[4];
    _mm256_storeu_pd(g, gaps);
    _mm256_storeu_pd(s, sizes);
    const Spread rest = spreadPortable(radii + i, t + i, n - i);
    return {g[0] + g[1] + g[2] + g[3] + rest.gap, s[0] + s[1] + s[2] + s[3] + rest.size};
}

__attribute__((target("avx2"))) void radiiAvx2(const double* dx, const double* dy, std::size_t n,
                                               double* radii) {
    std::size_t i = 0;
    for (; i + 3 < n; i += 4) {
        const __m256d x = _mm256_loadu_pd(dx + i);
        const __m256d y = _mm256_loadu_pd(dy + i);
        _mm256_storeu_pd(radii + i, _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(x, x), _mm256_mul_pd(y, y))));
    }
    radiiPortable(dx + i, dy + i, n - i, radii + i);
}

// The same false warning as for the passes.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target("avx512f"))) Spread spreadAvx512(const double* radii, const Point2D* t, std::size_t n) {
    const __m512i evens = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i odds = _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1);
    __m512d gaps = _mm512_setzero_pd();
    __m512d sizes = _mm512_setzero_pd();
    std::size_t i = 0;
    for (; i + 7 < n; i += 8) {
        const __m512d p0 = _mm512_loadu_pd(&t[i].x);
        const __m512d p1 = _mm512_loadu_pd(&t[i + 4].x);
        const __m512d x = _mm512_permutex2var_pd(p0, evens, p1);
        const __m512d y = _mm512_permutex2var_pd(p0, odds, p1);
        const __m512d r = _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(x, x), _mm512_mul_pd(y, y)));
        const __m512d d = _mm512_loadu_pd(radii + i);
        gaps = _mm512_add_pd(gaps, _mm512_abs_pd(_mm512_sub_pd(d, r)));
        sizes = _mm512_add_pd(sizes, _mm512_add_pd(d, r));
    }
    Spread spread = spreadPortable(radii + i, t + i, n - i);
    double g[8];
    double s[8];
    _mm512_storeu_pd(g, gaps);
    _mm512_storeu_pd(s, sizes);
    for (std::size_t k = 0; k < 8; ++k) {
        spread.gap += g[k];
        spread.size += s[k];
    }
    return spread;
}

__attribute__((target("avx512f"))) void radiiAvx512(const double* dx, const double* dy, std::size_t n,
                                                    double* radii) {
    std::size_t i = 0;
    for (; i + 7 < n; i += 8) {
        const __m512d x = _mm512_loadu_pd(dx + i);
        const __m512d y = _mm512_loadu_pd(dy + i);
        _mm512_storeu_pd(radii + i, _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(x, x), _mm512_mul_pd(y, y))));
    }
    radiiPortable(dx + i, dy + i, n - i, radii + i);
}
#pragma GCC diagnostic pop
#endif

Spread spreadOf(const double* radii, const Point2D* t, std::size_t n) {
#if defined(__x86_64__)
    if (uses(VectorWidth::avx512)) return spreadAvx512(radii, t, n);
    if (uses(VectorWidth::avx2)) return spreadAvx2(radii, t, n);
#endif
    return spreadPortable(radii, t, n);
}

void radiiOf(const double* dx, const double* dy, std::size_t n, double* radii) {
#if defined(__x86_64__)
    if (uses(VectorWidth::avx512)) {
        radiiAvx512(dx, dy, n, radii);
        return;
    }
    if (uses(VectorWidth::avx2)) {
        radiiAvx2(dx, dy, n, radii);
        return;
    }
#endif
    radiiPortable(dx, dy, n, radii);
}

// Every probe turns d_i (the stroke about its centroid c) by some rotation R and measures
// |R d_i + c - t_i| >= ||d_i| - |t_i - c|| >= ||d_i| - |t_i|| - |c|, so the mean of the right side
// bounds the search's result from below. The margin covers the rounding of the probes' sums and of
// this one: a few units in the last place of each point's magnitudes, summed over the points, and
// the square roots of squares that fall below the normal range. Non-finite input gives NaN.
double lowerBound(const Pass& pass, const GestureTemplate& t) {
    const Spread spread = spreadOf(scratch.radii.data(), t.points.data(), pass.n);
    const double offset = std::abs(pass.cx) + std::abs(pass.cy) + 1e-160;
    const auto count = static_cast<double>(pass.n);
    const double rounding =
        (4.0 * count + 64.0) * std::numeric_limits<double>::epsilon() * (spread.size + count * offset);
    return (spread.gap - count * offset - rounding) / count;
}

// Keeps the first strictly smallest distance below the largest double, as recognize's loop does.
void offer(BestMatch& best, std::size_t none, std::size_t index, double distance) {
    if (distance < best.distance || (distance == best.distance && best.index != none && index < best.index)) {
        best = {index, distance};
    }
}

// The pass over the stroke with each point's distance from the centroid, which the bounds need.
Pass startBoundedPass(const Path2D& stroke) {
    Pass pass = startPass(stroke);
    scratch.radii.resize(pass.n);
    radiiOf(pass.dx, pass.dy, pass.n, scratch.radii.data());
    return pass;
}

} // namespace

bool supportsVectorWidth(VectorWidth width) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    if (width == VectorWidth::avx2) return avx2;
    if (width == VectorWidth::avx512) return avx512;
#endif
    return width == VectorWidth::portable;
}

void limitVectorWidth(VectorWidth widest) {
    widestAllowed.store(widest, std::memory_order_relaxed);
}

double lowerBoundAtAnyAngle(const Path2D& stroke, const GestureTemplate& aTemplate) {
    if (stroke.empty() || aTemplate.points.size() != stroke.size()) return std::nan("");
    return lowerBound(startBoundedPass(stroke), aTemplate);
}

void distancesAtBestAngle(const GeometricRecognizer& recognizer, const Path2D& stroke,
                          const std::vector<const GestureTemplate*>& candidates,
                          std::vector<double>& distances) {
    distances.assign(candidates.size(), 0.0);
    Pass pass = startPass(stroke);
    std::size_t owners[kLanes];
    double results[kLanes];
    std::size_t next = 0;
    while (next < candidates.size()) {
        pass.lanes = 0;
        for (; next < candidates.size() && pass.lanes < kLanes; ++next) {
            const GestureTemplate& t = *candidates[next];
            if (!searchable(pass, t)) {
                distances[next] = recognizer.distanceAtBestAngle(stroke, t);
                continue;
            }
            owners[pass.lanes] = next;
            addLane(pass, t);
        }
        if (pass.lanes == 0) break;
        search(recognizer, pass, results);
        for (std::size_t lane = 0; lane < pass.lanes; ++lane) {
            distances[owners[lane]] = results[lane];
        }
    }
}

// Searches the candidates in the order of their bounds, so that the likely winner comes first
// and its distance rules out the rest; a candidate is skipped only when its bound exceeds the best
// distance so far, so it would have lost outright, ties included.
BestMatch bestAtBestAngle(const GeometricRecognizer& recognizer, const Path2D& stroke,
                          const std::vector<const GestureTemplate*>& candidates) {
    const std::size_t none = candidates.size();
    BestMatch best{none, kLargest};
    Pass pass = startBoundedPass(stroke);
    std::vector<Ranked>& order = scratch.order;
    order.clear();
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const GestureTemplate& t = *candidates[k];
        if (!searchable(pass, t)) {
            offer(best, none, k, recognizer.distanceAtBestAngle(stroke, t));
            continue;
        }
        const double bound = lowerBound(pass, t);
        // Not-a-number rules nothing out: searched first, never skipped.
        order.push_back({std::isnan(bound) ? -std::numeric_limits<double>::infinity() : bound, k});
    }
    std::sort(order.begin(), order.end(), [](const Ranked& a, const Ranked& b) {
        return a.bound < b.bound || (a.bound == b.bound && a.index < b.index);
    });

    std::size_t owners[kLanes];
    double results[kLanes];
    std::size_t next = 0;
    // The first block holds the likely contenders, the lowest bound and those near it: a clean
    // symbol's distance then usually rules out every other template, and the templates a scribble
    // leaves close are searched side by side rather than one block after another.
    std::size_t width = 1;
    while (width < std::min(kLanes, order.size()) &&
           order[width].bound <= kContenders * order.front().bound) {
        ++width;
    }
    while (next < order.size()) {
        pass.lanes = 0;
        for (; next < order.size() && pass.lanes < width; ++next) {
            if (order[next].bound > best.distance) continue;
            owners[pass.lanes] = order[next].index;
            addLane(pass, *candidates[order[next].index]);
        }
        if (pass.lanes == 0) break;
        search(recognizer, pass, results);
        for (std::size_t lane = 0; lane < pass.lanes; ++lane) {
            offer(best, none, owners[lane], results[lane]);
        }
        width = kLanes;
    }
    return best;
}

} // namespace DollarRecognizer::detail
