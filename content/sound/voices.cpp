/*
 * Synthesises sounds by adding oscillator voices and filtered noise into a buffer the caller has
 * already sized. addVoice and addNoise share one loop shape: local time from the sample index,
 * curves evaluated at that time, a position from indexFor, and a product of gain, envelope and
 * tailRamp added to what is there. Neither clips, so layers can sum beyond 1. lowPass works in
 * place on the whole buffer, so it filters everything added before it.
 */
#include "content/sound/voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::sound {
namespace {

constexpr double tau = 2.0 * std::numbers::pi;

// Soft-edged shapes: the square and saw are smoothed so their harmonics stay below aliasing
// trouble at the pitches used here.
double waveAt(Wave wave, double phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(tau * phase);
    case Wave::Triangle:
        // Starts at -1, peaks at 1 for phase 0.5 and falls back, so it relies on a phase within 0
        // to 1.
        return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::Square:
        return std::tanh(4.0 * std::sin(tau * phase));
    case Wave::Saw: {
        double s = 0.0;
        for (int k = 1; k <= 8; ++k)
            s += std::sin(tau * phase * k) / k;
        // The eight-term sum peaks near 1.67; the scale brings that to about 0.92.
        return s * 0.55;
    }
    }
    return 0.0;
}

// Ramps the last few milliseconds of a voice to zero.
double tailRamp(double t, double length) {
    // Capped at a quarter of the voice: an 8 ms voice ramps over 2 ms, not 4.
    const double ramp = std::min(0.004, length * 0.25);
    const double left = length - t;
    return left >= ramp ? 1.0 : std::max(0.0, left / ramp);
}

// With wrap, sample 105 of a 100-sample buffer lands on 5. The modulo needs a non-empty buffer,
// which both callers check first.
std::size_t indexFor(const Mono& out, double start, std::size_t i, bool wrap, bool& inside) {
    const std::size_t index = samplesFor(start) + i;
    inside = wrap || index < out.size();
    return wrap ? index % out.size() : index;
}

} // namespace

Curve constant(double value) {
    return [value](double) { return value; };
}

Curve glide(double from, double to, double seconds) {
    return [from, to, seconds](double t) {
        const double u = std::clamp(t / seconds, 0.0, 1.0);
        // Equal times give equal pitch ratios: 200 to 800 passes 400 halfway. Both ends must be
        // non-zero and of the same sign.
        return from * std::pow(to / from, u);
    };
}

Curve pluck(double attack, double decay) {
    return [attack, decay](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

Curve swell(double attack, double release, double length) {
    return [attack, release, length](double t) {
        if (t < attack) return t / attack;
        if (t > length - release) return std::max(0.0, (length - t) / release);
        return 1.0;
    };
}

void addVoice(Mono& out, const Voice& voice, bool wrap) {
    if (out.empty()) return;
    const std::size_t n = samplesFor(voice.length);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double f = voice.frequency(t);
        if (voice.vibratoDepth > 0.0) f *= 1.0 + voice.vibratoDepth * std::sin(tau * voice.vibratoRate * t);
        // Phase is summed step by step, not computed as f * t, so a changing pitch bends the wave
        // without jumps.
        phase += f / sampleRate;
        phase -= std::floor(phase);
        bool inside = false;
        const std::size_t index = indexFor(out, voice.start, i, wrap, inside);
        // The index only grows, so no later sample can fit either.
        if (!inside) break;
        out[index] += static_cast<float>(voice.gain * voice.envelope(t) * tailRamp(t, voice.length) *
                                         waveAt(voice.wave, phase));
    }
}

// State-variable band-pass over white noise from a small fixed generator, so bakes repeat.
void addNoise(Mono& out, const NoiseBurst& burst, bool wrap) {
    if (out.empty()) return;
    const std::size_t n = samplesFor(burst.length);
    std::uint32_t state = burst.seed * 2654435761u + 1u;
    double low = 0.0;
    double band = 0.0;
    const double damping = 2.0 * (1.0 - std::clamp(burst.resonance, 0.0, 0.98));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits become a value from -1 up to just below 1.
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        const double f =
            2.0 * std::sin(std::numbers::pi * std::min(burst.centre(t), sampleRate * 0.2) / sampleRate);
        // Order matters: high uses the low just updated, and band then takes in that high.
        low += f * band;
        const double high = white - low - damping * band;
        band += f * high;
        bool inside = false;
        const std::size_t index = indexFor(out, burst.start, i, wrap, inside);
        if (!inside) break;
        out[index] += static_cast<float>(burst.gain * burst.envelope(t) * tailRamp(t, burst.length) * band);
    }
}

void lowPass(Mono& samples, double cutoff) {
    // The step grows towards 1 as the cutoff rises, so the output follows the input more closely.
    const double a = 1.0 - std::exp(-tau * cutoff / sampleRate);
    double y = 0.0;
    for (float& s : samples) {
        y += a * (static_cast<double>(s) - y);
        s = static_cast<float>(y);
    }
}

} // namespace content::sound
