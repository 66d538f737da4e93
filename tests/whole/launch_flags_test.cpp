// The game program's recorded-input flags: --script replays a file, --record
// writes one, and a script that cannot be used stops the program before it
// starts anything, with one line saying why and exit code 2.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/input_script.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "tests/support/headless_engine.h"
#include "tests/whole/child_process.h"

namespace {
namespace fs = std::filesystem;

// Each test gets its own scratch folder. The data folder is only named here, not created, so a
// test can tell from its files how far the program got.
class LaunchFlags : public testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::HeadlessEngine::scratchFolder("launch_flags");
        data = folder / "data";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path write(const std::string& name, const std::string& text) const {
        const fs::path path = folder / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a program is started on it. An older file of the same name is overwritten.
        std::ofstream(path) << text;
        return path;
    }

    // The fixed flags come first and the caller's follow. A test that needs another resource
    // folder calls whole::run itself, since this one already passes --resources.
    whole::Finished runGame(std::vector<std::string> flags,
                            std::chrono::milliseconds timeout = std::chrono::minutes(5)) const {
        std::vector<std::string> arguments = {"--headless",  "--seed",      "1",           "--data-dir",
                                              data.string(), "--resources", TEST_RESOURCES};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        return whole::run(GAME_PROGRAM, arguments, timeout);
    }

    fs::path folder;
    fs::path data;
};

struct BadScript {
    const char* name;
    const char* text; // null: no such file
    // The complete line where the row has a text. The rows without one hold only its beginning,
    // because the path is known only at run time: "SCRIPT: cannot read " is followed by the path
    // of none.script.
    const char* line;
    bool folder = false; // the script's path is a folder
};

const BadScript kBadScripts[] = {
    {"UnknownKind", "0 down 1 100 200\n4 jump 1 100 200\n",
     "SCRIPT: line 2: cannot read \"4 jump 1 100 200\""},
    {"FramesOutOfOrder", "9 down 1 100 200\n3 up 1 100 200\n",
     "SCRIPT: line 2: frame 3 comes before frame 9"},
    {"UnknownKey", "0 key escape\n", "SCRIPT: line 1: cannot read \"0 key escape\""},
    {"NoFrameNumber", "down 1 100 200\n", "SCRIPT: line 1: expected a frame number"},
    {"MissingFile", nullptr, "SCRIPT: cannot read "},
    {"NegativeFrame", "-5 down 1 100 200\n", "SCRIPT: line 1: frames count from 0, got \"-5\""},
    {"Folder", nullptr, "SCRIPT: ", true},
};

TEST_F(LaunchFlags, ABadScriptIsOneLineAndExitCodeTwo) {
    for (const BadScript& bad : kBadScripts) {
        SCOPED_TRACE(bad.name);
        // Without this the log could still hold the line of the round before, and the count of one
        // below would mean nothing.
        fs::remove_all(data);
        fs::path script = bad.text ? write("bad.script", bad.text) : folder / "none.script";
        // The assignment inside the call points the script at the folder being created, replacing
        // none.script.
        if (bad.folder) fs::create_directories(script = folder / "scripts");
        const whole::Finished finished = runGame({"--frames", "100", "--script", script.string()});
        EXPECT_EQ(finished.exitCode, 2);
        const std::string line = bad.folder ? bad.line + script.string() + " is not a file"
                                 : bad.text ? std::string(bad.line)
                                            : bad.line + script.string();
        // Comparing the whole list checks the wording and also that there is no second such line.
        EXPECT_EQ(whole::linesWith(finished.errors, "SCRIPT:"), std::vector<std::string>{line})
            << finished.errors;
        EXPECT_EQ(whole::linesWith(whole::readFile((data / "glyphfury.log").string()), "SCRIPT:").size(), 1u);
        // The settings database serves as the sign of a start: the log may exist by now, but the
        // store must not have been opened.
        EXPECT_FALSE(fs::exists(data / "settings.sqlite")) << "the game started all the same";
    }
}

// Mended: "--size 16384x1" was accepted, and 60 frames took 94 s.
TEST_F(LaunchFlags, AScreenNoDeviceHasIsOneLineAndExitCodeTwo) {
    const std::string expected =
        "--size: expected WxH with sides from 1 to 8192, neither over 4 times the other, got ";
    // 8193x8193 is one over the longest side with an allowed shape; 100x401 has allowed sides, but
    // 4 times 100 is 400, one short of 401. 16384x1 breaks both rules, 0x0 falls below 1, and
    // "big" is no size at all.
    for (const std::string size : {"16384x1", "8193x8193", "100x401", "0x0", "big"}) {
        SCOPED_TRACE(size);
        const whole::Finished finished = runGame({"--size", size, "--frames", "60"}, std::chrono::minutes(1));
        EXPECT_EQ(finished.exitCode, 2);
        EXPECT_EQ(whole::linesWith(finished.errors, "--size:"),
                  std::vector<std::string>{expected + "\"" + size + "\""})
            << finished.errors;
        // The data folder is not cleared between rounds, so a file left by one accepted size makes
        // the later rounds fail as well.
        EXPECT_FALSE(fs::exists(data / "settings.sqlite")) << "the game started all the same";
    }
}

TEST_F(LaunchFlags, AHugeFlagValueIsQuotedShort) {
    // Far too long for any integer type, yet short enough for Linux to pass as a single argument,
    // which may take up to 128 KiB.
    const std::string digits(100000, '9');
    // Both pairs come out as a const char* and a std::string; the braced list needs them to be of
    // one type.
    for (const auto& [flag, value] : {std::pair{"--size", digits + "x1"}, std::pair{"--frames", digits}}) {
        SCOPED_TRACE(flag);
        const whole::Finished finished = runGame({flag, value});
        EXPECT_NE(finished.exitCode, 0);
        EXPECT_LT(finished.errors.size(), 300u) << "the whole value was quoted";
    }
}

// Mended: an empty or wrong folder started a blind game that logged forty lines.
TEST_F(LaunchFlags, AResourceFolderWithoutContentIsOneLineAndExitCodeTwo) {
    const fs::path empty = folder / "empty";
    fs::create_directories(empty);
    const fs::path file = write("resources.txt", "not a folder");
    // An empty folder, a path that does not exist, a plain file, and the source tree's own content
    // folder, which is no substitute for the built resources.
    for (const fs::path& resources : {empty, folder / "none", file, fs::path(SOURCE_DIR) / "content"}) {
        SCOPED_TRACE(resources);
        fs::remove_all(data);
        const whole::Finished finished =
            whole::run(GAME_PROGRAM, {"--headless", "--frames", "60", "--data-dir", data.string(),
                                      "--resources", resources.string()});
        EXPECT_EQ(finished.exitCode, 2);
        const std::string line =
            "RESOURCES: no game content in " + resources.string() +
            ": build it with \"cmake --build build\" and pass --resources build/resources\n";
        // The whole error output is compared, newline included, so any further line fails the
        // test. The log has to hold the very same text.
        EXPECT_EQ(finished.errors, line);
        EXPECT_EQ(whole::readFile((data / "glyphfury.log").string()), line);
        EXPECT_FALSE(fs::exists(data / "settings.sqlite")) << "the game started all the same";
    }
}

// Mended: a 10 MB bad line went whole into the terminal and the log.
TEST_F(LaunchFlags, AHugeBadLineIsQuotedShort) {
    // The first two words are valid, so it is the overlong number that has to be refused. At
    // 10,485,760 digits it must come from a file, as no command line would carry it.
    const fs::path script = write("huge.script", "0 down 1 " + std::string(10 * 1024 * 1024, '7') + "\n");
    const whole::Finished finished = runGame({"--frames", "100", "--script", script.string()});
    EXPECT_EQ(finished.exitCode, 2);
    const std::vector<std::string> lines = whole::linesWith(finished.errors, "SCRIPT:");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), 120u);
    // The bounds on the whole output and on the log catch the long value slipping out through some
    // line that does not start with "SCRIPT:".
    EXPECT_LT(finished.errors.size(), 1000u);
    EXPECT_LT(fs::file_size(data / "glyphfury.log"), 1000u);
}

// An "end" line ends the run in its frame, long before the frame limit (which
// headless would take hours to reach).
TEST_F(LaunchFlags, AScriptPlaysThroughToItsEnd) {
    // The tap at 320, 568 is the exact middle of the 640 by 1136 screen the game has when no
    // --size is given. Frames have to be in rising order, as the bad scripts above show.
    const fs::path script = write("taps.script", "# a tap in the middle, then the back key\n"
                                                 "160 down 1 320 568\n"
                                                 "164 up 1 320 568\n"
                                                 "170 key back\n"
                                                 "200 end\n");
    const whole::Finished finished =
        runGame({"--frames", "1000000000", "--script", script.string()}, std::chrono::minutes(1));
    EXPECT_EQ(finished.exitCode, 0) << "the run did not stop at the script's end\n" << finished.errors;
    // No complaint means that every line was accepted, the "#" comment among them.
    EXPECT_TRUE(whole::linesWith(finished.errors, "SCRIPT:").empty()) << finished.errors;
}

struct Stop {
    const char* name;
    const char* script; // null: no script
    const char* frames;
};

// Mended: a run that a script stopped with "end" saved no screenshot at all.
TEST_F(LaunchFlags, TheScreenshotIsSavedHoweverTheRunStops) {
    // Only the first run can reach its frame limit within the minute allowed; the other two must
    // be stopped by their script. Frame 300 is 5 s in at 60 frames a second, after the splash's
    // 3.5 s and its slide of 0.5 s, so the back key meets the menu.
    const Stop stops[] = {
        {"FrameLimit", nullptr, "200"},
        {"ScriptEnd", "200 end\n", "1000000000"},
        {"BackKeyOnTheMenu", "300 key back\n", "1000000000"},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        fs::remove_all(data);
        const fs::path shot = folder / (std::string(stop.name) + ".png");
        std::vector<std::string> flags = {"--frames", stop.frames, "--screenshot", shot.string()};
        if (stop.script) {
            flags.push_back("--script");
            // Each round with a script reuses the same file name, which is fine because the
            // previous game has finished by then.
            flags.push_back(write("stop.script", stop.script).string());
        }
        const whole::Finished finished = runGame(flags, std::chrono::minutes(1));
        EXPECT_EQ(finished.exitCode, 0) << finished.errors;
        EXPECT_EQ(whole::linesWith(finished.errors, "screenshot saved to " + shot.string()).size(), 1u)
            << finished.errors;
        // This quiets the log of the test process while it reads the picture; the game is a
        // process of its own and has already ended.
        eng::Log::setQuiet(true);
        const eng::Image image = eng::loadImageFile(shot.string());
        eng::Log::setQuiet(false);
        EXPECT_EQ(image.width, 640);
        EXPECT_EQ(image.height, 1136);
    }
}

TEST_F(LaunchFlags, RecordWritesAScriptThatLoads) {
    const fs::path record = folder / "run.script";
    const whole::Finished finished = runGame({"--frames", "30", "--record", record.string()});
    EXPECT_EQ(finished.exitCode, 0) << finished.errors;
    // Fatal, because loading a file that is not there would add nothing to the report.
    ASSERT_TRUE(fs::exists(record));
    eng::Log::setQuiet(true);
    // The game's own loader is the judge, so the recorder and the reader have to agree on the
    // format. What the script contains is not compared with the run.
    EXPECT_TRUE(eng::InputScript::load(record.string()));
    eng::Log::setQuiet(false);
}

TEST_F(LaunchFlags, ARecordingThatCannotBeWrittenIsOneLine) {
    // The parent folder is never created, and that is what makes writing fail.
    const fs::path record = folder / "no-such-folder" / "run.script";
    const whole::Finished finished = runGame({"--frames", "30", "--record", record.string()});
    // Unlike a script that cannot be read, a recording that cannot be written does not stop the
    // game: it plays its 30 frames and exits with 0.
    EXPECT_EQ(finished.exitCode, 0) << finished.errors;
    EXPECT_EQ(whole::linesWith(finished.errors, "SCRIPT:"),
              std::vector<std::string>{"SCRIPT: cannot write " + record.string()});
}

} // namespace
