// The golden-section searches of up to eight templates run side by side in vector lanes. Each lane
// turns the stroke by its own angle and accumulates its own sum, so it performs exactly the scalar
// operations of rotateBy and pathDistance in the same order, and the results are those of the plain
// arithmetic, bit for bit. Square roots bound the cost: a pass takes one eight-wide one per point
// where the processor has them (the templates are then copied lane-major), else two four-wide ones.
#include "recognizer/golden_search.h"
#include "recognizer/geometric_recognizer.h"
#include "recognizer/path_ops.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DollarRecognizer::detail {
namespace {

// Templates searched side by side; one pass over the stroke measures one probe of each.
constexpr std::size_t kBlock = 8;

struct Scratch {
    std::vector<double> dx;
    std::vector<double> dy;
    // The block's template points lane-major, x[i * kBlock + lane], for one load per point.
    std::vector<double> laneX;
    std::vector<double> laneY;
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
    const double* dx;
    const double* dy;
    const Point2D* points[kBlock];
    const double* laneX; // null unless the wide form runs
    const double* laneY;
    double cx;
    double cy;
    double cosines[kBlock];
    double sines[kBlock];
};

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

// Turns the stroke point by the lanes' angles about the centroid and measures to the lanes'
// template points, as rotateBy and getDistance do it.
__attribute__((always_inline)) inline Pair laneDistances(const Pass& pass, std::size_t i, std::size_t lane,
                                                         Pair cosine, Pair sine) {
    const double x = pass.dx[i];
    const double y = pass.dy[i];
    const Pair rx = x * cosine - y * sine + pass.cx;
    const Pair ry = x * sine + y * cosine + pass.cy;
    const Point2D& first = pass.points[lane][i];
    const Point2D& second = pass.points[lane + 1][i];
    const Pair ex = Pair{first.x, second.x} - rx;
    const Pair ey = Pair{first.y, second.y} - ry;
    return squareRoot(ex * ex + ey * ey);
}

void sumDistancesPortable(const Pass& pass, double (&sums)[kBlock]) {
    const Pair c0 = loadPair(pass.cosines), c1 = loadPair(pass.cosines + 2);
    const Pair c2 = loadPair(pass.cosines + 4), c3 = loadPair(pass.cosines + 6);
    const Pair s0 = loadPair(pass.sines), s1 = loadPair(pass.sines + 2);
    const Pair s2 = loadPair(pass.sines + 4), s3 = loadPair(pass.sines + 6);
    Pair a0 = {0.0, 0.0}, a1 = a0, a2 = a0, a3 = a0;
    for (std::size_t i = 0; i < pass.n; ++i) {
        a0 += laneDistances(pass, i, 0, c0, s0);
        a1 += laneDistances(pass, i, 2, c1, s1);
        a2 += laneDistances(pass, i, 4, c2, s2);
        a3 += laneDistances(pass, i, 6, c3, s3);
    }
    std::memcpy(sums, &a0, sizeof a0);
    std::memcpy(sums + 2, &a1, sizeof a1);
    std::memcpy(sums + 4, &a2, sizeof a2);
    std::memcpy(sums + 6, &a3, sizeof a3);
}

#if defined(__x86_64__)
static_assert(sizeof(Point2D) == 2 * sizeof(double), "a point is loaded as two doubles");

// Lanes `lane` and `lane + 2` of point i as (x, y, x, y).
__attribute__((target("avx2"), always_inline)) inline __m256d lanePoints(const Pass& pass, std::size_t i,
                                                                         std::size_t lane) {
    const __m128d low = _mm_loadu_pd(&pass.points[lane][i].x);
    const __m128d high = _mm_loadu_pd(&pass.points[lane + 2][i].x);
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1);
}

struct Rotations {
    __m256d c0, c1, s0, s1, cx, cy;
};

// The squared distances of point i to the lanes' template points: lanes 0 to 3 in q0, 4 to 7 in q1.
__attribute__((target("avx2"), always_inline)) inline void
squaredDistances(const Pass& pass, const Rotations& r, std::size_t i, __m256d& q0, __m256d& q1) {
    const __m256d x = _mm256_set1_pd(pass.dx[i]);
    const __m256d y = _mm256_set1_pd(pass.dy[i]);
    const __m256d t0 = lanePoints(pass, i, 0);
    const __m256d t1 = lanePoints(pass, i, 1);
    const __m256d t2 = lanePoints(pass, i, 4);
    const __m256d t3 = lanePoints(pass, i, 5);
    const __m256d rx0 = _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(x, r.c0), _mm256_mul_pd(y, r.s0)), r.cx);
    const __m256d ry0 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, r.s0), _mm256_mul_pd(y, r.c0)), r.cy);
    const __m256d ex0 = _mm256_sub_pd(_mm256_unpacklo_pd(t0, t1), rx0);
    const __m256d ey0 = _mm256_sub_pd(_mm256_unpackhi_pd(t0, t1), ry0);
    q0 = _mm256_add_pd(_mm256_mul_pd(ex0, ex0), _mm256_mul_pd(ey0, ey0));
    const __m256d rx1 = _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(x, r.c1), _mm256_mul_pd(y, r.s1)), r.cx);
    const __m256d ry1 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, r.s1), _mm256_mul_pd(y, r.c1)), r.cy);
    const __m256d ex1 = _mm256_sub_pd(_mm256_unpacklo_pd(t2, t3), rx1);
    const __m256d ey1 = _mm256_sub_pd(_mm256_unpackhi_pd(t2, t3), ry1);
    q1 = _mm256_add_pd(_mm256_mul_pd(ex1, ex1), _mm256_mul_pd(ey1, ey1));
}

__attribute__((target("avx2"))) Rotations rotationsOf(const Pass& pass) {
    return {_mm256_loadu_pd(pass.cosines),   _mm256_loadu_pd(pass.cosines + 4), _mm256_loadu_pd(pass.sines),
            _mm256_loadu_pd(pass.sines + 4), _mm256_set1_pd(pass.cx),           _mm256_set1_pd(pass.cy)};
}

__attribute__((target("avx2"))) void sumDistancesAvx2(const Pass& pass, double (&sums)[kBlock]) {
    const Rotations r = rotationsOf(pass);
    __m256d a0 = _mm256_setzero_pd(), a1 = _mm256_setzero_pd();
    for (std::size_t i = 0; i < pass.n; ++i) {
        __m256d q0;
        __m256d q1;
        squaredDistances(pass, r, i, q0, q1);
        a0 = _mm256_add_pd(a0, _mm256_sqrt_pd(q0));
        a1 = _mm256_add_pd(a1, _mm256_sqrt_pd(q1));
    }
    _mm256_storeu_pd(sums, a0);
    _mm256_storeu_pd(sums + 4, a1);
}

bool hasAvx2() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

// All eight lanes in one register: one square root instruction per point. GCC 12 takes the
// unused merge operand of its own 512-bit intrinsics for a value read uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
__attribute__((target("avx512f"))) void sumDistancesAvx512(const Pass& pass, double (&sums)[kBlock]) {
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
        const __m512d ex = _mm512_sub_pd(_mm512_loadu_pd(pass.laneX + i * kBlock), rx);
        const __m512d ey = _mm512_sub_pd(_mm512_loadu_pd(pass.laneY + i * kBlock), ry);
        sum = _mm512_add_pd(sum, _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(ex, ex), _mm512_mul_pd(ey, ey))));
    }
    _mm512_storeu_pd(sums, sum);
}
#pragma GCC diagnostic pop

bool hasAvx512() {
    static const bool available = __builtin_cpu_supports("avx512f");
    return available;
}
#endif

// sums[lane] = the sum over the points of the distance from the stroke turned by angles[lane]
// about its centroid to the lane's template.
void sumDistances(Pass& pass, const double (&angles)[kBlock], double (&sums)[kBlock]) {
    for (std::size_t lane = 0; lane < kBlock; ++lane) {
        const CosSin r = rotations.at(angles[lane]);
        pass.cosines[lane] = r.c;
        pass.sines[lane] = r.s;
    }
#if defined(__x86_64__)
    if (pass.laneX) {
        sumDistancesAvx512(pass, sums);
        return;
    }
    if (hasAvx2()) {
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

// distanceAtBestAngle for every lane of the block at once; lanes past `lanes` are padding.
void searchBlock(Pass& pass, double range, double precision, double phi, double (&results)[kBlock]) {
    const auto count = static_cast<double>(pass.n);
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
    sumDistances(pass, angles, sums);
    for (std::size_t lane = 0; lane < kBlock; ++lane) {
        search[lane].f1 = sums[lane] / count;
    }
    std::fill(std::begin(angles), std::end(angles), search[0].x2);
    sumDistances(pass, angles, sums);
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
        sumDistances(pass, angles, sums);
        for (std::size_t lane = 0; lane < kBlock; ++lane) {
            if (probes[lane] == Probe::first) search[lane].f1 = sums[lane] / count;
            if (probes[lane] == Probe::second) search[lane].f2 = sums[lane] / count;
        }
    }
    for (std::size_t lane = 0; lane < kBlock; ++lane) {
        const Search& s = search[lane];
        results[lane] = s.f2 < s.f1 ? s.f2 : s.f1;
    }
}

} // namespace

void distancesAtBestAngle(const GeometricRecognizer& recognizer, const Path2D& stroke,
                          const std::vector<const GestureTemplate*>& candidates,
                          std::vector<double>& distances) {
    const std::size_t n = stroke.size();
    const Point2D centre = centroidOf(stroke);
    scratch.dx.resize(n);
    scratch.dy.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        scratch.dx[i] = stroke[i].x - centre.x;
        scratch.dy[i] = stroke[i].y - centre.y;
    }
    distances.assign(candidates.size(), 0.0);

    std::size_t next = 0;
    while (next < candidates.size()) {
        Pass pass{n, scratch.dx.data(), scratch.dy.data(), {}, nullptr, nullptr, centre.x, centre.y, {}, {}};
        std::size_t owners[kBlock];
        std::size_t lanes = 0;
        for (; next < candidates.size() && lanes < kBlock; ++next) {
            const GestureTemplate& t = *candidates[next];
            // Paths of another length only come from degenerate input; the plain form handles them.
            if (n == 0 || t.points.size() != n) {
                distances[next] = recognizer.distanceAtBestAngle(stroke, t);
                continue;
            }
            pass.points[lanes] = t.points.data();
            owners[lanes] = next;
            ++lanes;
        }
        if (lanes == 0) break;
        for (std::size_t lane = lanes; lane < kBlock; ++lane) {
            pass.points[lane] = pass.points[0];
        }
#if defined(__x86_64__)
        if (hasAvx512()) {
            scratch.laneX.resize(n * kBlock);
            scratch.laneY.resize(n * kBlock);
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t lane = 0; lane < kBlock; ++lane) {
                    scratch.laneX[i * kBlock + lane] = pass.points[lane][i].x;
                    scratch.laneY[i * kBlock + lane] = pass.points[lane][i].y;
                }
            }
            pass.laneX = scratch.laneX.data();
            pass.laneY = scratch.laneY.data();
        }
#endif
        double results[kBlock];
        searchBlock(pass, recognizer.searchAngleRange, recognizer.searchAnglePrecision,
                    recognizer.goldenRatio, results);
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            distances[owners[lane]] = results[lane];
        }
    }
}

} // namespace DollarRecognizer::detail
