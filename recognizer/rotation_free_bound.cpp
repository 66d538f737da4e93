// A bound from below on a template's distance to the stroke turned by any angle about its centroid,
// from the points' distances to the centre alone, so cheap enough to rank and prune candidates
// before any rotation is searched.
#include "recognizer/rotation_free_bound.h"
#include "recognizer/vector_forms.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

namespace DollarRecognizer::detail {
namespace {

// Each point of the stroke's distance from its centroid.
thread_local std::vector<double> strokeRadii;

// Sums over the points of ||d_i| - |t_i|| and of |d_i| + |t_i|, for the bound below. Their order
// of addition is free: the bound's margin covers any.
struct Spread {
    // What the bound is made of: the larger the disagreement between the two sets of radii, the
    // more certainly the template can be ruled out.
    double gap;
    // The magnitude that went through the sums, used to scale the allowance for rounding.
    double size;
};

// Also finishes the tails of the wider forms, so it must accept any n, zero included. A stroke
// radius of 7 against a template point (3, 4), whose radius is 5, adds 2 to the gap and 12 to the
// size.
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

// Works from offsets already taken about the centroid, held as separate x and y arrays. The wider
// forms hand it their last few points.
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
    // -0.0 has just the sign bit set, so the and-not below clears the sign and leaves the absolute
    // value.
    const __m256d sign = _mm256_set1_pd(-0.0);
    __m256d gaps = _mm256_setzero_pd();
    __m256d sizes = _mm256_setzero_pd();
    std::size_t i = 0;
    for (; i + 3 < n; i += 4) {
        // Reads two whole points as x, y, x, y, which relies on Point2D being exactly two adjacent
        // doubles. The 512-bit form depends on the same layout.
        const __m256d p0 = _mm256_loadu_pd(&t[i].x);
        const __m256d p1 = _mm256_loadu_pd(&t[i + 2].x);
        // (r0, r2, r1, r3) squared, put in order.
        const __m256d squares = _mm256_hadd_pd(_mm256_mul_pd(p0, p0), _mm256_mul_pd(p1, p1));
        // The horizontal add works within each 128-bit half, which interleaves the two loads.
        // Swapping the middle lanes makes lane k belong to point i + k, as in the radii it is
        // subtracted from.
        const __m256d r = _mm256_sqrt_pd(_mm256_permute4x64_pd(squares, 0xD8));
        const __m256d d = _mm256_loadu_pd(radii + i);
        gaps = _mm256_add_pd(gaps, _mm256_andnot_pd(sign, _mm256_sub_pd(d, r)));
        sizes = _mm256_add_pd(sizes, _mm256_add_pd(d, r));
    }
    double g[4];
    double s[4];
    _mm256_storeu_pd(g, gaps);
    _mm256_storeu_pd(s, sizes);
    // Up to three points remain, and they go through the portable form.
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

// As for the passes' 512-bit kernels, GCC 12 takes the unused merge operand of its own intrinsics
// for a value read uninitialised.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target("avx512f"))) Spread spreadAvx512(const double* radii, const Point2D* t, std::size_t n) {
    // The arguments run from the highest lane down, so lane 0 takes element 0. In the permutation
    // 0 to 7 select from p0 and 8 to 15 from p1: evens collects the eight x values and odds the
    // eight y values, both in point order.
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
    // The tail of up to seven points starts the totals and the eight lanes are added to it. This
    // order differs from the other forms, so the sums may differ in their last bits.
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

// Tries the widest form first. On processors other than x86-64 the portable form is the only one
// compiled.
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

} // namespace

// Must run before lowerBound on the same thread. It sizes the buffer to pass.n, and lowerBound
// reads that many radii, so both need a pass with the same number of points.
void measureRadii(const Pass& pass) {
    strokeRadii.resize(pass.n);
    radiiOf(pass.dx, pass.dy, pass.n, strokeRadii.data());
}

// Reads pass.n points of the template without checking its length, so the caller must have matched
// the lengths. With no points the division is 0 / 0 and the result not-a-number.
double lowerBound(const Pass& pass, const GestureTemplate& t) {
    const Spread spread = spreadOf(strokeRadii.data(), t.points.data(), pass.n);
    // |cx| + |cy| is at least the centroid's distance from the origin and needs no root: for (3,
    // 4) it takes 7 instead of 5, which weakens the bound but keeps it valid. The tiny constant
    // keeps the allowance above zero even when the centroid is exactly at the origin.
    const double offset = std::abs(pass.cx) + std::abs(pass.cy) + 1e-160;
    const auto count = static_cast<double>(pass.n);
    // The allowance grows with the number of terms added: 128 points give 576 epsilons of the
    // total magnitude. Lowering it could let rounding push the bound above the true distance and
    // rule out the real best match.
    const double rounding =
        (4.0 * count + 64.0) * std::numeric_limits<double>::epsilon() * (spread.size + count * offset);
    // Divided by the count because the search compares mean distances. A gap of 1280 over 128
    // points with the centroid near the origin gives just under 10, enough to drop the template
    // once another has reached 8. The result can be negative, and then it rules out nothing.
    return (spread.gap - count * offset - rounding) / count;
}

} // namespace DollarRecognizer::detail
