// The saved state survives the program being killed at any moment: a writer
// program flushes generation after generation and is killed with SIGKILL at random
// moments, on start-up, while it rolls back a half-written transaction, or in the
// middle of a flush. After each kill the store opens cleanly and holds one whole
// generation, the last one flushed or the one being flushed, never a mix, never
// less than before.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "tests/support/headless_engine.h"
#include "tests/whole/child_process.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kKills = 240;
constexpr int kKeys = 8;
// A kill in five comes before the writer has opened the store: on start-up, or
// while the store rolls back what the previous kill left half-written.
constexpr int kEarlyKillOneIn = 5;
constexpr auto kLongestEarlyKill = 3ms;
// The others come after up to three finished flushes (whatever the writer's speed,
// sanitizers included) and a delay that lands anywhere in the next ones.
constexpr int kMostFlushesBeforeKill = 3;
constexpr auto kLongestKill = 4ms;
constexpr auto kStartTimeout = 10s;

struct Found {
    bool present = false;
    long long generation = 0;
};

// Reads every key through the store the game uses; fails the test on a mix.
Found readGeneration(const std::string& database, std::vector<std::string>& storeLines) {
    eng::Log::setSink([&](const std::string& line) {
        if (line.rfind("STORE:", 0) == 0) storeLines.push_back(line);
    });
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->open(database);
    Found found;
    found.present = store->hasKey("key0");
    found.generation = store->getIntegerForKey("key0", 0);
    for (int key = 1; key < kKeys; ++key) {
        const std::string name = "key" + std::to_string(key);
        EXPECT_EQ(store->hasKey(name), found.present) << name;
        EXPECT_EQ(store->getIntegerForKey(name, 0), found.generation) << name;
    }
    store->close();
    eng::Log::setSink(nullptr);
    return found;
}

TEST(StoreCrashSafety, EveryKillLeavesOneWholeGenerationThatNeverGoesBack) {
    const std::string folder = testing_support::HeadlessEngine::scratchFolder("store_crash");
    const std::string database = folder + "/settings.sqlite";
    const std::string writerErrors = folder + "/writer.err";
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> earlyKill(0, kEarlyKillOneIn - 1);
    std::uniform_int_distribution<long> earlyDelay(0, std::chrono::microseconds(kLongestEarlyKill).count());
    std::uniform_int_distribution<int> flushes(0, kMostFlushesBeforeKill);
    std::uniform_int_distribution<long> delay(0, std::chrono::microseconds(kLongestKill).count());
    eng::Log::setQuiet(true);

    long long stored = 0; // the generation the store held after the last kill
    int killsMidRun = 0;  // kills that came after at least one finished flush
    std::vector<std::string> storeLines;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        long long confirmed = stored; // the store holds at least this much
        {
            whole::ChildProcess writer(STORE_WRITER, {database, std::to_string(kKeys)}, writerErrors);
            bool started = false; // its first line, where it started from, has been read
            if (earlyKill(random) == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(earlyDelay(random)));
            } else {
                const auto opened = writer.readLine(kStartTimeout);
                ASSERT_TRUE(opened) << "the writer did not start: " << whole::readFile(writerErrors);
                EXPECT_EQ(std::stoll(*opened), stored) << "the writer found another generation than we did";
                started = true;
                for (int flush = flushes(random); flush > 0; --flush) {
                    const auto line = writer.readLine(kStartTimeout);
                    ASSERT_TRUE(line) << "the writer stopped saving: " << whole::readFile(writerErrors);
                    confirmed = std::stoll(*line);
                }
                std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            }
            writer.kill(SIGKILL);
            const int status = writer.wait();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the writer stopped by itself: " << whole::readFile(writerErrors);
            bool flushed = confirmed > stored;
            for (const std::string& line : whole::linesWith(writer.readRest(), "")) {
                if (!started) {
                    EXPECT_EQ(std::stoll(line), stored) << "the writer found another generation than we did";
                    started = true;
                    continue;
                }
                confirmed = std::stoll(line);
                flushed = true;
            }
            if (flushed) ++killsMidRun;
        }
        const Found found = readGeneration(database, storeLines);
        EXPECT_EQ(found.present, found.generation > 0);
        EXPECT_GE(found.generation, confirmed) << "a finished flush was lost";
        EXPECT_LE(found.generation, confirmed + 1) << "the store holds a generation nobody wrote";
        EXPECT_GE(found.generation, stored) << "the generation went back";
        stored = found.generation;
    }
    eng::Log::setQuiet(false);

    EXPECT_TRUE(storeLines.empty()) << storeLines.front();
    EXPECT_TRUE(whole::linesWith(whole::readFile(writerErrors), "STORE:").empty())
        << whole::readFile(writerErrors);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos)
            << "the store was set aside: " << entry.path();
    }
    RecordProperty("kills_after_a_flush", killsMidRun);
    RecordProperty("last_generation", std::to_string(stored));
    // Most kills must land while the writer is saving, or the test proves little.
    EXPECT_GT(killsMidRun, kKills / 2);
    EXPECT_GT(stored, kKills / 2);
}

} // namespace
