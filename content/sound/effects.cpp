/*
 * Synthesizes ten short effects from code alone, with no recorded input. Each recipe allocates a
 * mono buffer of fixed length, adds tones and noise to it layer by layer, in some cases low-passes
 * the sum, and returns it. makeEffects runs the recipes, pairs each buffer with its output path,
 * then levels and fades them all in one place. Gains inside a recipe therefore set the balance
 * between its layers, while the final peak is set in makeEffects.
 */
#include "content/sound/effects.h"

#include <cmath>

#include "content/sound/voices.h"

namespace content::sound {
namespace {

// A soft bubbly pop: a quick upward chirp.
Mono button() {
    // The buffer slightly outlasts its layers: 0.12 s is 5292 samples, and the layers stop at 0.11
    // and 0.08 s.
    Mono out(samplesFor(0.12));
    addVoice(
        out,
        {.length = 0.11, .frequency = glide(520, 1150, 0.05), .envelope = pluck(0.003, 0.028), .gain = 0.8});
    // Both ends of this glide are twice those of the first layer, over the same 0.05 s, so it
    // stays an octave above.
    addVoice(out, {.length = 0.08,
                   .wave = Wave::Triangle,
                   .frequency = glide(1040, 2300, 0.05),
                   .envelope = pluck(0.002, 0.018),
                   .gain = 0.25});
    return out;
}

// The blade: a falling band of air and a faint metallic ring.
Mono slashed() {
    Mono out(samplesFor(0.34));
    addNoise(out, {.length = 0.22,
                   .centre = glide(7000, 1100, 0.2),
                   .resonance = 0.55,
                   .envelope = pluck(0.012, 0.06),
                   .gain = 1.6,
                   .seed = 7});
    // This tone and the next, at 2350 and 3480, stand in a ratio of about 1.48. With no whole
    // multiple between them they ring like metal instead of fusing into one note.
    addVoice(out, {.start = 0.02,
                   .length = 0.3,
                   .frequency = constant(2350),
                   .envelope = pluck(0.002, 0.07),
                   .gain = 0.12});
    addVoice(out, {.start = 0.02,
                   .length = 0.3,
                   .frequency = constant(3480),
                   .envelope = pluck(0.002, 0.05),
                   .gain = 0.08});
    addVoice(out,
             {.length = 0.1, .frequency = glide(180, 60, 0.08), .envelope = pluck(0.003, 0.03), .gain = 0.5});
    return out;
}

// A sad little fanfare going down, the last note bending.
Mono gameOver() {
    Mono out(samplesFor(1.7));
    const double notes[] = {392.0, 349.2, 311.1};
    // Notes start every 0.22 s but last 0.26 s, so each overlaps what follows by 0.04 s and the
    // line has no gaps. The last argument of swell repeats the layer's length, here and in the
    // other recipes, so change both together.
    for (int i = 0; i < 3; ++i) {
        addVoice(out, {.start = 0.22 * i,
                       .length = 0.26,
                       .wave = Wave::Saw,
                       .frequency = constant(notes[i]),
                       .envelope = swell(0.015, 0.06, 0.26),
                       .gain = 0.35});
    }
    // Starts at 3 * 0.22 = 0.66 s, the slot after the third note, and ends at 1.66 s, inside the
    // 1.7 s buffer.
    addVoice(out, {.start = 0.66,
                   .length = 1.0,
                   .wave = Wave::Saw,
                   .frequency = glide(293.7, 261.6, 0.9),
                   .envelope = swell(0.02, 0.45, 1.0),
                   .gain = 0.38,
                   .vibratoRate = 5.5,
                   .vibratoDepth = 0.012});
    addVoice(out, {.start = 0.66,
                   .length = 0.5,
                   .frequency = glide(90, 45, 0.4),
                   .envelope = pluck(0.005, 0.15),
                   .gain = 0.5});
    // Filtering comes after the last layer so that it softens the whole mix; a layer added below
    // this line would keep its full brightness.
    lowPass(out, 2400);
    return out;
}

// The classic coin: a short note and a bright higher one.
Mono money() {
    Mono out(samplesFor(0.42));
    addVoice(out, {.length = 0.08,
                   .wave = Wave::Square,
                   .frequency = constant(987.8),
                   .envelope = swell(0.002, 0.01, 0.08),
                   .gain = 0.22});
    // Starts 5 ms before the first note ends at 0.08 s, so the two join without a gap.
    addVoice(out, {.start = 0.075,
                   .length = 0.34,
                   .wave = Wave::Square,
                   .frequency = constant(1318.5),
                   .envelope = pluck(0.002, 0.12),
                   .gain = 0.22});
    addVoice(out, {.start = 0.075,
                   .length = 0.34,
                   .frequency = constant(2637.0),
                   .envelope = pluck(0.002, 0.07),
                   .gain = 0.1});
    lowPass(out, 6000);
    return out;
}

// Time winding down: a sinking, wobbling tone with a clock tick at each end.
Mono slow() {
    Mono out(samplesFor(0.95));
    addVoice(out, {.length = 0.9,
                   .wave = Wave::Triangle,
                   .frequency = glide(330, 120, 0.85),
                   .envelope = swell(0.04, 0.3, 0.9),
                   .gain = 0.5,
                   .vibratoRate = 7.0,
                   .vibratoDepth = 0.03});
    // Half the frequencies of the layer above at both ends, so this one sinks along an octave
    // below it, without the vibrato.
    addVoice(
        out,
        {.length = 0.9, .frequency = glide(165, 60, 0.85), .envelope = swell(0.04, 0.3, 0.9), .gain = 0.35});
    for (double at : {0.0, 0.45}) {
        addNoise(out, {.start = at,
                       .length = 0.04,
                       .centre = constant(3200),
                       .resonance = 0.8,
                       .envelope = pluck(0.001, 0.008),
                       .gain = 1.2,
                       .seed = 3});
    }
    return out;
}

// Charging up and letting go: a rising buzz that ends in sparkles.
Mono energy() {
    Mono out(samplesFor(0.7));
    addVoice(out, {.length = 0.5,
                   .wave = Wave::Saw,
                   .frequency = glide(140, 880, 0.45),
                   .envelope = swell(0.03, 0.08, 0.5),
                   .gain = 0.35,
                   .vibratoRate = 28.0,
                   .vibratoDepth = 0.04});
    addVoice(out, {.length = 0.5,
                   .wave = Wave::Square,
                   .frequency = glide(70, 440, 0.45),
                   .envelope = swell(0.03, 0.08, 0.5),
                   .gain = 0.12});
    const double sparkle[] = {1760.0, 2217.5, 2637.0, 3520.0};
    for (int i = 0; i < 4; ++i) {
        addVoice(out, {.start = 0.42 + 0.045 * i,
                       .length = 0.2,
                       .frequency = constant(sparkle[i]),
                       .envelope = pluck(0.002, 0.05),
                       .gain = 0.16});
    }
    lowPass(out, 5000);
    return out;
}

// A roaring flame with crackles.
Mono fire() {
    Mono out(samplesFor(1.15));
    // The centre starts at 500, climbs to about 1833 at t = 0.1, then decays back towards 500,
    // like a flame catching. Without the t / 0.1 ramp it would start at its highest, 2300.
    addNoise(
        out,
        {.length = 1.1,
         .centre = [](double t) { return 500.0 + 1800.0 * std::exp(-t * 3.0) * (t < 0.1 ? t / 0.1 : 1.0); },
         .resonance = 0.3,
         .envelope = swell(0.08, 0.6, 1.1),
         .gain = 1.1,
         .seed = 11});
    addNoise(out, {.length = 1.0,
                   .centre = constant(160),
                   .resonance = 0.4,
                   .envelope = swell(0.05, 0.5, 1.0),
                   .gain = 1.4,
                   .seed = 12});
    for (int i = 0; i < 16; ++i) {
        // Multiples of 0.618034, taken modulo 1, scatter the crackles between 0.05 and 0.95 s with
        // no regular beat: i = 0, 1 and 2 give about 0.05, 0.61 and 0.26. Later crackles are
        // quieter, from a gain of 0.97 at 0.05 s down towards 0.43.
        const double at = 0.05 + 0.9 * std::fmod(i * 0.618034, 1.0);
        addNoise(out, {.start = at,
                       .length = 0.02,
                       .centre = constant(2500 + 150 * (i % 7)),
                       .resonance = 0.7,
                       .envelope = pluck(0.0005, 0.004),
                       .gain = 1.0 - at * 0.6,
                       .seed = 20u + static_cast<unsigned>(i)});
    }
    return out;
}

// A crack and a glassy shimmer.
Mono ice() {
    Mono out(samplesFor(1.05));
    addNoise(out, {.length = 0.08,
                   .centre = glide(6000, 2500, 0.06),
                   .resonance = 0.5,
                   .envelope = pluck(0.001, 0.02),
                   .gain = 1.4,
                   .seed = 5});
    const double bells[] = {2093.0, 2637.0, 3136.0, 4186.0, 3520.0};
    for (int i = 0; i < 5; ++i) {
        addVoice(out, {.start = 0.03 + 0.07 * i,
                       .length = 0.65,
                       .frequency = constant(bells[i]),
                       .envelope = pluck(0.002, 0.16),
                       .gain = 0.3});
        // A partial at 2.76 times the bell's pitch is not a harmonic, which gives the glassy
        // colour. The highest, 4186 * 2.76, is about 11553 Hz, still below the 22050 Hz that the
        // sample rate can carry.
        addVoice(out, {.start = 0.03 + 0.07 * i,
                       .length = 0.4,
                       .frequency = constant(bells[i] * 2.76),
                       .envelope = pluck(0.002, 0.06),
                       .gain = 0.05});
    }
    return out;
}

// Wind gathering into a gust.
Mono storm() {
    Mono out(samplesFor(1.6));
    // The slow sine lifts the centre from 350 to about 1050 near t = 0.71 and lets it sink again;
    // the fast one adds a flutter of up to 120 either way.
    addNoise(
        out,
        {.length = 1.55,
         .centre = [](double t) { return 350.0 + 700.0 * std::sin(t * 2.2) + 120.0 * std::sin(t * 13.0); },
         .resonance = 0.85,
         .envelope = swell(0.35, 0.7, 1.55),
         .gain = 1.0,
         .seed = 9});
    addNoise(out, {.length = 1.55,
                   .centre = constant(90),
                   .resonance = 0.5,
                   .envelope = swell(0.3, 0.6, 1.55),
                   .gain = 1.2,
                   .seed = 10});
    return out;
}

// "Not that": two short, dull buzzes going down, soft enough to sit under the click.
Mono refused() {
    Mono out(samplesFor(0.3));
    const double notes[] = {196.0, 147.0};
    // The second buzz starts at 0.12 s, just as the first ends, and lasts 0.05 s longer, to 0.29 s
    // of the 0.3 s buffer.
    for (int i = 0; i < 2; ++i) {
        addVoice(out, {.start = 0.12 * i,
                       .length = 0.12 + 0.05 * i,
                       .wave = Wave::Square,
                       .frequency = constant(notes[i]),
                       .envelope = swell(0.005, 0.04, 0.12 + 0.05 * i),
                       .gain = 0.3});
    }
    lowPass(out, 1400);
    return out;
}

} // namespace

std::vector<Effect> makeEffects() {
    std::vector<Effect> effects = {
        {"sounds/button.wav", button()},     {"sounds/slashed.wav", slashed()},
        {"sounds/gameover.wav", gameOver()}, {"sounds/money.wav", money()},
        {"sounds/slow.wav", slow()},         {"sounds/energy.wav", energy()},
        {"sounds/fire.wav", fire()},         {"sounds/ice.wav", ice()},
        {"sounds/storm.wav", storm()},       {"sounds/refused.wav", refused()},
    };
    for (Effect& e : effects) {
        // The pop and the coin sit under the rest of the mix; everything keeps headroom.
        const bool quiet = e.file == "sounds/button.wav" || e.file == "sounds/money.wav";
        // The quiet pair is picked by path, so renaming one of those files in the table means
        // changing the test above as well, or its peak goes up to 0.85.
        normalize(e.samples, quiet ? 0.6 : 0.85);
        // Fading follows normalizing because the ramps only scale down, so the peak cannot rise
        // past its target. 0.004 s is 176 samples at each end.
        fadeEnds(e.samples, 0.004);
    }
    return effects;
}

} // namespace content::sound
