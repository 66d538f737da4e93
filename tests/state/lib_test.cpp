/*
 * Checks that Lib turns sound calls into the right audio requests, depending on a sound switch
 * kept in the settings store. The fixture provides an empty store and a silent device, and the
 * tests read the recorded events to see what reached the audio layer, in which order and with
 * which gain and pan. A last test, independent of the fixture, covers the global to_string for
 * integers.
 */
#include "state/lib.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/store/settings_store.h"
#include "tests/support/fresh_state.h"

namespace {
using Kind = eng::AudioEvent::Kind;

class LibTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"sounds/button.wav", "sounds/fire.wav", "sounds/background.mp3"}) {
            state.addResource(file);
        }
    }

    // Reduces the recorded events to their kinds, in order, for tests where the sequence matters
    // and the gain or pan does not.
    std::vector<Kind> kinds() const {
        std::vector<Kind> result;
        for (const eng::AudioEvent& event : state.audio)
            result.push_back(event.kind);
        return result;
    }

    // Declared before lib because members are initialised in this order: the store and the audio
    // device are in place when Lib::shared() is called.
    testing_support::FreshState state{"lib"};
    Lib* lib = Lib::shared();
};

TEST_F(LibTest, SoundIsOnInANewInstallation) {
    EXPECT_TRUE(lib->isSoundEnable());
    lib->playMusic("sounds/background.mp3");
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::PlayMusic, Kind::MusicVolume}));
    EXPECT_TRUE(state.audio[0].loop);
    EXPECT_FLOAT_EQ(state.audio[1].gain, 0.3f);
}

TEST_F(LibTest, TheSwitchIsStoredUnderSoundEnable) {
    lib->setSoundEnable(false);
    // The default passed is the opposite of the expected value, here and below, so a key that was
    // not written fails the check.
    EXPECT_FALSE(eng::SettingsStore::getInstance()->getBoolForKey("SoundEnable", true));
    EXPECT_FALSE(lib->isSoundEnable());
    lib->setSoundEnable(true);
    EXPECT_TRUE(eng::SettingsStore::getInstance()->getBoolForKey("SoundEnable", false));
}

TEST_F(LibTest, SwitchingOffStopsTheMusicAndSilencesTheClick) {
    lib->setSoundEnable(false);
    // Stopping goes through even with the switch off, whereas the effect after it leaves no event.
    lib->stopMusic();
    lib->playEffect("sounds/button.wav");
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::StopMusic}));
}

TEST_F(LibTest, SwitchingOnStartsTheMusicThenClicks) {
    lib->setSoundEnable(false);
    lib->setSoundEnable(true);
    lib->playMusic("sounds/background.mp3");
    lib->playEffect("sounds/button.wav");
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::PlayMusic, Kind::MusicVolume, Kind::PlayEffect}));
}

TEST_F(LibTest, PlayMusicWhileOffLeavesTheVolumeAlone) {
    eng::Audio::getInstance()->setBackgroundMusicVolume(0.8f);
    // Drops whatever setting the volume recorded, so the empty check below covers the calls made
    // while off.
    state.audio.clear();
    lib->setSoundEnable(false);
    lib->playMusic("sounds/background.mp3");
    lib->playEffect("sounds/fire.wav", false);
    EXPECT_TRUE(state.audio.empty());
    EXPECT_FLOAT_EQ(eng::Audio::getInstance()->getBackgroundMusicVolume(), 0.8f);
}

TEST_F(LibTest, PreloadingIgnoresTheSwitch) {
    lib->setSoundEnable(false);
    lib->preloadEffect("sounds/button.wav");
    lib->preloadMusic("sounds/background.mp3");
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::PreloadEffect, Kind::PreloadMusic}));
    EXPECT_TRUE(eng::Audio::getInstance()->isEffectPreloaded("sounds/button.wav"));
    EXPECT_TRUE(eng::Audio::getInstance()->isMusicPreloaded("sounds/background.mp3"));
}

// The form without a flag plays centred, at pan 0; the one given false plays at pan 1. Neither
// loops, and both use full gain.
TEST_F(LibTest, TheTwoEffectFormsDifferInPan) {
    lib->playEffect("sounds/button.wav");
    lib->playEffect("sounds/fire.wav", false);
    ASSERT_EQ(state.audio.size(), 2u);
    const eng::AudioEvent& once = state.audio[0];
    const eng::AudioEvent& power = state.audio[1];
    EXPECT_FALSE(once.loop);
    EXPECT_FLOAT_EQ(once.pitch, 1.0f);
    EXPECT_FLOAT_EQ(once.pan, 0.0f);
    EXPECT_FLOAT_EQ(once.gain, 1.0f);
    EXPECT_FALSE(power.loop);
    EXPECT_FLOAT_EQ(power.pan, 1.0f);
    EXPECT_FLOAT_EQ(power.gain, 1.0f);
}

TEST(ToString, WritesDecimalWithASignForNegatives) {
    // INT_MIN is the edge case: its magnitude does not fit in an int, so a conversion that first
    // negates the value would overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {-7, "-7"}, {42, "42"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(::to_string(value), text) << value;
}

} // namespace
