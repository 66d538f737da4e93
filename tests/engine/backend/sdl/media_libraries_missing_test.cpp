// SDL_mixer and SDL_ttf not there: the game plays silently and draws empty texts, each
// said in one line of the log, and nothing crashes, whether the launch loaded them
// ahead or their first use did.

#include "engine/backend/sdl/sdl_media_libraries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/backend/backend.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/text_rasterizer.h"
#include "tests/support/captured_log.h"
#include "tests/support/headless_engine.h"

namespace {
// Made-up names that no installed library should have, so loading fails. The tests look for them
// again in the error texts and log lines.
constexpr const char* kMixer = "libglyphfury-missing-mixer.so.0";
constexpr const char* kTtf = "libglyphfury-missing-ttf.so.0";

// Every case needs a process in which nothing has loaded them yet: ctest gives each one its own.
class MissingMediaLibrariesTest : public ::testing::TestWithParam<bool> {
protected:
    // The names must be set before launch(), because its first frame already starts the loads; set
    // later, they could miss them. With the parameter false nothing is launched, and the first use
    // in the test body loads instead.
    void SetUp() override {
        eng::setMediaLibraryNames(kMixer, kTtf);
        if (GetParam()) launch();
    }

    // A launch up to its first frame, which starts the loads.
    static void launch() {
        eng::beginLaunch(std::chrono::steady_clock::now());
        eng::BackendConfig config;
        config.headless = true;
        config.width = 32;
        config.height = 32;
        const std::unique_ptr<eng::Backend> backend = eng::openBackend(config);
        // A fatal assertion only returns from this helper, but GoogleTest skips the test body
        // after a fatal failure in SetUp.
        ASSERT_NE(backend, nullptr);
        // The backend is a local, so it is already gone when the test body runs.
        backend->device().present();
    }

    // A member, so it is built before SetUp and also catches lines logged during the launch.
    testing_support::CapturedLog _log;
};

TEST_P(MissingMediaLibrariesTest, TheTablesSayWhichLibraryIsMissing) {
    std::string error;
    EXPECT_EQ(eng::mixerFunctions(error), nullptr);
    EXPECT_NE(error.find(kMixer), std::string::npos) << error;
    // Emptied so that the next check sees only what the second call wrote.
    error.clear();
    EXPECT_EQ(eng::ttfFunctions(error), nullptr);
    EXPECT_NE(error.find(kTtf), std::string::npos) << error;
}

TEST_P(MissingMediaLibrariesTest, SoundPlaysSilently) {
    const std::string folder = testing_support::HeadlessEngine::scratchFolder("media_libraries_missing");
    // Four bytes make the file exist without being a playable sound. The temporary stream closes
    // at the end of the statement, so the content is on disk before the audio looks for it.
    std::ofstream(folder + "blip.wav") << "RIFF";
    eng::Files::getInstance()->setResourceRoot(folder);
    eng::Audio* audio = eng::Audio::getInstance();
    audio->setDeviceOpener(eng::audioDeviceOpener({.headless = true}));
    audio->setDevice(nullptr);

    audio->preloadEffect("blip.wav");
    // Zero is the handle for an effect that did not start.
    EXPECT_EQ(audio->playEffect("blip.wav"), 0u);
    audio->playBackgroundMusic("blip.wav");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    const std::vector<std::string> lines = _log.startingWith("AUDIO:");
    // Preloading, the effect and the music all go without a device, yet together they may leave
    // only one line.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // line begins with this text.
    EXPECT_EQ(lines[0].rfind("AUDIO: no sound device (SDL_mixer cannot be loaded: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(kMixer), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("playing silently"), std::string::npos) << lines[0];
}

TEST_P(MissingMediaLibrariesTest, TextsStayEmpty) {
    eng::TextStyle style;
    style.fontSize = 20.0f;
    EXPECT_TRUE(eng::rasterizeText("Slash", style).empty());
    // This font file does not exist either, but the one line expected below is about the library,
    // and the second text must not add another.
    style.fontFile = "/nonexistent/glyphfury.ttf";
    EXPECT_TRUE(eng::rasterizeText("Slash again", style).empty());

    const std::vector<std::string> lines = _log.startingWith("TEXT:");
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(lines[0].rfind("TEXT: cannot draw texts, SDL_ttf cannot be loaded: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(kTtf), std::string::npos) << lines[0];
}

// Both ways of loading run through each test; false becomes "AtFirstUse" and true
// "AfterTheFirstFrame" in the test names.
INSTANTIATE_TEST_SUITE_P(LoadedAhead, MissingMediaLibrariesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "AfterTheFirstFrame" : "AtFirstUse";
                         });

} // namespace
