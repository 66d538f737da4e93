// The desktop program: reads the command line, sets up the data folder (settings,
// log), the resource root, the window and the desktop stand-ins for the host
// services, then runs the game.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/content_folder.h"
#include "app/data_folder_lock.h"
#include "app/demo_player.h"
#include "app/game_application.h"
#include "app/launch_options.h"
#include "app/memory_report.h"
#include "engine/app/input_script.h"
#include "engine/audio/audio.h"
#include "engine/backend/backend.h"
#include "engine/base/log.h"
#include "engine/base/short_quote.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/files/files.h"
#include "engine/store/settings_store.h"
#include "engine/time/scheduler.h"
#include "host/desktop/ad_service.h"
#include "host/desktop/config_file.h"
#include "host/desktop/desktop_activity.h"
#include "host/desktop/social_service.h"
#include "platform/activity.h"
#include "platform/ad_service.h"
#include "platform/app_config.h"
#include "platform/social_service.h"

namespace fs = std::filesystem;
using com::zelbo::glyphfury::GameApplication;

namespace {
// Room a window may take on a typical desktop, panels and title bar left free.
constexpr float kDesktopWidth = 1800.0f;
constexpr float kDesktopHeight = 960.0f;

// The initial values stand for flags that were not given: CLI11 writes a field only when its
// option appears. Most users of these fields test for empty or zero, but seed cannot be tested
// that way because 0 is a valid seed, so main() asks cli.count() instead.
struct CommandLine {
    std::string size = "640x1136";
    bool fullscreen = false;
    std::string language;
    std::string dataDir;
    bool headless = false;
    // The option accepts 1 and up, so 0 here can only mean that --frames was absent.
    unsigned long long frames = 0;
    std::string screenshot;
    long seed = 0;
    std::string resources;
    bool demo = false;
    bool reportMemory = false;
    bool fixedStep = false;
    unsigned long long screenshotFrame = 0;
    std::string script;
    std::string record;
};

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/me the
// result is /home/me/.local/share/glyphfury; without HOME either, the same path hangs below the
// current folder.
fs::path defaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return fs::path(dataHome) / "glyphfury";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "glyphfury";
}

// An installed program finds its content in <prefix>/share; one in a build tree, beside itself.
fs::path defaultResources(const char* argv0) {
    // The error_code overloads keep a failed lookup from throwing, so each failure falls through
    // to the next guess.
    std::error_code error;
    // The kernel's link names the running binary even when it was found through PATH and argv[0]
    // is a bare name; argv[0] only serves where the link cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) exe = fs::absolute(argv0, error);
    // The first parent_path() drops the program's name, the second its folder: /usr/bin/glyphfury
    // gives /usr/share/glyphfury/resources.
    const fs::path installed = exe.parent_path().parent_path() / "share" / "glyphfury" / "resources";
    if (fs::is_directory(installed, error)) return installed;
    return exe.parent_path() / "resources";
}

// The device frame shrunk (never grown) to fit the desktop.
eng::BackendConfig windowConfig(const CommandLine& line, int width, int height) {
    eng::BackendConfig config;
    config.headless = line.headless;
    config.fullscreen = line.fullscreen && !line.headless;
    float scale = 1.0f;
    if (!line.headless) {
        // One factor for both sides keeps the device's proportions. For 640x1136 the candidates
        // are 1, 2.81 and 0.845, so the height decides and the window comes out 540 wide and about
        // 960 high. A headless run skips this and keeps the full device size.
        scale = std::min({1.0f, kDesktopWidth / static_cast<float>(width), kDesktopHeight / static_cast<float>(height)});
    }
    // The cast truncates, so the lower bound of 1 rules out a side of zero.
    config.width = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    config.height = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
    return config;
}
} // namespace

// Returns 2 for a refused size, a script that does not load or a folder without content, 1 when
// the data folder cannot be made or is taken, CLI11's own code when parsing ends the program, and
// otherwise the status of the run.
int main(int argc, char** argv) {
    // Read before anything else, so that the moment handed to beginLaunch() also covers the
    // parsing of the command line.
    const auto mainBegan = std::chrono::steady_clock::now();
#ifdef __GLIBC__
    // Whole-screen pictures come and go with the screens; outside the heap their memory
    // goes back to the system when a screen goes, instead of raising the heap for good.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // Must outlive both the parser, which keeps references to its fields, and the run, where its
    // address is the key of a scheduled callback.
    CommandLine line;
    CLI::App cli("Glyph Fury: slash the enemies by drawing their symbols.", "glyphfury");
    cli.set_version_flag("--version", std::string("glyphfury ") + GLYPHFURY_VERSION);
    cli.add_option("--size", line.size, "Emulated device screen in pixels, WxH (default 640x1136)");
    cli.add_flag("--fullscreen", line.fullscreen, "Fill the screen");
    cli.add_option("--lang", line.language, "Language code of the texts, two lower-case letters (default: locale)")
        ->check([](const std::string& code) {
            // The size is tested first, so both characters exist. The casts matter because
            // islower() is undefined for a negative char, which a byte above 127 can be.
            const bool ok = code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
                            std::islower(static_cast<unsigned char>(code[1]));
            // For a CLI11 check an empty string means accepted; any other text becomes the error
            // message.
            return ok ? std::string() : std::string("expected two lower-case letters");
        });
    cli.add_option("--data-dir", line.dataDir, "Folder of the settings and the log (default $XDG_DATA_HOME/glyphfury)");
    cli.add_flag("--headless", line.headless, "No window, no sound device; fixed frame steps");
    cli.add_option("--frames", line.frames, "Stop after this many frames")->check(CLI::Range(1ULL, 1000000000ULL));
    cli.add_option("--screenshot", line.screenshot, "Save the last frame as a PNG");
    cli.add_option("--seed", line.seed, "Seed of the random generator (default: the time)");
    cli.add_option(
        "--resources", line.resources,
        "Folder of the baked content (default: ../share/glyphfury/resources, else beside the program)");
    cli.add_flag("--demo", line.demo, "A built-in player plays the game, over and over (attract mode)");
    cli.add_flag("--report-memory", line.reportMemory, "Log the memory in use once per minute of game time");
    cli.add_flag("--fixed-step", line.fixedStep, "Advance every frame by 1/60 s, as fast as possible, in a window too");
    cli.add_option("--screenshot-frame", line.screenshotFrame, "With --screenshot: save frame N (from 0), not the last")
        ->check(CLI::PositiveNumber);
    cli.add_option("--script", line.script, "Replay the touches and keys recorded in this file");
    cli.add_option("--record", line.record, "Record the touches and keys of this run into this file");
    // A refused value is cut short: one bad flag stays one short line.
    cli.failure_message([](const CLI::App* app, const CLI::Error& error) {
        const std::string what = error.what();
        // Messages of up to twice the quoting limit take CLI11's usual form; longer ones are cut
        // there and end with the full length in bytes.
        if (what.size() <= eng::kQuotedPrefix * 2) return CLI::FailureMessage::simple(app, error);
        return what.substr(0, eng::kQuotedPrefix * 2) + "... (" + std::to_string(what.size()) +
               " bytes)\nRun with --help for more information.\n";
    });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version also arrive here as exceptions; exit() prints their text and
        // returns 0 for them, and an error code for real mistakes.
        return cli.exit(error);
    }
    eng::beginLaunch(mainBegan);

    using com::zelbo::glyphfury::DeviceScreen;
    // Checked before the data folder is touched, so a mistyped size leaves nothing behind on disk.
    const std::optional<DeviceScreen> screen = com::zelbo::glyphfury::parseDeviceScreen(line.size);
    if (!screen) {
        std::fprintf(
            stderr, "--size: expected WxH with sides from 1 to %d, neither over %d times the other, got %s\n",
            DeviceScreen::kLargestSide, DeviceScreen::kLongestAspect, eng::shortQuote(line.size).c_str());
        return 2;
    }
    const int width = screen->width, height = screen->height;

    std::error_code error;
    const fs::path dataFolder = line.dataDir.empty() ? defaultDataFolder() : fs::path(line.dataDir);
    fs::create_directories(dataFolder, error);
    // The error is tested, not the return value, which is also false when the folder already
    // exists.
    if (error) {
        std::fprintf(stderr, "cannot create the data folder %s: %s\n", dataFolder.c_str(), error.message().c_str());
        return 1;
    }
    // Taken before the log and the settings are opened, so a second copy touches neither. It has
    // to stay a named local of main(): its destructor gives the lock up, and that must come after
    // the store is closed.
    const com::zelbo::glyphfury::DataFolderLock lock(dataFolder.string());
    // Only Taken ends the program; with Unlockable the game still runs.
    if (lock.state() == com::zelbo::glyphfury::DataFolderLock::State::Taken) {
        std::fprintf(stderr,
                     "another copy of Glyph Fury is running on the data folder %s; one copy per folder\n",
                     dataFolder.c_str());
        return 1;
    }
    eng::Files* files = eng::Files::getInstance();
    files->setWritablePath(dataFolder.string());
    eng::Log::setFile((dataFolder / "glyphfury.log").string());
    std::optional<eng::InputScript> script;
    if (!line.script.empty()) {
        // Loaded ahead of the content check and the window setup, so a bad script ends the launch
        // early; the log is already set by then.
        script = eng::InputScript::load(line.script);
        if (!script) {
            eng::Log::setFile("");
            return 2;
        }
    }
    // Absolute, so that nothing depends on the folder the program was started from.
    const std::string resources =
        fs::absolute(line.resources.empty() ? defaultResources(argv[0]) : fs::path(line.resources)).string();
    if (!com::zelbo::glyphfury::holdsGameContent(resources)) {
        eng::log("RESOURCES: no game content in %s: build it with \"cmake --build build\" and pass "
                 "--resources build/resources",
                 resources.c_str());
        eng::Log::setFile("");
        return 2;
    }
    // Opened only once the script and the content are accepted, so the early returns above have no
    // store to close.
    eng::SettingsStore::getInstance()->open((dataFolder / "settings.sqlite").string());
    files->setResourceRoot(resources);

    // The desktop's host services behind the game's contracts.
    platform::AppConfig::setCurrent(host::loadAppConfig());
    platform::Activity::setMethods(host::DesktopActivity::create()->methods());
    platform::AdService::setCurrent(host::DesktopAdService::getInstance());
    platform::SocialService::setCurrent(host::DesktopSocialService::getInstance());

    // The drawing backend and the sound device of this platform.
    eng::View::setDefaultConfig(windowConfig(line, width, height));
    // Hands over the function itself rather than a window opened here.
    eng::View::setBackendOpener(eng::openBackend);
    eng::Audio::getInstance()->setDeviceOpener(eng::audioDeviceOpener({.headless = line.headless}));
    // This is the full device size, not the shrunken window: a 640x1136 screen stays 640x1136 here
    // even when its window is 540 wide.
    com::zelbo::glyphfury::launchOptions().frameSize =
        eng::Size(static_cast<float>(width), static_cast<float>(height));
    // Without the flag the optional stays unset, which selects the time as seed; testing line.seed
    // for zero would lose an explicit --seed 0.
    if (cli.count("--seed")) com::zelbo::glyphfury::launchOptions().seed = line.seed;

    eng::Application::RunOptions run;
    // Headless implies fixed steps, whether or not --fixed-step was given.
    run.fixedStep = line.headless || line.fixedStep;
    run.maxFrames = line.frames;
    const std::string screenshot = line.screenshot.empty() ? "" : fs::absolute(line.screenshot, error).string();
    // The two ways of capturing exclude each other: with a frame number the run gets no path, and
    // the callback below takes the picture.
    if (!line.screenshotFrame) run.screenshotPath = screenshot;

    // Declared outside the block because the application must be destroyed before the settings
    // store closes: its destructor saves the game state once more.
    int status = 0;
    {
        GameApplication application;
        if (!line.language.empty()) application.setLanguageOverride(line.language);
        if (script) application.playScript(*script);
        if (!line.record.empty()) application.recordTo(fs::absolute(line.record, error).string());
        // The demo's hand has a generator of its own, seeded from the game's seed when one is given.
        com::zelbo::glyphfury::DemoPlayer demo(cli.count("--seed") ? static_cast<std::uint32_t>(line.seed) ^ 0x5eedu
                                                                   : std::random_device()());
        // The player is built in every run but acts only after start(). Being declared after the
        // application, it is also destroyed before it.
        if (line.demo) demo.start();
        com::zelbo::glyphfury::MemoryReport memory;
        if (line.reportMemory) memory.start();
        eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
        if (line.screenshotFrame && !screenshot.empty()) {
            // Runs inside the frame, before it is drawn: the capture takes this very frame.
            scheduler->scheduleUpdate(
                &line,
                [&application, &line, &screenshot](float) {
                    // The callback runs every frame and lets just the one with the requested index
                    // through.
                    if (application.getFrameIndex() != line.screenshotFrame) return;
                    eng::Director::getInstance()->captureScreen(screenshot, [](bool ok, const std::string& path) {
                        eng::log(ok ? "screenshot saved to %s" : "screenshot to %s failed", path.c_str());
                    });
                },
                false);
        }
        status = application.run(run);
        // Removed before the block ends, since the callback holds a reference to the application,
        // which dies there.
        scheduler->unscheduleUpdate(&line);
    }
    eng::SettingsStore::getInstance()->close();
    // Comes after the store is closed, so that a message logged during the closing still has its
    // file.
    eng::Log::setFile("");
    return status;
}
