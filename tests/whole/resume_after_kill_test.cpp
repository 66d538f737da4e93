// An interrupted run outlives the program: a run played and paused on the recorded
// input is killed with SIGKILL at whatever moment its saved run is first found on
// disk; the next launch resumes it from the menu, and what the program keeps when
// it then quits is the very run that was saved before the kill.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/director/director.h"
#include "engine/store/document_file.h"
#include "engine/store/settings_store.h"
#include "game/saved_run.h"
#include "screens/menu_scene.h"
#include "tests/support/game_world.h"
#include "tests/whole/child_process.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using com::zelbo::glyphfury::MenuScene;
using com::zelbo::glyphfury::SavedRun;

// Frames of 1/60 s: the splash hands over after 3.5 s and slides for 0.5 s.
constexpr int kMenuUp = 330;
// The slide into the run, then four seconds of play: enemies are out, none has arrived.
constexpr int kPauseAt = kMenuUp + 30 + 240;

struct Places {
    eng::Vec2 play;
    eng::Vec2 resume;
};

eng::Vec2 centreOf(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

Places measurePlaces() {
    Places places;
    testing_support::GameWorld world({640, 1136}, 1, "resume_places");
    world.show(MenuScene::createScene());
    eng::Node* root = world.layer<MenuScene>()->getRootNode();
    places.play = centreOf(root->getChildByName("btnPlay"));
    places.resume = centreOf(root->getChildByName("btnResume"));
    eng::Director::getInstance()->reset();
    return places;
}

std::string tap(int frame, eng::Vec2 at) {
    std::ostringstream text;
    text << frame << " down 1 " << at.x << ' ' << at.y << '\n'
         << frame + 6 << " up 1 " << at.x << ' ' << at.y << '\n';
    return text.str();
}

std::optional<SavedRun> readRun(const std::string& path) {
    const std::optional<std::string> text = eng::DocumentFile::read(path);
    std::string problem;
    return text ? SavedRun::decode(*text, problem) : std::nullopt;
}

TEST(ResumeAfterKill, ARunKilledMidPlayComesBackFromTheMenuAsItWasSaved) {
    const Places places = measurePlaces();
    const std::string folder = testing_support::HeadlessEngine::scratchFolder("resume_after_kill");
    const std::string data = folder + "data/";
    const std::string savedRun = data + "savedrun.json";
    fs::create_directories(data);
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->open(data + "settings.sqlite");
    store->setIntegerForKey("kShowTutorial", 1);
    store->close();
    auto script = [&folder](const std::string& name, const std::string& text) {
        const std::string path = folder + name;
        std::ofstream(path) << text;
        return path;
    };
    auto arguments = [&data](const std::string& scriptFile, const char* frames) {
        return std::vector<std::string>{"--headless",  "--seed",       "3",        "--data-dir", data,
                                        "--resources", TEST_RESOURCES, "--script", scriptFile,   "--frames",
                                        frames};
    };

    // Played, then paused: the program goes on running, as a phone's would until it is killed.
    const std::string play =
        script("play.script", tap(kMenuUp, places.play) + std::to_string(kPauseAt) + " key back\n");
    std::optional<SavedRun> seen;
    {
        whole::ChildProcess game(GAME_PROGRAM, arguments(play, "1000000"), folder + "first.err");
        const auto deadline = std::chrono::steady_clock::now() + 2min;
        while (!(seen = readRun(savedRun)) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        game.kill(SIGKILL);
        const int status = game.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended before it was killed:\n"
            << whole::readFile(folder + "first.err");
    }
    ASSERT_TRUE(seen) << "no saved run appeared:\n" << whole::readFile(folder + "first.err");
    const std::optional<SavedRun> saved = readRun(savedRun);
    ASSERT_TRUE(saved) << "the kill left a saved run that does not read";
    EXPECT_FALSE(saved->enemies.empty());
    EXPECT_GT(saved->spawnCount, 0);

    const auto killedAt = fs::last_write_time(savedRun);

    // Resumed from the menu (which takes the saved run out); the run waits paused until
    // the program quits, which saves it anew.
    const std::string resume =
        script("resume.script", tap(kMenuUp, places.resume) + std::to_string(kMenuUp + 90) + " end\n");
    const whole::Finished second = whole::run(GAME_PROGRAM, arguments(resume, "100000"));
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_TRUE(whole::linesWith(second.errors, "RUN:").empty()) << second.errors;
    const std::optional<SavedRun> kept = readRun(savedRun);
    ASSERT_TRUE(kept) << "quitting a resumed run keeps it:\n" << second.errors;
    EXPECT_NE(fs::last_write_time(savedRun), killedAt) << "the run was not resumed and saved again";
    EXPECT_EQ(*kept, *saved) << "the resumed run is the one saved before the kill";
    EXPECT_EQ(whole::linesWith(whole::readFile(data + "glyphfury.log"), "RUN:").size(), 0u);
}

} // namespace
