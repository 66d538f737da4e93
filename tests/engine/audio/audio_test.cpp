/*
 * Tests the shared Audio object through its public calls, against SDL's dummy driver, a null
 * device and a scripted device whose sounds end when the test clears a flag. The fixture writes
 * sound files into a folder for the running test, makes that the resource root, and records
 * observer events and log lines for the tests to compare. Audio, Files and Log outlive a test, so
 * setup ends any earlier audio and teardown detaches what was attached. The device opens at the
 * first call that needs it, so a test must set its opener, device or driver name before that call.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/audio/null_audio_device.h"
#include "engine/backend/backend.h"
#include "engine/base/log.h"
#include "engine/director/view.h"
#include "engine/files/files.h"
#include "tests/support/headless_engine.h"
#include "tests/support/wav_tone.h"

namespace {

using eng::Audio;
using eng::AudioEvent;
using Kind = eng::AudioEvent::Kind;

// A device whose sounds end when the test says so; every effect gets the first free handle.
class ScriptedDevice : public eng::AudioDevice {
public:
    // The index is the handle, and two channels are enough to test reuse and exhaustion. A test
    // clears an entry to let a sound run out without any stopEffect call.
    std::vector<bool> playing = std::vector<bool>(2, false);
    // Handles in the order stopEffect received them, showing whether Audio passed a stop on to the
    // device. stopAllEffects adds nothing here.
    std::vector<int> stopped;

    bool loadEffect(const std::string&, std::string&) override { return true; }
    // The lowest free handle wins, so a channel that has ended is reused at once: handle 0,
    // cleared, then handle 0 again. With both channels busy the result is -1.
    int playEffect(const std::string&, bool, float, float, float) override {
        for (int h = 0; h < static_cast<int>(playing.size()); ++h) {
            if (!playing[static_cast<std::size_t>(h)]) {
                playing[static_cast<std::size_t>(h)] = true;
                return h;
            }
        }
        return -1;
    }
    void stopEffect(int handle) override {
        stopped.push_back(handle);
        playing[static_cast<std::size_t>(handle)] = false;
    }
    void stopAllEffects() override { playing.assign(playing.size(), false); }
    bool isEffectPlaying(int handle) const override { return playing[static_cast<std::size_t>(handle)]; }
    bool loadMusic(const std::string&, std::string&) override { return true; }
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic() override {}
    void unloadMusic(const std::string&) override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
};

class AudioTest : public ::testing::Test {
protected:
    // The observer and the log sink go in last, so that events from the setup itself do not enter
    // the lists whose exact sizes the tests check.
    void SetUp() override {
        _folder = testing_support::HeadlessEngine::scratchFolder(
            std::string("audio_test/") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        testing_support::writeWavTone(_folder + "blip.wav", 0.05f);
        // Long enough to be still sounding when a test asks right after starting it whether music
        // is playing.
        testing_support::writeWavTone(_folder + "theme.wav", 5.0f);
        // The file exists but cannot be decoded, which takes the "cannot load" path and not the
        // "cannot find" one. The temporary stream closes at the end of the statement, so the bytes
        // are on disk before any test reads them.
        std::ofstream(_folder + "broken.wav", std::ios::binary) << "RIFF not really a wave file";
        eng::Files::getInstance()->setResourceRoot(_folder);
        audio()->setDeviceOpener(eng::audioDeviceOpener({.headless = true}));
        audio()->end();
        audio()->setBackgroundMusicVolume(1.0f);
        audio()->setObserver([this](const AudioEvent& e) { _events.push_back(e); });
        eng::Log::setSink([this](const std::string& line) { _log.push_back(line); });
    }

    // Both callbacks hold a pointer to this fixture, so they must be removed before it is
    // destroyed. end() runs first, while they can still be called.
    void TearDown() override {
        audio()->end();
        audio()->setObserver(nullptr);
        eng::Log::setSink(nullptr);
        eng::Files::getInstance()->setResourceRoot("");
        audio()->setDeviceOpener(nullptr);
    }

    static Audio* audio() { return Audio::getInstance(); }

    std::string _folder;
    std::vector<AudioEvent> _events;
    std::vector<std::string> _log;
};

TEST_F(AudioTest, PlaysHeadlessOnTheDummyDriver) {
    // Even a driver named in the environment gives way to the dummy one in a headless run.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // This call opens the device, so it has to come while the variable is set; the variable is
    // then cleared so that later tests do not inherit it.
    audio()->preloadEffect("blip.wav");
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    EXPECT_TRUE(audio()->isEffectPreloaded("blip.wav"));
    EXPECT_FALSE(audio()->isEffectPreloaded("theme.wav"));

    const unsigned first = audio()->playEffect("blip.wav");
    const unsigned second = audio()->playEffect("blip.wav", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio()->stopEffect(second);
    audio()->stopEffect(second); // twice is harmless
    audio()->stopAllEffects();

    audio()->playBackgroundMusic("theme.wav");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isMusicPreloaded("theme.wav"));
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isMusicPreloaded("theme.wav"));
    audio()->playBackgroundMusic("theme.wav", false);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // Passing true also releases the loaded track, where the plain stop above kept it preloaded.
    audio()->stopBackgroundMusic(true);
    EXPECT_FALSE(audio()->isMusicPreloaded("theme.wav"));
    EXPECT_TRUE(_log.empty()) << _log.front();
}

TEST_F(AudioTest, MissingOrBrokenSoundsAreReportedOnceAndSkipped) {
    EXPECT_EQ(audio()->playEffect("nothing.wav"), 0u);
    EXPECT_EQ(audio()->playEffect("nothing.wav"), 0u);
    audio()->preloadEffect("nothing.wav");
    audio()->playBackgroundMusic("no_music.mp3");
    audio()->preloadBackgroundMusic("no_music.mp3");
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->playEffect("broken.wav"), 0u);
    EXPECT_EQ(audio()->playEffect("broken.wav"), 0u);
    EXPECT_FALSE(audio()->isEffectPreloaded("broken.wav"));

    // Seven failed requests, three for nothing.wav and two for each other file, leave one line per
    // file, whether they came from a play or a preload.
    ASSERT_EQ(_log.size(), 3u);
    EXPECT_EQ(_log[0], "AUDIO: cannot find nothing.wav");
    EXPECT_EQ(_log[1], "AUDIO: cannot find no_music.mp3");
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // decoder's own reason open.
    EXPECT_EQ(_log[2].rfind("AUDIO: cannot load " + _folder + "broken.wav: ", 0), 0u) << _log[2];
    EXPECT_TRUE(_events.empty()) << "nothing was played";

    // What exists still plays afterwards.
    EXPECT_NE(audio()->playEffect("blip.wav"), 0u);
}

TEST_F(AudioTest, ObserverSeesEveryRequestWithSafeValues) {
    audio()->setDevice(std::make_unique<eng::NullAudioDevice>());
    audio()->preloadEffect("blip.wav");
    audio()->playEffect("blip.wav", true, 0.5f, -3.0f, NAN);
    audio()->preloadBackgroundMusic("theme.wav");
    audio()->playBackgroundMusic("theme.wav", false);
    audio()->setBackgroundMusicVolume(2.0f);
    audio()->stopBackgroundMusic();

    struct Expected {
        Kind kind;
        const char* file;
        bool loop;
        float pitch, pan, gain;
    };
    // Values that do not apply to a request stay neutral: pitch 1, pan 0, gain 1. Pan -3 is
    // clamped to -1, a NaN gain becomes 1, and volume 2 arrives as gain 1.
    const Expected expected[] = {
        {Kind::PreloadEffect, "blip.wav", false, 1.0f, 0.0f, 1.0f},
        {Kind::PlayEffect, "blip.wav", true, 0.5f, -1.0f, 1.0f},
        {Kind::PreloadMusic, "theme.wav", false, 1.0f, 0.0f, 1.0f},
        {Kind::PlayMusic, "theme.wav", false, 1.0f, 0.0f, 1.0f},
        {Kind::MusicVolume, "theme.wav", false, 1.0f, 0.0f, 1.0f},
        {Kind::StopMusic, "theme.wav", false, 1.0f, 0.0f, 1.0f},
    };
    ASSERT_EQ(_events.size(), std::size(expected));
    for (std::size_t i = 0; i < _events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(_events[i].kind, expected[i].kind);
        EXPECT_EQ(_events[i].file, expected[i].file);
        EXPECT_EQ(_events[i].loop, expected[i].loop);
        EXPECT_FLOAT_EQ(_events[i].pitch, expected[i].pitch);
        EXPECT_FLOAT_EQ(_events[i].pan, expected[i].pan);
        EXPECT_FLOAT_EQ(_events[i].gain, expected[i].gain);
    }
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
}

// An id belongs to one effect: once its sound ended and the channel went to another
// effect, stopping the old id must leave the new sound alone.
TEST_F(AudioTest, StoppingAnEndedEffectLeavesItsChannelsNewSoundAlone) {
    auto owned = std::make_unique<ScriptedDevice>();
    // Audio takes ownership below, so this pointer is good only while Audio keeps the device.
    ScriptedDevice* device = owned.get();
    audio()->setDevice(std::move(owned));

    const unsigned first = audio()->playEffect("blip.wav");
    ASSERT_NE(first, 0u);
    device->playing[0] = false; // the blip ended
    const unsigned second = audio()->playEffect("blip.wav");
    ASSERT_NE(second, 0u);
    // Both sounds got handle 0 from the device, so the ids can differ only because Audio gives
    // each play a new one.
    EXPECT_NE(first, second);

    audio()->stopEffect(first);
    EXPECT_TRUE(device->stopped.empty());
    EXPECT_TRUE(device->playing[0]);
    audio()->stopEffect(second);
    EXPECT_EQ(device->stopped, std::vector<int>{0});

    // No free channel: nothing plays and the id says so.
    device->playing.assign(2, true);
    EXPECT_EQ(audio()->playEffect("blip.wav"), 0u);
}

TEST_F(AudioTest, AWindowedRunWithoutASoundCardGoesOnSilently) {
    // Unlike the headless opener, this one heeds the driver named in the environment, so the bad
    // name makes opening fail.
    audio()->setDeviceOpener(eng::audioDeviceOpener({.headless = false}));
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const unsigned id = audio()->playEffect("blip.wav");
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(id, 0u);
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_EQ(_log[0].rfind("AUDIO: no sound device (", 0), 0u) << _log[0];

    audio()->playBackgroundMusic("theme.wav");
    audio()->setBackgroundMusicVolume(0.5f);
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic(true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    // Still the single line from the first play: the later calls do not report the missing device
    // again.
    EXPECT_EQ(_log.size(), 1u);
}

TEST_F(AudioTest, QueriesAndVolumeDoNotOpenTheDevice) {
    audio()->setBackgroundMusicVolume(0.25f);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio()->isEffectPreloaded("blip.wav"));
    audio()->stopEffect(1);
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic();
    // Zero means SDL's audio subsystem is not running. This also relies on the previous test's
    // teardown having shut it down.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.25f);
}

// A program that hands in no opener gets silence, not the sound card, and no complaint.
TEST_F(AudioTest, WithoutAnOpenerTheAudioPlaysSilently) {
    audio()->setDeviceOpener(nullptr);
    EXPECT_EQ(audio()->playEffect("blip.wav"), 0u);
    audio()->playBackgroundMusic("theme.wav");
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(_log.empty()) << _log.front();
    // A playable file is reported to the observer even with no device to sound it, whereas a
    // missing or broken one gives no event.
    ASSERT_EQ(_events.size(), 2u) << "the requests are still seen";
}

} // namespace
