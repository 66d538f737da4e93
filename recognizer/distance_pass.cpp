// The kernels that sum the distances of a pass. The golden-section searches of up to eight
// templates run side by side, one lane each. A pass
// turns the stroke by each lane's angle about its centroid and sums each lane's distances with
// exactly the scalar operations of rotateBy and pathDistance, adding the points in their order, so
// the results are those of the plain arithmetic, bit for bit. A pass of few lanes runs its vectors
// along the points, one square root instruction for eight (or four, or two) points of a lane, and
// costs in proportion to its lanes; a pass of many runs them across the lanes, one point of every
// lane per instruction. After pruning, most passes have one lane.
#include "recognizer/distance_pass.h"
#include "recognizer/path_ops.h"
#include "recognizer/vector_forms.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace DollarRecognizer::detail {
namespace {

struct Scratch {
    // The stroke about its centroid.
    std::vector<double> dx;
    std::vector<double> dy;
    // Lane l's template points at [l * n, (l + 1) * n).
    std::vector<double> laneX;
    std::vector<double> laneY;
    std::vector<double> acrossX;
    std::vector<double> acrossY;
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
// Points summed for one lane before the next lane's turn: each lane's sum stays in a register,
// while the lanes' independent sums still overlap in the processor.
constexpr std::size_t kStretch = 64;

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

} // namespace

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

} // namespace DollarRecognizer::detail
