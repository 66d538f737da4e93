/*
 * Checks that integer and boolean settings kept in an SQLite file survive restarts, crashes,
 * damage and locks held by others. Values change in memory first and reach the file by flush, by
 * close or by a retry on the scheduler, so most checks close the store and open the same path
 * again to see what was really saved. The store is a single shared instance, which the fixture
 * closes before and after each test. Trouble is made from outside the store: raw bytes, direct
 * SQL, child processes that die, and locks. Captured log lines show that a problem is reported
 * once and normal work in silence.
 */
#include "engine/store/settings_store.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/time/scheduler.h"
#include "tests/support/file_bytes.h"
#include "tests/support/headless_engine.h"
#include "tests/support/store_file.h"

namespace {

namespace fs = std::filesystem;
using eng::SettingsStore;

// Replaces the whole file, so whatever was there before is gone. Binary mode keeps the bytes
// exact, which the comparisons with files set aside rely on.
void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fixed seed gives the same bytes on every run, so a failure can be repeated; different seeds
// give files that can be told apart.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

// Runs SQL on a database file of our own making, outside the store.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied before SQLite's buffer is freed, and the database is closed before the
    // assertion, because a failing ASSERT leaves the function at once.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Gives each test its own folder and an empty log, and puts the shared store, log sink and file
// settings back afterwards so that tests do not affect each other.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = testing_support::HeadlessEngine::scratchFolder(
            std::string("settings_store_test/") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        _path = _folder + "settings.sqlite";
        // Closed before the sink is set, so anything logged while an earlier store closes does not
        // count in this test.
        store()->close();
        // The sink holds this fixture's address, so TearDown must remove it before the fixture is
        // destroyed.
        eng::Log::setSink([this](const std::string& line) { _log.push_back(line); });
    }

    void TearDown() override {
        // Must come before close, which may flush: the listener can refer to a local variable of
        // the test body, and that is gone by now.
        store()->setFlushListener(nullptr);
        store()->close();
        eng::Log::setSink(nullptr);
        eng::Files::getInstance()->setWritablePath("");
    }

    static SettingsStore* store() { return SettingsStore::getInstance(); }

    // Files beside the store that hold a damaged one.
    std::vector<std::string> setAside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder)) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 looks only at the start of the name, so this is a prefix test.
            // It also catches a journal moved along with its database.
            if (name.rfind("settings.sqlite.damaged-", 0) == 0) names.push_back(name);
        }
        // A directory is listed in no fixed order. Sorted, a database comes just before its own
        // journal, as its name is the beginning of the journal's.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Counts only the store's own reports, by their prefix; lines from other parts of the engine
    // are ignored.
    std::size_t storeLines() const {
        return static_cast<std::size_t>(std::count_if(
            _log.begin(), _log.end(), [](const std::string& l) { return l.rfind("STORE: ", 0) == 0; }));
    }

    // Runs `body` in a child process that ends without any clean-up, as a crash would.
    static void inCrashingChild(const std::function<void()>& body) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            body();
            // _exit skips destructors and exit handlers, so nothing in the child can flush the
            // store on the way out.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // An exit code of 0 shows that the body ran to its end and did not die earlier for another
        // reason.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // Ends with a slash, since file names are appended to it directly.
    std::string _folder;
    std::string _path;
    std::vector<std::string> _log;
};

TEST_F(SettingsStoreTest, MissingKeysGiveTheirDefaults) {
    store()->open(_path);
    EXPECT_FALSE(store()->hasKey("coins"));
    EXPECT_EQ(store()->getIntegerForKey("coins"), 0);
    EXPECT_EQ(store()->getIntegerForKey("coins", 25), 25);
    EXPECT_FALSE(store()->getBoolForKey("sound"));
    EXPECT_TRUE(store()->getBoolForKey("sound", true));
    // A missing key is an ordinary answer, not an error, so nothing is logged.
    EXPECT_TRUE(_log.empty());
}

TEST_F(SettingsStoreTest, ValuesAreVisibleAtOnceAndSurviveARestart) {
    store()->open(_path);
    store()->setIntegerForKey("coins", 1234);
    store()->setIntegerForKey("negative", -5);
    // The largest 32-bit signed integer must come back whole.
    store()->setIntegerForKey("big", 2147483647);
    store()->setBoolForKey("sound", true);
    store()->setBoolForKey("music", false);
    EXPECT_EQ(store()->getIntegerForKey("coins"), 1234);
    EXPECT_TRUE(store()->getBoolForKey("sound"));
    EXPECT_TRUE(store()->hasKey("music"));
    EXPECT_TRUE(store()->flush());
    // Changed after the flush, so 1300 can reach the file only through close; finding 1234 later
    // would mean that close did not save.
    store()->setIntegerForKey("coins", 1300);
    store()->close(); // flushes

    store()->open(_path);
    EXPECT_EQ(store()->getIntegerForKey("coins"), 1300);
    EXPECT_EQ(store()->getIntegerForKey("negative"), -5);
    EXPECT_EQ(store()->getIntegerForKey("big"), 2147483647);
    EXPECT_TRUE(store()->getBoolForKey("sound"));
    EXPECT_TRUE(store()->hasKey("music"));
    // The default is the opposite of the stored value, so false must come from the file.
    EXPECT_FALSE(store()->getBoolForKey("music", true));
    EXPECT_TRUE(_log.empty());
}

// Keys reach SQLite as bound parameters: quotes and SQL in them are just text.
// A browser copies the store to lasting storage after each write: exactly then.
TEST_F(SettingsStoreTest, TheFlushListenerHearsOfEveryFlushThatWrote) {
    int heard = 0;
    store()->open(_path);
    store()->setFlushListener([&heard] { ++heard; });
    // A flush with nothing to write still succeeds; only the listener stays silent.
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(heard, 0) << "nothing to write";
    store()->setIntegerForKey("coins", 5);
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(heard, 1);
    store()->setIntegerForKey("coins", 6);
    store()->close(); // flushes
    EXPECT_EQ(heard, 2);

    // A store that lives in memory only (its folder is a file) writes nothing to copy.
    writeAll(_folder + "a-file", "x");
    // The parent of this path is a regular file, so no database can be created there. The flush
    // reports failure and the count stays at 2.
    store()->open(_folder + "a-file/settings.sqlite");
    store()->setIntegerForKey("coins", 7);
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(heard, 2);
}

TEST_F(SettingsStoreTest, KeysAreDataNotSql) {
    // Quotes, a whole SQL statement, an empty key, letters outside ASCII and a line break would
    // each be at risk if keys were pasted into SQL or treated as special.
    const std::string keys[] = {"it's", "x'); DROP TABLE settings; --", "\"quoted\"", "", "ключ", "a\nb"};
    store()->open(_path);
    // The keys get the values 1 to 6, all different, so two keys that ran together would show. The
    // default of -1 in the second loop tells a lost key from a wrong value.
    int value = 0;
    for (const std::string& key : keys)
        store()->setIntegerForKey(key, ++value);
    store()->close();
    store()->open(_path);
    value = 0;
    for (const std::string& key : keys)
        EXPECT_EQ(store()->getIntegerForKey(key, -1), ++value) << key;
}

TEST_F(SettingsStoreTest, OpensTheWritableFolderStoreOnFirstUse) {
    eng::Files::getInstance()->setWritablePath(_folder + "data");
    // No open call comes first: setting a value opens settings.sqlite in the writable folder. The
    // path given has no final slash, and the one expected below does.
    store()->setIntegerForKey("level", 3);
    EXPECT_EQ(store()->getPath(), _folder + "data/settings.sqlite");
    store()->close();
    store()->open(_folder + "data/settings.sqlite");
    EXPECT_EQ(store()->getIntegerForKey("level"), 3);
}

TEST_F(SettingsStoreTest, UnflushedValuesAreLostInACrashFlushedOnesSurvive) {
    inCrashingChild([this] {
        // Opened inside the child, while the parent's store is closed, because an SQLite
        // connection must not be carried across a fork.
        store()->open(_path);
        store()->setIntegerForKey("kept", 1);
        store()->setIntegerForKey("changed", 10);
        store()->flush();
        // This lives only in the child's memory, so after the crash the file still says 10.
        store()->setIntegerForKey("changed", 20);
        store()->setIntegerForKey("lost", 2);
        store()->setBoolForKey("lostFlag", true);
    });
    store()->open(_path);
    EXPECT_EQ(store()->getIntegerForKey("kept"), 1);
    EXPECT_EQ(store()->getIntegerForKey("changed"), 10);
    EXPECT_FALSE(store()->hasKey("lost"));
    EXPECT_FALSE(store()->hasKey("lostFlag"));
    EXPECT_TRUE(_log.empty());
}

// A child flushes every key with the same round number again and again and is
// killed at some point during a later flush: the file must hold one whole round.
TEST_F(SettingsStoreTest, AKillDuringAFlushLeavesOneWholeFlush) {
    // Spreads a round over 200 rows, so a flush written only in part would show as keys with
    // different numbers.
    constexpr int kKeys = 200;
    for (int flushesBeforeKill : {1, 2, 5, 13}) {
        SCOPED_TRACE(flushesBeforeKill);
        std::filesystem::remove(_path);
        // The child sends one byte after each finished flush, which lets the parent count flushes
        // without opening the file itself.
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            store()->open(_path);
            for (int round = 1;; ++round) {
                for (int k = 0; k < kKeys; ++k)
                    store()->setIntegerForKey("key" + std::to_string(k), round);
                if (!store()->flush()) _exit(1);
                if (write(pipeEnds[1], "f", 1) != 1) _exit(1);
            }
        }
        // The parent must close its own copy of the write end. With it open, read would never see
        // the end of the pipe if the child died, and the loop below would hang.
        close(pipeEnds[1]);
        char mark = 0;
        int flushes = 0;
        while (flushes < flushesBeforeKill && read(pipeEnds[0], &mark, 1) == 1)
            ++flushes;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_EQ(flushes, flushesBeforeKill) << "the child stopped flushing";
        // Shows that the child was ended by the signal and had not left by itself after a failed
        // flush.
        ASSERT_TRUE(WIFSIGNALED(status));

        store()->open(_path);
        const int round = store()->getIntegerForKey("key0");
        // The child goes on between its last counted byte and the kill. After 2 counted flushes
        // the file may hold round 2, 3 or later, but never round 1.
        EXPECT_GE(round, flushesBeforeKill);
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(store()->getIntegerForKey("key" + std::to_string(k)), round) << k;
        store()->close();
        // Recovery from an interrupted write is normal work and logs nothing.
        EXPECT_TRUE(_log.empty());
    }
}

TEST_F(SettingsStoreTest, RandomBytesAreSetAsideAndDefaultsUsed) {
    const std::string garbage = randomBytes(8192, 1);
    writeAll(_path, garbage);
    // SQLite finds a journal by the database's name, so one left behind would lie beside the new
    // store and seem to belong to it. It has to move together with the damaged file.
    writeAll(_path + "-journal", "stale journal");

    store()->open(_path);
    EXPECT_EQ(store()->getIntegerForKey("coins", 7), 7);
    EXPECT_FALSE(store()->hasKey("coins"));
    ASSERT_EQ(storeLines(), 1u);
    EXPECT_NE(_log[0].find("moved it to"), std::string::npos) << _log[0];

    const std::vector<std::string> aside = setAside();
    ASSERT_EQ(aside.size(), 2u); // the file and its journal
    EXPECT_EQ(testing_support::readFile(_folder + aside[0]), garbage) << "the old file is kept as it was";
    // The journal keeps the new name of its database plus the suffix, so the pair still belongs
    // together.
    EXPECT_EQ(aside[1], aside[0] + "-journal");
    EXPECT_EQ(testing_support::readFile(_folder + aside[1]), "stale journal");

    // The new store works and persists.
    store()->setIntegerForKey("coins", 9);
    store()->close();
    store()->open(_path);
    EXPECT_EQ(store()->getIntegerForKey("coins"), 9);
    // Still one line: the replacement store opens again without a complaint.
    EXPECT_EQ(storeLines(), 1u);
}

struct DamageCase {
    const char* name;
    // Leaves something at the store's path that cannot serve as a store; called while the store is
    // closed.
    std::function<void(const std::string& path)> make;
};

TEST_F(SettingsStoreTest, EveryKindOfDamageIsSetAsideNeverOverwritten) {
    const DamageCase cases[] = {
        {"text file", [](const std::string& p) { writeAll(p, "these are my notes, not a database\n"); }},
        {"header only",
         [](const std::string& p) {
             // The explicit length of 16 keeps the final zero byte of SQLite's signature. With 84
             // random bytes that makes 100, the size of a database header, so the file looks right
             // only at its very start.
             writeAll(p, std::string("SQLite format 3\0", 16) + randomBytes(84, 2));
         }},
        {"wrong columns",
         [](const std::string& p) {
             // A sound database with the right table name: SQLite opens it without error, and only
             // the columns show that it is not a settings store.
             runSql(p, "CREATE TABLE settings (name TEXT, number INTEGER, extra BLOB)");
         }},
        {"someone else's tables",
         [](const std::string& p) { runSql(p, "CREATE TABLE scores (who TEXT, points INT)"); }},
        {"pages cut off",
         [](const std::string& p) {
             // The recursive query counts from 1 to 3000, enough rows to fill many pages. Cutting
             // the file in half then loses rows while the header and the table definition at the
             // front stay intact.
             runSql(p, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO settings SELECT 'key number ' || i, i FROM n");
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        _log.clear();
        c.make(_path);
        // A folder has no file size to compare, so it gets 0 and the size check below is left out
        // for it.
        const auto sizeBefore = fs::is_regular_file(_path) ? fs::file_size(_path) : 0;

        store()->open(_path);
        EXPECT_FALSE(store()->hasKey("coins"));
        EXPECT_EQ(store()->getIntegerForKey("coins", 5), 5);
        EXPECT_EQ(storeLines(), 1u);
        const std::vector<std::string> aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        if (sizeBefore) {
            EXPECT_EQ(fs::file_size(_folder + aside[0]), sizeBefore);
        }

        store()->setIntegerForKey("coins", 11);
        EXPECT_TRUE(store()->flush());
        store()->close();
        // Opening again shows that the replacement is a real file and not just values held in
        // memory.
        store()->open(_path);
        EXPECT_EQ(store()->getIntegerForKey("coins"), 11);
        store()->close();
        EXPECT_EQ(storeLines(), 1u);
    }
}

// The file goes bad while the game runs: the next flush keeps it aside and saves
// everything the game knows, not only what changed since the last flush.
TEST_F(SettingsStoreTest, DamageFoundAtFlushIsSetAsideAndEverythingSaved) {
    store()->open(_path);
    store()->setIntegerForKey("old", 1);
    ASSERT_TRUE(store()->flush());
    // The garbage has the same length as the database, so its size does not give the damage away.
    const std::string garbage = randomBytes(fs::file_size(_path), 5);
    writeAll(_path, garbage);
    store()->setIntegerForKey("new", 2);
    // The flush succeeds although it met damage, because it goes on to write a new file. "old" was
    // already saved and has not changed since, so it can be in that file only if all known values
    // are written.
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(storeLines(), 1u);
    const std::vector<std::string> aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing_support::readFile(_folder + aside[0]), garbage);
    store()->close();
    store()->open(_path);
    EXPECT_EQ(store()->getIntegerForKey("old"), 1);
    EXPECT_EQ(store()->getIntegerForKey("new"), 2);
}

// Damage found twice in the same second keeps both old files.
TEST_F(SettingsStoreTest, RepeatedDamageKeepsEveryOldFile) {
    // Seeds 3 and 4 make two different files, so the comparison at the end would notice one
    // replacing the other.
    writeAll(_path, randomBytes(4096, 3));
    store()->open(_path);
    store()->close();
    writeAll(_path, randomBytes(4096, 4));
    store()->open(_path);
    store()->close();
    const std::vector<std::string> aside = setAside();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(testing_support::readFile(_folder + aside[0]), testing_support::readFile(_folder + aside[1]));
    EXPECT_EQ(storeLines(), 2u);
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeCreatedRunsFromMemory) {
    // A regular file stands where the store's folder would have to be, so neither folder nor
    // database can be made.
    writeAll(_folder + "not_a_folder", "x");
    store()->open(_folder + "not_a_folder/settings.sqlite");
    store()->setIntegerForKey("coins", 3);
    EXPECT_EQ(store()->getIntegerForKey("coins"), 3);
    EXPECT_FALSE(store()->flush());
    // Opening and the failed flush together give one line; the same trouble is not reported again
    // at each attempt.
    ASSERT_EQ(storeLines(), 1u);
    EXPECT_NE(_log[0].find("cannot create"), std::string::npos) << _log[0];
    EXPECT_EQ(testing_support::readFile(_folder + "not_a_folder"), "x");
}

// Regression: one row holding 9e99 or 'abc' used to set the whole store aside,
// and every readable row (coins, best score, heroes) went with it.
TEST_F(SettingsStoreTest, OneBadRowFallsBackAloneAndEveryReadableRowIsKept) {
    struct Case {
        const char* name;
        const char* row; // SQL values for one more row
    };
    // An INTEGER column in SQLite keeps a value it cannot convert without loss in its own type, so
    // these rows really are stored as real, text or blob. In the same way x'01' stays a blob in
    // the TEXT key column. The printf call repeats one letter ten million times.
    const Case cases[] = {
        {"a huge real", "('coin', 9e99)"},
        {"text", "('coin', 'abc')"},
        {"a fraction", "('coin', 2.5)"},
        {"a blob", "('coin', x'00ff')"},
        {"ten megabytes of text", "('coin', printf('%.*c', 10000000, 'x'))"},
        {"a key that is not text", "(x'01', 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        _log.clear();
        // Two good rows go in along with the bad one, and both must still be readable afterwards.
        const std::string sql =
            std::string("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER "
                        "NOT NULL); INSERT INTO settings VALUES ('bestScore', 55), "
                        "('heroes1', 1), ") +
            c.row;
        runSql(_path, sql.c_str());

        store()->open(_path);
        EXPECT_EQ(store()->getIntegerForKey("bestScore"), 55);
        EXPECT_TRUE(store()->getBoolForKey("heroes1"));
        // An unreadable row counts as missing, so the caller's default of 100 applies instead of a
        // zero or a rounded number.
        EXPECT_FALSE(store()->hasKey("coin"));
        EXPECT_EQ(store()->getIntegerForKey("coin", 100), 100);
        ASSERT_EQ(storeLines(), 1u);
        EXPECT_LT(_log[0].size(), 300u) << "quoted input is cut short";
        // The file stays in place: one bad row does not make the whole store damaged.
        EXPECT_TRUE(setAside().empty());

        // The next save of that key mends the row.
        store()->setIntegerForKey("coin", 7);
        store()->close();
        store()->open(_path);
        EXPECT_EQ(store()->getIntegerForKey("coin"), 7);
        EXPECT_EQ(store()->getIntegerForKey("bestScore"), 55);
        store()->close();
    }
}

// Frames of play: the store retries on the director's schedule.
void playFrames(int frames) {
    // Sixty updates make one second of schedule time, without any need for real time to pass.
    for (int i = 0; i < frames; ++i)
        eng::Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
}

// Regression: a store locked at launch gave defaults for the whole session, logged
// "changes will not be saved" and never tried again.
TEST_F(SettingsStoreTest, AStoreLockedAtOpenIsReadOnceFreeAndNeverOverwrittenBeforeThat) {
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "with a listener" : "without a listener");
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        _log.clear();
        runSql(_path, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                      "INSERT INTO settings VALUES ('coin', 777), ('bestScore', 55)");
        std::vector<SettingsStore::Values> heard;
        if (listening)
            store()->setLateReadListener(
                [&heard](const SettingsStore::Values& before) { heard.push_back(before); });
        // An exclusive lock keeps other connections from reading as well as writing, so the store
        // cannot learn what the file holds.
        testing_support::StoreLock lock(_path, "BEGIN EXCLUSIVE");

        store()->open(_path);
        EXPECT_TRUE(store()->isWaitingToRead());
        EXPECT_EQ(store()->getIntegerForKey("coin", 100), 100);
        ASSERT_EQ(storeLines(), 1u);
        EXPECT_EQ(_log[0].find("will not be saved"), std::string::npos) << _log[0];
        store()->setIntegerForKey("coin", 105);
        store()->setIntegerForKey("slowCount", 2);
        // Writing now would put 105 over a 777 that the store has not yet seen, so the flush must
        // refuse.
        EXPECT_FALSE(store()->flush());
        // Two seconds of retries while the lock is held: the store goes on waiting and adds no
        // further lines.
        playFrames(120);
        EXPECT_TRUE(store()->isWaitingToRead());
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(storeLines(), 1u) << "waiting is reported once";

        lock.release();
        // Half a second of frames has to contain a retry, and no call to open or flush is needed
        // to start it.
        playFrames(30);
        EXPECT_FALSE(store()->isWaitingToRead());
        EXPECT_EQ(store()->getIntegerForKey("coin"), 777) << "the file's value stands";
        EXPECT_EQ(store()->getIntegerForKey("bestScore"), 55);
        if (listening) {
            ASSERT_EQ(heard.size(), 1u);
            // The listener receives what was set during the wait, including the 105 that lost to
            // the file, and the store keeps none of it. This listener only records, so slowCount
            // is gone from the store.
            EXPECT_EQ(heard[0], (SettingsStore::Values{{"coin", 105}, {"slowCount", 2}}));
            EXPECT_FALSE(store()->hasKey("slowCount")) << "the listener decides";
        } else {
            EXPECT_EQ(store()->getIntegerForKey("slowCount"), 2) << "a key the file lacked is kept";
        }
        // The listener refers to a vector that ends with this pass of the loop, so it is removed
        // before that.
        store()->setLateReadListener(nullptr);
        store()->close();
        store()->open(_path);
        EXPECT_EQ(store()->getIntegerForKey("coin"), 777);
        // Without a listener, slowCount has to reach the file too and not only stay in memory.
        EXPECT_EQ(store()->hasKey("slowCount"), !listening);
        EXPECT_TRUE(setAside().empty());
        store()->close();
    }
}

// Regression: with another process writing, every flush froze the game for 2 s.
TEST_F(SettingsStoreTest, AFlushThatFindsTheFileBusyReturnsAtOnceAndSavesOnALaterFrame) {
    store()->open(_path);
    store()->setIntegerForKey("coin", 1);
    ASSERT_TRUE(store()->flush());
    // An immediate transaction takes the write lock only: others may still read, but a flush
    // cannot write.
    testing_support::StoreLock lock(_path, "BEGIN IMMEDIATE");
    store()->setIntegerForKey("coin", 2);
    EXPECT_FALSE(store()->flush());
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(store()->getIntegerForKey("coin"), 2);
    // Two failed flushes give one line, and the later success adds none.
    EXPECT_EQ(storeLines(), 1u);
    playFrames(60);
    lock.release();
    playFrames(30);
    EXPECT_EQ(storeLines(), 1u);
    // Read through a separate connection while the store is still open: the store would answer 2
    // from memory whether or not it had been saved.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'coin'", -1, &row, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(row, 0), 2) << "saved without another flush";
    sqlite3_finalize(row);
    sqlite3_close(db);
}

// The last chance to save is at close, where waiting stalls no frame.
TEST_F(SettingsStoreTest, CloseWaitsAMomentForABusyFileAndSaysWhenItStaysBusy) {
    store()->open(_path);
    store()->setIntegerForKey("coin", 1);
    ASSERT_TRUE(store()->flush());
    {
        // The lock ends with this block, after close has returned, so the file is busy for the
        // whole of close.
        testing_support::StoreLock lock(_path, "BEGIN EXCLUSIVE");
        store()->setIntegerForKey("coin", 2);
        store()->close();
    }
    ASSERT_EQ(storeLines(), 1u);
    EXPECT_NE(_log[0].find("stayed busy"), std::string::npos) << _log[0];
    store()->open(_path);
    // The 2 could not be written and is lost; the file still holds the last value flushed, and the
    // line in the log is the only sign of it.
    EXPECT_EQ(store()->getIntegerForKey("coin"), 1);
}

} // namespace
