// Mono and stereo sample buffers and the clean-up every baked sound goes through: no clipping,
// no click at either end.
#pragma once

#include <cstddef>
#include <vector>

namespace content::sound {

inline constexpr int sampleRate = 44100;

using Mono = std::vector<float>;

struct Stereo {
    Mono left;
    Mono right;
};

inline std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(seconds * sampleRate + 0.5);
}

double peakOf(const Mono& samples);
// Scales so that the loudest sample reaches `peak` (a fraction of full scale).
void normalize(Mono& samples, double peak);
void normalize(Stereo& samples, double peak);
// Raised-cosine ramps over the first and last `seconds`.
void fadeEnds(Mono& samples, double seconds);
void fadeEnds(Stereo& samples, double seconds);

} // namespace content::sound
