/*
 * Renders a 24-second loop of 12 bars. makeMusic gives each of four parts its own mono buffer of
 * the full length: melody, chords and bass read the table in song(), while the drums follow a
 * fixed pattern. All place their notes at offset plus whole eighths, which keeps them aligned. The
 * parts are then panned into one stereo buffer, levelled and faded. The true that ends each
 * addVoice and addNoise call asks for the circular rendering.
 */
#include "content/sound/music.h"

#include <cmath>
#include <vector>

#include "content/sound/voices.h"

namespace content::sound {
namespace {

// In seconds: two eighths make a 0.5 s beat, so a bar lasts 2 s.
constexpr double eighth = 0.25; // 120 beats a minute
// Must match the number of entries in song(): chords and bass index the table up to this count
// unchecked, while the melody walks the whole table.
constexpr int bars = 12;
constexpr double barLength = 8 * eighth;
constexpr double loopLength = bars * barLength;
// The loop starts a sixteenth before the first downbeat, so both ends of the file fall in the
// rest that closes the last bar.
constexpr double offset = eighth * 0.5;

// Equal temperament around note 69 at 440 Hz, doubling every 12 steps: pitch(81) is 880 and
// pitch(60) about 261.6.
double pitch(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Note {
    int midi; // 0 is a rest
    int eighths;
};

struct Bar {
    int root;               // bass note
    std::vector<int> chord; // stab voicing
    std::vector<Note> tune;
};

// The eighths of each bar's tune must add up to 8, as 2 + 2 + 1 + 1 + 2 does in the first.
// addMelody keeps one running time across bars, so a bar of another length would shift the rest of
// the tune against the other parts.
const std::vector<Bar>& song() {
    static const std::vector<Bar> bars_ = {
        {48, {60, 64, 67}, {{76, 2}, {79, 2}, {76, 1}, {74, 1}, {72, 2}}},
        {43, {59, 62, 67}, {{74, 2}, {71, 1}, {74, 1}, {79, 3}, {0, 1}}},
        {45, {60, 64, 69}, {{72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}, {72, 2}}},
        {41, {60, 65, 69}, {{69, 2}, {72, 1}, {77, 1}, {76, 2}, {74, 2}}},
        {48, {60, 64, 67}, {{76, 2}, {79, 1}, {84, 1}, {83, 1}, {79, 1}, {76, 2}}},
        {43, {59, 62, 67}, {{74, 1}, {76, 1}, {74, 1}, {71, 1}, {67, 4}}},
        {41, {60, 65, 69}, {{69, 1}, {72, 1}, {77, 2}, {81, 2}, {79, 1}, {77, 1}}},
        {43, {59, 62, 67}, {{76, 2}, {74, 2}, {71, 2}, {74, 2}}},
        {45, {60, 64, 69}, {{72, 2}, {76, 2}, {81, 3}, {79, 1}}},
        {41, {60, 65, 69}, {{77, 2}, {76, 1}, {74, 1}, {72, 2}, {69, 2}}},
        {48, {60, 64, 67}, {{67, 1}, {72, 1}, {76, 1}, {79, 1}, {84, 2}, {79, 2}}},
        {43, {59, 62, 67}, {{83, 2}, {81, 1}, {79, 1}, {77, 1}, {74, 1}, {0, 2}}},
    };
    return bars_;
}

void addMelody(Mono& out) {
    double t = offset;
    for (const Bar& bar : song()) {
        for (const Note& note : bar.tune) {
            const double length = note.eighths * eighth;
            if (note.midi != 0) {
                const double f = pitch(note.midi);
                // Three layers make one note: a body that rings up to 0.3 s past the written
                // length, a short ping two octaves up for the attack, and a quiet triangle that
                // stops with the note.
                addVoice(out,
                         {.start = t,
                          .length = length + 0.3,
                          .frequency = constant(f),
                          .envelope = pluck(0.004, 0.32),
                          .gain = 0.34},
                         true);
                addVoice(out,
                         {.start = t,
                          .length = 0.2,
                          .frequency = constant(f * 4.0),
                          .envelope = pluck(0.001, 0.03),
                          .gain = 0.06},
                         true);
                addVoice(out,
                         {.start = t,
                          .length = length,
                          .wave = Wave::Triangle,
                          .frequency = constant(f),
                          .envelope = swell(0.01, 0.06, length),
                          .gain = 0.1},
                         true);
            }
            t += length;
        }
    }
}

void addChords(Mono& out) {
    for (int b = 0; b < bars; ++b) {
        const Bar& bar = song()[static_cast<std::size_t>(b)];
        // Odd steps are the off-beats, between the bass notes on 0, 4 and 6. The last bar keeps
        // only steps 1 and 3.
        for (int e = 1; e < 8; e += 2) {
            if (b == bars - 1 && e > 4) break; // the closing rest
            for (int midi : bar.chord) {
                addVoice(out,
                         {.start = offset + b * barLength + e * eighth,
                          .length = 0.16,
                          .wave = Wave::Square,
                          .frequency = constant(pitch(midi)),
                          .envelope = pluck(0.004, 0.05),
                          .gain = 0.07},
                         true);
            }
        }
    }
}

void addBass(Mono& out) {
    for (int b = 0; b < bars; ++b) {
        const int root = song()[static_cast<std::size_t>(b)].root;
        const double at = offset + b * barLength;
        for (int e : {0, 4}) {
            addVoice(out,
                     {.start = at + e * eighth,
                      .length = 0.42,
                      .wave = Wave::Triangle,
                      .frequency = constant(pitch(root)),
                      .envelope = pluck(0.006, 0.22),
                      .gain = 0.5},
                     true);
        }
        addVoice(out,
                 {.start = at + 6 * eighth,
                  .length = 0.2,
                  .wave = Wave::Triangle,
                  .frequency = constant(pitch(root + 12)),
                  .envelope = pluck(0.006, 0.1),
                  .gain = 0.35},
                 true);
    }
}

void addDrums(Mono& out) {
    for (int b = 0; b < bars; ++b) {
        const double at = offset + b * barLength;
        // A falling thump lands on steps 0 and 4, a noise hit on 2 and 6, and a high tick on every
        // step, louder on the odd ones. Seeds depend on the step and not on the bar, so each bar
        // uses the same set.
        for (int e = 0; e < 8; ++e) {
            const double t = at + e * eighth;
            if (e == 0 || e == 4) {
                addVoice(out,
                         {.start = t,
                          .length = 0.18,
                          .frequency = glide(140, 48, 0.09),
                          .envelope = pluck(0.002, 0.07),
                          .gain = 0.7},
                         true);
            }
            if (e == 2 || e == 6) {
                addNoise(out,
                         {.start = t,
                          .length = 0.14,
                          .centre = constant(1700),
                          .resonance = 0.3,
                          .envelope = pluck(0.002, 0.04),
                          .gain = 0.55,
                          .seed = 40u + static_cast<unsigned>(e)},
                         true);
            }
            addNoise(out,
                     {.start = t,
                      .length = 0.04,
                      .centre = constant(8500),
                      .resonance = 0.4,
                      .envelope = pluck(0.001, 0.012),
                      .gain = e % 2 ? 0.22 : 0.12,
                      .seed = 60u + static_cast<unsigned>(e)},
                     true);
        }
    }
}

// Equal-power panning: the squares of the two factors add up to 1, so a part keeps its power
// wherever it sits. A pan of 0.25 gives about 0.612 left and 0.791 right. pan must stay within -1
// (left) to 1 (right), since beyond that one square root becomes NaN.
void mixInto(Stereo& out, const Mono& part, double pan) {
    const auto left = static_cast<float>(std::sqrt(0.5 * (1.0 - pan)));
    const auto right = static_cast<float>(std::sqrt(0.5 * (1.0 + pan)));
    for (std::size_t i = 0; i < part.size(); ++i) {
        out.left[i] += part[i] * left;
        out.right[i] += part[i] * right;
    }
}

} // namespace

Stereo makeMusic() {
    const std::size_t n = samplesFor(loopLength);
    Mono melody(n), chords(n), bass(n), drums(n);
    addMelody(melody);
    addChords(chords);
    // Filtered while still in its own buffer, so the square-wave stabs lose their edge and the
    // other parts keep their highs.
    lowPass(chords, 3000);
    addBass(bass);
    addDrums(drums);
    Stereo out{Mono(n), Mono(n)};
    mixInto(out, melody, 0.25);
    mixInto(out, chords, -0.3);
    mixInto(out, bass, 0.0);
    mixInto(out, drums, 0.0);
    // Levelling waits until all four parts are summed, because only then is the real peak known.
    normalize(out, 0.8);
    // The encoder pads both ends; the loop point sits in a rest, so these ramps touch almost nothing.
    fadeEnds(out, 0.01);
    return out;
}

} // namespace content::sound
