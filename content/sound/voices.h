// The few building blocks the sounds are made of: oscillators with a pitch curve, envelopes,
// filtered noise. Every voice is added into a buffer, so sounds are layered by calling several.
#pragma once

#include <cstdint>
#include <functional>

#include "content/sound/signal.h"

namespace content::sound {

enum class Wave { Sine, Triangle, Square, Saw };

// A value over the local time of a voice, in seconds.
using Curve = std::function<double(double)>;

Curve constant(double value);
// Exponential glide from `from` to `to` over `seconds`, then held.
Curve glide(double from, double to, double seconds);
// Linear attack over `attack` seconds, then exponential decay with time constant `decay`; the
// voice's own end gets a short ramp, so nothing is cut off abruptly.
Curve pluck(double attack, double decay);
// Attack, hold at one, release to zero at `length`.
Curve swell(double attack, double release, double length);

struct Voice {
    double start = 0.0;  // seconds into the buffer
    double length = 0.1; // seconds
    Wave wave = Wave::Sine;
    Curve frequency = constant(440.0);
    Curve envelope = pluck(0.005, 0.1);
    double gain = 0.5;
    double vibratoRate = 0.0;  // Hz
    double vibratoDepth = 0.0; // fraction of the frequency
};

// Adds the voice; with `wrap`, samples past the end continue at the start (seamless loops).
void addVoice(Mono& out, const Voice& voice, bool wrap = false);

struct NoiseBurst {
    double start = 0.0;
    double length = 0.1;
    Curve centre = constant(2000.0); // band-pass centre, Hz
    double resonance = 0.7;          // 0 (wide) to 1 (narrow)
    Curve envelope = pluck(0.002, 0.05);
    double gain = 0.5;
    std::uint32_t seed = 1;
};

void addNoise(Mono& out, const NoiseBurst& burst, bool wrap = false);

// One-pole low-pass over the whole buffer.
void lowPass(Mono& samples, double cutoff);

} // namespace content::sound
