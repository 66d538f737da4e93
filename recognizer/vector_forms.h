// What the search's kernels are built from: a pair of doubles for the portable forms, and the choice
// among the widths of vector instructions, those the processor has up to the limit tests may set.
#pragma once

#include "recognizer/golden_search.h"

#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DollarRecognizer::detail {

using Pair = double __attribute__((vector_size(16)));

inline Pair loadPair(const double* p) {
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline Pair squareRoot(Pair v) {
#if defined(__SSE2__)
    return _mm_sqrt_pd(v);
#else
    return Pair{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

inline std::atomic<VectorWidth> widestAllowed{VectorWidth::avx512};

inline bool uses(VectorWidth width) {
    return widestAllowed.load(std::memory_order_relaxed) >= width && supportsVectorWidth(width);
}

} // namespace DollarRecognizer::detail
