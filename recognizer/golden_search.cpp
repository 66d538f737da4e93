// Eight searches run side by side in vector lanes: each lane turns the stroke by its own angle and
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

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DollarRecognizer::detail {
namespace {

// Templates searched side by side; one pass over the stroke advances all of their searches.
constexpr std::size_t kBlock = 8;

struct Scratch {
    std::vector<double> dx;
    std::vector<double> dy;
    // The block's template points, lane by lane: entry i * kBlock + lane.
    std::vector<double> tx;
    std::vector<double> ty;
};

thread_local Scratch scratch;

// What one pass needs: the stroke about its centroid, the lanes' templates and rotations.
struct Pass {
    std::size_t n;
    const double* dx;
    const double* dy;
    const double* tx;
    const double* ty;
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
Pair laneDistances(const Pass& pass, std::size_t i, std::size_t lane, Pair cosine, Pair sine) {
    const double x = pass.dx[i];
    const double y = pass.dy[i];
    const Pair rx = x * cosine - y * sine + pass.cx;
    const Pair ry = x * sine + y * cosine + pass.cy;
    const Pair ex = loadPair(pass.tx + i * kBlock + lane) - rx;
    const Pair ey = loadPair(pass.ty + i * kBlock + lane) - ry;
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
// The same operations four lanes at a time where the processor has them.
__attribute__((target("avx2"))) void sumDistancesAvx2(const Pass& pass, double (&sums)[kBlock]) {
    const __m256d c0 = _mm256_loadu_pd(pass.cosines), c1 = _mm256_loadu_pd(pass.cosines + 4);
    const __m256d s0 = _mm256_loadu_pd(pass.sines), s1 = _mm256_loadu_pd(pass.sines + 4);
    const __m256d cx = _mm256_set1_pd(pass.cx), cy = _mm256_set1_pd(pass.cy);
    __m256d a0 = _mm256_setzero_pd(), a1 = _mm256_setzero_pd();
    for (std::size_t i = 0; i < pass.n; ++i) {
        const __m256d x = _mm256_set1_pd(pass.dx[i]);
        const __m256d y = _mm256_set1_pd(pass.dy[i]);
        const double* tx = pass.tx + i * kBlock;
        const double* ty = pass.ty + i * kBlock;
        const __m256d rx0 = _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(x, c0), _mm256_mul_pd(y, s0)), cx);
        const __m256d ry0 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, s0), _mm256_mul_pd(y, c0)), cy);
        const __m256d ex0 = _mm256_sub_pd(_mm256_loadu_pd(tx), rx0);
        const __m256d ey0 = _mm256_sub_pd(_mm256_loadu_pd(ty), ry0);
        a0 = _mm256_add_pd(a0, _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(ex0, ex0), _mm256_mul_pd(ey0, ey0))));
        const __m256d rx1 = _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(x, c1), _mm256_mul_pd(y, s1)), cx);
        const __m256d ry1 = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, s1), _mm256_mul_pd(y, c1)), cy);
        const __m256d ex1 = _mm256_sub_pd(_mm256_loadu_pd(tx + 4), rx1);
        const __m256d ey1 = _mm256_sub_pd(_mm256_loadu_pd(ty + 4), ry1);
        a1 = _mm256_add_pd(a1, _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(ex1, ex1), _mm256_mul_pd(ey1, ey1))));
    }
    _mm256_storeu_pd(sums, a0);
    _mm256_storeu_pd(sums + 4, a1);
}

bool hasAvx2() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}
#endif

// sums[lane] = the sum over the points of the distance from the stroke turned by angles[lane]
// about its centroid to the lane's template.
void sumDistances(Pass& pass, const double (&angles)[kBlock], double (&sums)[kBlock]) {
    // Searches that took the same turns probe the same angle; they share its cosine and sine.
    for (std::size_t lane = 0; lane < kBlock; ++lane) {
        std::size_t same = 0;
        while (same < lane && std::bit_cast<std::uint64_t>(angles[same]) != std::bit_cast<std::uint64_t>(angles[lane])) {
            ++same;
        }
        if (same < lane) {
            pass.cosines[lane] = pass.cosines[same];
            pass.sines[lane] = pass.sines[same];
        } else {
            const CosSin r = cosSin(angles[lane]);
            pass.cosines[lane] = r.c;
            pass.sines[lane] = r.s;
        }
    }
#if defined(__x86_64__)
    if (hasAvx2()) {
        sumDistancesAvx2(pass, sums);
        return;
    }
#endif
    sumDistancesPortable(pass, sums);
}

void loadBlock(const GestureTemplate* const (&block)[kBlock], std::size_t n) {
    scratch.tx.resize(n * kBlock);
    scratch.ty.resize(n * kBlock);
    double* tx = scratch.tx.data();
    double* ty = scratch.ty.data();
    for (std::size_t lane = 0; lane < kBlock; ++lane) {
        const Point2D* points = block[lane]->points.data();
        for (std::size_t i = 0; i < n; ++i) {
            tx[i * kBlock + lane] = points[i].x;
            ty[i * kBlock + lane] = points[i].y;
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
        Pass pass{n, scratch.dx.data(), scratch.dy.data(), scratch.tx.data(), scratch.ty.data(), centre.x, centre.y, {}, {}};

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
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            const Search& s = search[lane];
            distances[owners[lane]] = s.f2 < s.f1 ? s.f2 : s.f1;
        }
    }
}

} // namespace DollarRecognizer::detail
