/*
 * Measures, scales and fades sample buffers in place, with stereo versions that treat both
 * channels alike.
 */
#include "content/sound/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::sound {

double peakOf(const Mono& samples) {
    double peak = 0.0;
    for (float s : samples)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

void normalize(Mono& samples, double peak) {
    const double current = peakOf(samples);
    // Silence or an empty buffer has a peak of 0 and is left alone, which avoids dividing by zero.
    if (current <= 0.0) return;
    const auto gain = static_cast<float>(peak / current);
    for (float& s : samples)
        s *= gain;
}

void normalize(Stereo& samples, double peak) {
    // One gain, taken from the louder channel, serves both, so the stereo balance is preserved.
    const double current = std::max(peakOf(samples.left), peakOf(samples.right));
    if (current <= 0.0) return;
    const auto gain = static_cast<float>(peak / current);
    for (float& s : samples.left)
        s *= gain;
    for (float& s : samples.right)
        s *= gain;
}

void fadeEnds(Mono& samples, double seconds) {
    // Capped at half the buffer so that the two ramps never overlap in a short one. At i = 0 the
    // factor is 0, which makes the first and last samples silent.
    const std::size_t n = std::min(samplesFor(seconds), samples.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<float>(
            0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(n)));
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

void fadeEnds(Stereo& samples, double seconds) {
    fadeEnds(samples.left, seconds);
    fadeEnds(samples.right, seconds);
}

} // namespace content::sound
