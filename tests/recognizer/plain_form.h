#pragma once
// The recogniser's results composed from its plain members, as the tests and the
// fuzzer compare them with the fast search: equal to the bit.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "recognizer/geometric_recognizer.h"

namespace recognizer_plain {

inline bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// What recognize gives with the golden-section search, from normalizePath and distanceAtBestAngle.
inline DollarRecognizer::RecognitionResult plainRecognize(const DollarRecognizer::GeometricRecognizer& r,
                                                          const DollarRecognizer::Path2D& stroke) {
    const DollarRecognizer::Path2D normalized = r.normalizePath(stroke);
    double best = std::numeric_limits<double>::max();
    int bestIndex = -1;
    for (std::size_t i = 0; i < r.activeTemplates.size(); ++i) {
        const double d = r.distanceAtBestAngle(normalized, r.activeTemplates[i]);
        if (d < best) {
            best = d;
            bestIndex = static_cast<int>(i);
        }
    }
    if (bestIndex < 0) return {"Unknown", 1.0};
    return {r.activeTemplates[static_cast<std::size_t>(bestIndex)].name, 1.0 - best / r.halfDiagonal};
}

} // namespace recognizer_plain
