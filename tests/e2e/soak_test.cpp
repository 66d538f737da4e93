// Half an hour of game time played by the demo player, stepped as fast as the
// machine goes: menu, runs, game overs and back, over and over. The program must
// end cleanly with no sanitizer report and no leak, keep its memory flat and
// actually play.
//
// Flat: the peak of the last minutes within 5 % of the peak of the early ones
// (from the second minute on), five minutes each. A single minute's peak says
// more about luck than about growth: it is reached while two screens are alive
// during a change, and whether a minute holds a change, and whether the two
// screens share their background picture (one picture is 7 % of the whole), is
// chance. Flatness is judged in the plain build (see kJudgesGrowth); under the
// sanitizers the freed-memory quarantine is kept small all the same, so that the
// logged resident size shows the program's memory rather than the quarantine's.
//
// The screen is a tiny phone-shaped one: every frame is still drawn, under the
// sanitizers too, but software rendering of a full phone screen would take most
// of the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/program_run.h"
#include "tests/support/headless_engine.h"

namespace {

constexpr int kMinutes = 30;
constexpr int kWindow = 5;
// A few seconds past the last report, so that minute 30 is logged.
constexpr unsigned long long kFrames = kMinutes * 60ULL * 60ULL + 300ULL;

// The address sanitizer's allocator keeps freed blocks in caches of its own that drift upward
// over half an hour (142 to 152 MB resident, peaks 147 to 169 MB, while the plain build stays
// at 46.6 MB throughout): there, leaks are its leak checker's to find, growth the plain build's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kJudgesGrowth = false;
#else
constexpr bool kJudgesGrowth = true;
#endif

struct MinuteReport {
    int minute = 0;
    long rss = 0;
    long peak = 0;
};

std::vector<MinuteReport> memoryReports(const std::string& log) {
    std::vector<MinuteReport> reports;
    for (const std::string& line : e2e::linesStartingWith(log, "MEMORY: minute ")) {
        MinuteReport report;
        if (std::sscanf(line.c_str(), "MEMORY: minute %d VmRSS %ld kB VmHWM %ld kB", &report.minute,
                        &report.rss, &report.peak) == 3) {
            reports.push_back(report);
        }
    }
    return reports;
}

long highestPeak(const std::vector<MinuteReport>& reports, int firstMinute, int lastMinute) {
    long highest = 0;
    for (const MinuteReport& report : reports) {
        if (report.minute >= firstMinute && report.minute <= lastMinute)
            highest = std::max(highest, report.peak);
    }
    return highest;
}

TEST(Soak, TheDemoPlaysHalfAnHourOfGameTime) {
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string asan = std::string(options ? options : "") +
                             ":quarantine_size_mb=16:allocator_release_to_os_interval_ms=500";
    ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
    const std::string data = testing_support::HeadlessEngine::scratchFolder("soak");
    const e2e::ProgramRun run = e2e::runProgram(
        GAME_PROGRAM,
        {"--headless", "--size", "160x284", "--demo", "--report-memory", "--seed", "20240611", "--frames",
         std::to_string(kFrames), "--data-dir", data, "--resources", GAME_RESOURCES},
        data + "output.txt");
    const std::vector<std::string> reports = e2e::sanitizerReports(run.output);
    EXPECT_TRUE(reports.empty()) << reports.size() << " sanitizer reports, the first: " << reports.front();
    ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);

    const std::string log = e2e::readFile(data + "glyphfury.log");
    const std::vector<MinuteReport> memory = memoryReports(log);
    ASSERT_EQ(memory.size(), static_cast<std::size_t>(kMinutes)) << "one memory line per minute of game time";
    for (const MinuteReport& report : memory) {
        std::printf("minute %2d: VmRSS %6ld kB, peak %6ld kB\n", report.minute, report.rss, report.peak);
    }
    const long early = highestPeak(memory, 2, 1 + kWindow);
    const long late = highestPeak(memory, kMinutes - kWindow + 1, kMinutes);
    std::printf("peak of minutes 2 to %d: %ld kB; of minutes %d to %d: %ld kB\n", 1 + kWindow, early,
                kMinutes - kWindow + 1, kMinutes, late);
    if (kJudgesGrowth) {
        EXPECT_LE(late, early + early / 20) << "the peak grew from " << early << " kB to " << late << " kB";
    }

    // It played: many runs, each ended by the game, some went far, and some ended at home.
    const std::vector<std::string> runs = e2e::linesStartingWith(log, "DEMO: run ");
    int best = 0;
    for (const std::string& line : runs) {
        int number = 0, score = 0;
        if (std::sscanf(line.c_str(), "DEMO: run %d over at %d points", &number, &score) == 2) {
            best = std::max(best, score);
        }
    }
    std::printf("%zu runs, the best at %d points\n", runs.size(), best);
    EXPECT_GE(runs.size(), 10u);
    EXPECT_GE(best, 30);
    // The menu shows its banner each time it comes up: at launch and after every way home.
    EXPECT_GE(e2e::linesStartingWith(log, "HOST: showAd").size(), 2u) << "the demo never went home";
}

} // namespace
