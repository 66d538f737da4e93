// SDL_mixer and SDL_ttf opened at run time: the launch logs its first frame and then
// loads them, and their tables are whole and draw and play.

#include "engine/backend/sdl/sdl_media_libraries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/base/log.h"
#include "engine/render/text_rasterizer.h"
#include "tests/support/captured_log.h"
#include "tests/support/headless_engine.h"
#include "tests/support/wav_tone.h"

namespace {

class MediaLibrariesTest : public ::testing::Test {
protected:
    testing_support::CapturedLog _log;
};

// Handed to the function-list macros below, which apply it to each name in the list. It reads a
// variable called table, so one must be in scope where it expands, and it prints the name of an
// entry that is null.
#define ENG_EXPECT_FOUND(name) EXPECT_NE(table->name, nullptr) << #name;

TEST_F(MediaLibrariesTest, TheFirstFrameIsLoggedOnceAndTheTablesLoadAfterIt) {
    // Taken before the launch begins, so it is a lower bound for the time the log line gives.
    const auto began = std::chrono::steady_clock::now();
    eng::beginLaunch(began);
    eng::BackendConfig config;
    config.headless = true;
    config.width = 64;
    config.height = 48;
    const std::unique_ptr<eng::Backend> backend = eng::openBackend(config);
    ASSERT_NE(backend, nullptr);
    backend->device().clear(eng::Color4B{});
    backend->device().present();
    // The second frame is there to show that it adds no other line.
    backend->device().present();
    const std::vector<std::string> start = _log.startingWith("START: first frame on screen ");
    ASSERT_EQ(start.size(), 1u) << "logged once, for the first frame only";
    // The clock's reading is the one this process reads too.
    const std::size_t at = start[0].find("steady clock ");
    ASSERT_NE(at, std::string::npos) << start[0];
    // 13 is the length of "steady clock ", so the number starts right after it; stod stops at the
    // first character that is not part of it.
    const double logged = std::stod(start[0].substr(at + 13));
    const double beganAt = std::chrono::duration<double, std::milli>(began.time_since_epoch()).count();
    const double nowAt =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    // Both bounds are in milliseconds and widened by 0.001, one microsecond, to leave room for
    // rounding in the logged text.
    EXPECT_GE(logged, beganAt - 0.001);
    EXPECT_LE(logged, nowAt + 0.001);

    std::string error;
    const eng::MixerFunctions* mixer = eng::mixerFunctions(error);
    ASSERT_NE(mixer, nullptr) << error;
    const eng::TtfFunctions* ttf = eng::ttfFunctions(error);
    ASSERT_NE(ttf, nullptr) << error;
    {
        // The block gives the macro its table variable, and lets the next block reuse that name
        // with another type.
        const eng::MixerFunctions* table = mixer;
        ENG_MIXER_FUNCTIONS(ENG_EXPECT_FOUND)
    }
    {
        const eng::TtfFunctions* table = ttf;
        ENG_TTF_FUNCTIONS(ENG_EXPECT_FOUND)
    }
}

TEST_F(MediaLibrariesTest, TextIsDrawnThroughTheTable) {
    eng::TextStyle style;
    style.fontSize = 24.0f;
    style.color = eng::Color4B{255, 255, 255, 255};
    const eng::Image image = eng::rasterizeText("Slash", style);
    ASSERT_GT(image.width, 0);
    ASSERT_GT(image.height, 0);
    bool inked = false;
    // Pixels are four bytes with alpha last, so the alphas sit at 3, 7, 11 and so on. The loop
    // ends at the first one that is not zero.
    for (std::size_t i = 3; i < image.rgba.size() && !inked; i += 4)
        inked = image.rgba[i] != 0;
    EXPECT_TRUE(inked) << "the glyphs leave some pixel opaque";
    // The message after << is evaluated only on failure, when the list has at least one line, so
    // taking its first element is valid.
    EXPECT_TRUE(_log.startingWith("TEXT:").empty()) << _log.startingWith("TEXT:")[0];
}

TEST_F(MediaLibrariesTest, ASoundPlaysThroughTheTable) {
    const std::string path =
        testing_support::HeadlessEngine::scratchFolder("media_libraries_test") + "quiet.wav";
    testing_support::writeWavTone(path, 1.0f, 0.0);
    std::string error;
    // The opener is itself a callable: the first call picks the headless setting, the second opens
    // the device and fills error on failure.
    const std::unique_ptr<eng::AudioDevice> device = eng::audioDeviceOpener({.headless = true})(error);
    ASSERT_NE(device, nullptr) << error;
    // The effect is loaded under the same path that playEffect is given next.
    ASSERT_TRUE(device->loadEffect(path, error)) << error;
    const int handle = device->playEffect(path, false, 1.0f, 0.0f, 1.0f);
    // Here 0 is a valid handle and a negative one means failure, unlike the audio class's
    // playEffect, where 0 means nothing plays.
    ASSERT_GE(handle, 0);
    EXPECT_TRUE(device->isEffectPlaying(handle));
    device->stopEffect(handle);
    // Checked after a positive answer for the same handle, so it shows that stopping took effect
    // and not that the sound never ran.
    EXPECT_FALSE(device->isEffectPlaying(handle));
}

} // namespace
