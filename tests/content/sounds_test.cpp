// Every sound the game plays: present, clean and of a sensible length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/content/baked_files.h"

namespace {

using content_tests::readWave;
using content_tests::resourceRoot;

struct Effect {
    const char* file;
    double minSeconds, maxSeconds;
};

const Effect effects[] = {
    {"sounds/button.wav", 0.05, 0.3}, {"sounds/gameover.wav", 0.6, 2.5}, {"sounds/slashed.wav", 0.1, 0.6},
    {"sounds/money.wav", 0.1, 0.8},   {"sounds/slow.wav", 0.3, 1.1},     {"sounds/energy.wav", 0.2, 1.5},
    {"sounds/fire.wav", 0.3, 2.0},    {"sounds/ice.wav", 0.3, 2.0},      {"sounds/storm.wav", 0.3, 2.5},
    {"sounds/refused.wav", 0.15, 0.5},
};

class EffectFile : public ::testing::TestWithParam<Effect> {};

TEST_P(EffectFile, IsShortAudibleAndClean) {
    const Effect& e = GetParam();
    const auto wave = readWave(resourceRoot() + "/" + e.file);
    ASSERT_TRUE(wave) << e.file;
    ASSERT_EQ(wave->bitsPerSample, 16);
    ASSERT_GT(wave->sampleRate, 0);
    // An empty wave stops the test here, since the mean below divides by the sample count and
    // front() and back() need an element.
    ASSERT_FALSE(wave->samples.empty());
    // The samples of all channels are counted together, so the count is divided by the channels as
    // well as the rate: 44100 values in stereo at 44100 Hz last 0.5 s.
    const double seconds = static_cast<double>(wave->samples.size()) / wave->channels / wave->sampleRate;
    EXPECT_GE(seconds, e.minSeconds) << e.file;
    EXPECT_LE(seconds, e.maxSeconds) << e.file;

    double peak = 0, energy = 0;
    for (float s : wave->samples) {
        const double v = s;
        peak = std::max(peak, std::fabs(v));
        energy += v * v;
    }
    // Root mean square over the whole file: a single spike in a long silence raises the peak but
    // leaves this low.
    const double rms = std::sqrt(energy / static_cast<double>(wave->samples.size()));
    EXPECT_LT(peak, 0.95) << e.file << " clips";
    EXPECT_GT(rms, 0.02) << e.file << " is nearly silent";
    // No click: both ends start and finish at rest.
    EXPECT_LT(std::fabs(wave->samples.front()), 0.01f) << e.file;
    EXPECT_LT(std::fabs(wave->samples.back()), 0.01f) << e.file;
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectFile, ::testing::ValuesIn(effects), [](const auto& param) {
    // Skips the seven characters of "sounds/" and cuts at the dot, so "sounds/button.wav" becomes
    // "button"; GoogleTest takes only letters, digits and underscores here.
    std::string name = param.param.file + 7;
    return name.substr(0, name.find('.'));
});

TEST(Effects, NoTwoSoundTheSame) {
    std::vector<std::vector<float>> all;
    for (const Effect& e : effects) {
        const auto wave = readWave(resourceRoot() + "/" + e.file);
        ASSERT_TRUE(wave) << e.file;
        all.push_back(wave->samples);
    }
    // Starting j past i compares each pair once, 45 pairs for ten effects. Index i fits both lists
    // because a failed read ends the test above.
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i], all[j]) << effects[i].file << " " << effects[j].file;
    }
}

// MPEG-1 layer III frames at 128 kbit/s: the size gives the length of the loop.
TEST(Music, IsAnMp3LoopOfHalfAMinuteOrLess) {
    const auto bytes = content_tests::readText(resourceRoot() + "/sounds/background.mp3");
    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes->size(), 4u);
    const auto b0 = static_cast<unsigned char>((*bytes)[0]), b1 = static_cast<unsigned char>((*bytes)[1]);
    EXPECT_EQ(b0, 0xff);
    // The sync mark is eleven set bits: all of the first byte and the top three of the second.
    EXPECT_EQ(b1 & 0xe0, 0xe0) << "no frame sync at the start";
    // 128 kbit/s is 16000 bytes a second, so the bounds admit files of 256000 to 496000 bytes.
    const double seconds = static_cast<double>(bytes->size()) / (128000.0 / 8.0);
    EXPECT_GE(seconds, 16.0);
    EXPECT_LE(seconds, 31.0);
}

} // namespace
