// One copy of the game per data folder. Mended: two copies in one folder each saved
// over the other (a best score of 108 went back to 82). A second copy now says so in
// one line and stops; a copy that was killed leaves the folder free.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/headless_engine.h"
#include "tests/whole/child_process.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SecondCopy : public testing::Test {
protected:
    void SetUp() override { folder = testing_support::HeadlessEngine::scratchFolder("second_copy"); }
    void TearDown() override { fs::remove_all(folder); }

    static std::vector<std::string> flags(const fs::path& data, const char* frames) {
        return {"--headless", "--seed",      "1",           "--frames",    frames,
                "--data-dir", data.string(), "--resources", TEST_RESOURCES};
    }

    fs::path folder;
};

TEST_F(SecondCopy, StopsWithOneLineWhileTheFirstRunsAndStartsOnceItIsGone) {
    const fs::path data = folder / "data";
    whole::ChildProcess first(GAME_PROGRAM, flags(data, "1000000000"), (folder / "first.err").string());
    // The first copy opens its log only once it holds the folder.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!(fs::exists(data / "glyphfury.log") && fs::file_size(data / "glyphfury.log") > 0)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline)
            << whole::readFile((folder / "first.err").string());
        std::this_thread::sleep_for(20ms);
    }

    // The same folder, however it is spelled.
    for (const fs::path& spelling : {data, data / "." / ""}) {
        SCOPED_TRACE(spelling);
        const whole::Finished second = whole::run(GAME_PROGRAM, flags(spelling, "60"), 60s);
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_EQ(second.errors, "another copy of Glyph Fury is running on the data folder " +
                                     spelling.string() + "; one copy per folder\n");
    }
    const whole::Finished elsewhere = whole::run(GAME_PROGRAM, flags(folder / "other", "60"), 60s);
    EXPECT_EQ(elsewhere.exitCode, 0) << "another folder is another player\n" << elsewhere.errors;

    first.kill(SIGKILL);
    const int status = first.wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the first copy stopped by itself";
    const whole::Finished after = whole::run(GAME_PROGRAM, flags(data, "60"), 60s);
    EXPECT_EQ(after.exitCode, 0) << "the killed copy left the folder locked\n" << after.errors;
}

} // namespace
