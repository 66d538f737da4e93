/*
 * Checks the game's one shared progress object against a settings store kept in a real SQLite
 * file: loading, limits, saving, and joining a session's changes with a file that could not be
 * read at launch. The object outlives a single test, so a test puts values in the store and then
 * calls setValues to load them. Values travel back through saveValues, or through direct writes to
 * the store for owned heroes and the chosen hero. Assertions look at the object, the store and the
 * file itself, since the three can differ.
 */
#include "state/global.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/settings_store.h"
#include "state/lib.h"
#include "state/player_settings.h"
#include "tests/support/fresh_state.h"
#include "tests/support/headless_engine.h"
#include "tests/support/store_file.h"

namespace {
using com::zelbo::glyphfury::Global;
using com::zelbo::glyphfury::heroOrder;
using com::zelbo::glyphfury::PlayerSettings;
using com::zelbo::glyphfury::TrailWidth;
using Heroes = std::vector<int>;

class GlobalTest : public testing::Test {
protected:
    // Re-read from the fresh store, as a launch would.
    Global* loaded() {
        Global* global = Global::getInstance();
        // getInstance hands back an object that earlier tests may have changed, so it is setValues
        // that makes it match this test's store.
        global->setValues();
        return global;
    }
    eng::SettingsStore* store() { return eng::SettingsStore::getInstance(); }
    int storeLines() const {
        return static_cast<int>(std::count_if(state.log.begin(), state.log.end(), [](const std::string& l) {
            return l.rfind("STORE: ", 0) == 0;
        }));
    }
    // Replaces the store's file with one made by `sql`, and opens it again.
    void storeFileFrom(const std::string& sql) {
        // The store lets go of its connection before the file is replaced, and opens again only
        // once the new one is complete and closed here.
        store()->close();
        std::filesystem::remove(state.storePath());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(state.storePath().c_str(), &db), SQLITE_OK);
        const std::string all =
            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL); " + sql;
        ASSERT_EQ(sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        store()->open(state.storePath());
    }

    testing_support::HeadlessEngine engine{{640, 1136}};
    testing_support::FreshState state{"global"};
};

TEST_F(GlobalTest, FirstLaunchStartsFromTheDefaults) {
    Global* global = loaded();
    EXPECT_EQ(global->score, 0);
    EXPECT_EQ(global->bestScore, 0);
    EXPECT_EQ(global->coin, 100);
    EXPECT_EQ(global->tutorialShown, 0);
    EXPECT_EQ(global->indexHero, 7);
    EXPECT_EQ(global->slowCount + global->fireCount + global->stormCount + global->iceCount, 0);
    EXPECT_FALSE(global->isSlow || global->isFire || global->isStorm || global->isIce);
    EXPECT_EQ(global->heroes, (Heroes{1, 5, 7}));
    EXPECT_EQ(global->checks, (Heroes{1, 5, 7}));
}

TEST_F(GlobalTest, StoredValuesAreRead) {
    store()->setIntegerForKey("bestScore", 31);
    store()->setIntegerForKey("coin", 5);
    store()->setIntegerForKey("kShowTutorial", 1);
    store()->setIntegerForKey("indexHero", 4);
    store()->setIntegerForKey("slowCount", 1);
    store()->setIntegerForKey("fireCount", 2);
    store()->setIntegerForKey("stormCount", 3);
    store()->setIntegerForKey("iceCount", 4);
    Global* global = loaded();
    EXPECT_EQ(global->bestScore, 31);
    EXPECT_EQ(global->coin, 5);
    EXPECT_EQ(global->tutorialShown, 1);
    EXPECT_EQ(global->indexHero, 4);
    EXPECT_EQ(global->slowCount, 1);
    EXPECT_EQ(global->fireCount, 2);
    EXPECT_EQ(global->stormCount, 3);
    EXPECT_EQ(global->iceCount, 4);
}

TEST_F(GlobalTest, HeroOrderIsTheSelectionScreensOrder) {
    // The first four entries are the heroes to buy, slots 0 to 3; 1, 5 and 7 at the end are free.
    EXPECT_EQ(std::vector<int>(heroOrder.begin(), heroOrder.end()), (Heroes{2, 3, 4, 6, 1, 5, 7}));
}

TEST_F(GlobalTest, UpdateHeroesAddsBoughtSlotsBeforeTheFreeHeroes) {
    Global* global = loaded();
    // Slot 1 is the second entry of heroOrder, hero 3, which lands in front of the free 1, 5, 7.
    store()->setBoolForKey("heroes1", true);
    global->updateHeroes();
    EXPECT_EQ(global->heroes, (Heroes{3, 1, 5, 7}));

    for (int slot = 0; slot < 4; ++slot)
        store()->setBoolForKey("heroes" + std::to_string(slot), true);
    // The list is rebuilt, not added to: slot 1 was already owned, yet hero 3 appears once.
    global->updateHeroes();
    EXPECT_EQ(global->heroes, (Heroes{2, 3, 4, 6, 1, 5, 7}));
}

TEST_F(GlobalTest, ChecksFollowTheirOwnKeys) {
    Global* global = loaded();
    store()->setBoolForKey("checks2", true);
    store()->setBoolForKey("heroes0", true);
    global->updateChecks();
    global->updateHeroes();
    EXPECT_EQ(global->checks, (Heroes{4, 1, 5, 7}));
    EXPECT_EQ(global->heroes, (Heroes{2, 1, 5, 7}));
}

TEST_F(GlobalTest, SaveValuesWritesExactlyItsSixKeys) {
    Global* global = loaded();
    global->bestScore = 42;
    global->coin = 250;
    global->slowCount = 1;
    global->fireCount = 2;
    global->stormCount = 3;
    global->iceCount = 4;
    // These two change in memory but saveValues leaves them out; the chosen hero and the tutorial
    // flag need their own writes to the store.
    global->indexHero = 3;
    global->tutorialShown = 1;
    global->saveValues();

    // In the file already: saveValues flushes.
    EXPECT_EQ(state.storedKeys(), (std::set<std::string>{"bestScore", "coin", "slowCount", "fireCount",
                                                         "stormCount", "iceCount"}));
    // Reopening makes the values come from the file and not from what the store had in memory.
    store()->close();
    store()->open(state.storePath());
    EXPECT_EQ(store()->getIntegerForKey("bestScore", -1), 42);
    EXPECT_EQ(store()->getIntegerForKey("coin", -1), 250);
    EXPECT_EQ(store()->getIntegerForKey("iceCount", -1), 4);
    EXPECT_FALSE(store()->hasKey("indexHero"));
    EXPECT_FALSE(store()->hasKey("kShowTutorial"));
}

TEST_F(GlobalTest, ScoreAboveBestIsStoredOnlyOnceCopiedIntoBest) {
    Global* global = loaded();
    global->score = 50;
    global->saveValues();
    // saveValues doesn't compare the two: with score 50 and best 0 it writes 0, so the caller must
    // raise bestScore first.
    EXPECT_EQ(store()->getIntegerForKey("bestScore", -1), 0);
    global->bestScore = global->score;
    global->saveValues();
    EXPECT_EQ(store()->getIntegerForKey("bestScore", -1), 50);
}

TEST_F(GlobalTest, SetValuesDuringPlayClearsPowerUpsAndDropsUnsavedChanges) {
    store()->setIntegerForKey("coin", 70);
    store()->setIntegerForKey("fireCount", 2);
    Global* global = loaded();
    global->score = 12;
    global->coin = 999;
    global->fireCount = 0;
    global->isSlow = global->isFire = global->isStorm = global->isIce = true;
    // A reload overwrites the fields: coin 999 gives way to the stored 70, and fireCount 0 to 2.
    // Anything worth keeping must go through saveValues first.
    global->setValues();
    EXPECT_EQ(global->score, 0);
    EXPECT_EQ(global->coin, 70);
    EXPECT_EQ(global->fireCount, 2);
    EXPECT_FALSE(global->isSlow || global->isFire || global->isStorm || global->isIce);
}

struct EntryCase {
    const char* name;
    eng::Size frame, design;
    eng::ResolutionPolicy policy;
    eng::Vec2 left, right, top, bottom;
};

TEST(GlobalEntryPoints, OnlyTheLeftPointMovesWithTheVisibleOrigin) {
    // The side points sit at the visible height divided by 1.75, about 649.1 for 1136 and 365.7
    // for 640.
    const float phone = 1136.0f / 1.75f, square = 640.0f / 1.75f;
    // In the second case the 800 x 800 frame scales the 960 x 640 design by max(800/960, 800/640)
    // = 1.25 and shows 640 x 640 of it, starting at x = (960 - 640) / 2 = 160. Left is at 160, but
    // right stays at 640, not 800, and top at 320. In the third the origin is at y = 160 and no
    // point shifts.
    const EntryCase cases[] = {
        {"origin at zero",
         {640, 1136},
         {640, 1136},
         eng::ResolutionPolicy::FixedWidth,
         {0, phone},
         {640, phone},
         {320, 1136},
         {320, 0}},
        {"origin moved right",
         {800, 800},
         {960, 640},
         eng::ResolutionPolicy::NoBorder,
         {160, square},
         {640, square},
         {320, 640},
         {320, 0}},
        {"origin moved up",
         {800, 800},
         {640, 960},
         eng::ResolutionPolicy::NoBorder,
         {0, square},
         {640, square},
         {320, 640},
         {320, 0}},
    };
    for (const EntryCase& c : cases) {
        testing_support::HeadlessEngine engine(c.frame, c.design, c.policy);
        testing_support::FreshState state("global_entry");
        // The same object serves all three cases, so setValues must place the points anew for each
        // engine.
        Global* global = Global::getInstance();
        global->setValues();
        const std::pair<eng::Vec2, eng::Vec2> points[] = {{global->leftPoint, c.left},
                                                          {global->rightPoint, c.right},
                                                          {global->topPoint, c.top},
                                                          {global->bottomPoint, c.bottom}};
        for (const auto& [actual, expected] : points) {
            EXPECT_FLOAT_EQ(actual.x, expected.x) << c.name;
            EXPECT_FLOAT_EQ(actual.y, expected.y) << c.name;
        }
    }
}

// Regression: a stored "coin" of 2147483647 plus one slash overflowed (saved as
// -2147483631); "slowCount" at the maximum plus one purchase the same.
TEST_F(GlobalTest, StoredCoinsStockAndScoresStopAtTheirMaximumThroughTheStore) {
    store()->setIntegerForKey("coin", 2147483647);
    store()->setIntegerForKey("slowCount", 2147483647);
    store()->setIntegerForKey("bestScore", 2147483647);
    Global* global = loaded();
    // Limits apply on load: coins and scores stop at 999,999,999 and stock at 9,999, so the limit
    // plus one still fits in an int.
    EXPECT_EQ(global->coin, 999'999'999);
    EXPECT_EQ(global->slowCount, 9'999);
    // The fields hold their own limit, so a plain += at the top changes nothing and the caller
    // needs no check.
    global->coin += 1;      // a slashed coin carrier
    global->slowCount += 1; // a purchase
    global->score = 999'999'999;
    global->score += 1; // a slash
    global->bestScore = global->score;
    EXPECT_EQ(global->coin, 999'999'999);
    EXPECT_EQ(global->slowCount, 9'999);
    EXPECT_EQ(global->score, 999'999'999);
    global->saveValues();
    EXPECT_EQ(state.storedInteger("coin"), 999'999'999);
    EXPECT_EQ(state.storedInteger("slowCount"), 9'999);
    EXPECT_EQ(state.storedInteger("bestScore"), 999'999'999);

    // Spending never goes below nothing either.
    global->fireCount = 0;
    global->fireCount -= 1;
    EXPECT_EQ(global->fireCount, 0);
}

TEST_F(GlobalTest, StoredValuesOutsideTheirRangeAreBroughtIntoItOnLoadWithOneLineEach) {
    struct Case {
        const char* key;
        int stored, loaded;
    };
    const Case cases[] = {
        {"coin", 2147483647, 999'999'999}, {"coin", -5, 0},     {"bestScore", -1, 0},
        {"iceCount", 10'000, 9'999},       {"indexHero", 9, 7}, {"indexHero", 0, 1},
        {"kShowTutorial", 5, 1},
    };
    // Keys not named here fall through to tutorialShown, so a case with a new key needs a line of
    // its own.
    const auto field = [](const Global* global, const std::string& key) -> int {
        if (key == "coin") return global->coin;
        if (key == "bestScore") return global->bestScore;
        if (key == "iceCount") return global->iceCount;
        if (key == "indexHero") return global->indexHero;
        return global->tutorialShown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // The cases share one store, but each leaves its value corrected, so the next load reports
        // only the new one: indexHero 9 becomes 7 with one line, then 0 becomes 1 with another.
        store()->setIntegerForKey(c.key, c.stored);
        state.log.clear();
        EXPECT_EQ(field(loaded(), c.key), c.loaded);
        ASSERT_EQ(storeLines(), 1);
        EXPECT_NE(state.log[0].find(c.key), std::string::npos) << state.log[0];
        EXPECT_EQ(store()->getIntegerForKey(c.key), c.loaded) << "in range in the store too";
        // The first load wrote the corrected value back, which is why a second finds nothing to
        // report.
        loaded();
        EXPECT_EQ(storeLines(), 1) << "the next load has nothing to say";
    }
}

// Regression: a "coin" of 9e99 or 'abc' set the whole store aside: 777 coins,
// best 55 and an owned hero were gone.
TEST_F(GlobalTest, OneBadRowFallsBackAloneAndTheRestOfTheProgressIsKept) {
    // SQLite keeps 9e99 as a real and 'abc' as text even in an INTEGER column, so both rows can
    // really be in the file.
    for (const char* bad : {"9e99", "'abc'"}) {
        SCOPED_TRACE(bad);
        state.log.clear();
        storeFileFrom(std::string("INSERT INTO settings VALUES ('coin', ") + bad +
                      "), ('bestScore', 55), ('heroes1', 1), ('checks1', 1), ('fireCount', 3)");
        Global* global = loaded();
        // An unreadable coin becomes the default 100, not a limit as an out-of-range integer
        // would.
        EXPECT_EQ(global->coin, 100);
        EXPECT_EQ(global->bestScore, 55);
        EXPECT_EQ(global->fireCount, 3);
        EXPECT_EQ(global->heroes, (Heroes{3, 1, 5, 7}));
        EXPECT_EQ(storeLines(), 1);
    }
}

// Regression: with the store locked at launch the game showed 100 coins instead of
// 777, never tried again, and the session's progress was lost.
TEST_F(GlobalTest, AStoreLockedAtLaunchIsReadOnceReleasedAndKeepsWhatTheSessionEarned) {
    storeFileFrom("INSERT INTO settings VALUES ('coin', 777), ('bestScore', 55), ('slowCount', 1), "
                  "('heroes1', 1), ('checks1', 1), ('indexHero', 3), ('SoundEnable', 1)");
    store()->close();
    // The lock is taken between close and open, so the reopened store meets it from the start.
    testing_support::StoreLock lock(state.storePath());
    store()->open(state.storePath());
    Global* global = Global::getInstance();
    global->setValues();
    EXPECT_EQ(global->coin, 100) << "nothing read yet";

    // The session: a run earns 5 coins and an item, the shop sells a slow (25) and
    // hero 4, the player picks hero 5 and turns the sound off.
    global->coin += 5;
    global->fireCount += 1;
    global->score = 12;
    global->bestScore = 12;
    global->saveValues();
    global->coin -= 25;
    global->slowCount += 1;
    global->saveValues();
    store()->setBoolForKey("heroes2", true);
    store()->setBoolForKey("checks2", true);
    global->indexHero = 5;
    store()->setIntegerForKey("indexHero", 5);
    Lib::shared()->setSoundEnable(false);
    engine.advance(2.0f);

    lock.release();
    // Checked after the release but before the engine moves on, so the merge has not run yet.
    EXPECT_EQ(state.storedInteger("coin"), 777) << "nothing was written over the unread file";
    engine.advance(1.0f);
    // The changes are applied to the file's values: 777 - 20 = 757 coins, slow 1 + 1 = 2, fire 0 +
    // 1 = 1. The best score takes the larger of 55 and 12, and the chosen hero is the session's 5,
    // not the stored 3. Owned heroes are joined: hero 3 from the file and hero 4 from the session.
    EXPECT_EQ(global->coin, 757);
    EXPECT_EQ(global->slowCount, 2);
    EXPECT_EQ(global->fireCount, 1);
    EXPECT_EQ(global->bestScore, 55);
    EXPECT_EQ(global->indexHero, 5);
    EXPECT_EQ(global->heroes, (Heroes{3, 4, 1, 5, 7}));
    EXPECT_FALSE(Lib::shared()->isSoundEnable());
    // Saved as soon as it was read, with no other save.
    EXPECT_EQ(state.storedInteger("coin"), 757);
    EXPECT_EQ(state.storedInteger("slowCount"), 2);
    EXPECT_EQ(state.storedInteger("fireCount"), 1);
    EXPECT_EQ(state.storedInteger("bestScore"), 55);
    EXPECT_EQ(state.storedInteger("heroes2"), 1);
    EXPECT_EQ(state.storedInteger("indexHero"), 5);
    EXPECT_EQ(state.storedInteger("SoundEnable"), 0);
    store()->close();
    store()->open(state.storePath());
    // A reload gives 757 again, so the net -20 was applied once and not a second time.
    global->setValues();
    EXPECT_EQ(global->coin, 757);
}

// The player's settings are their latest word, like the sound switch; and the speed chosen in
// the session picks which best the merge keeps.
TEST_F(GlobalTest, SettingsChosenWhileTheStoreWasLockedStandAndPickTheBestToMerge) {
    // Each speed keeps its own best: "bestScore" for 100 percent, "bestScore70" for 70.
    storeFileFrom("INSERT INTO settings VALUES ('gameSpeed', 100), ('trailWidth', 0), ('bestScore', 55), "
                  "('bestScore70', 8)");
    store()->close();
    testing_support::StoreLock lock(state.storePath());
    store()->open(state.storePath());
    Global* global = Global::getInstance();
    global->setValues();

    PlayerSettings::setSpeedPercent(70);
    PlayerSettings::setTrailWidth(TrailWidth::Bold);
    global->setValues();
    global->bestScore = 11;
    global->saveValues();
    engine.advance(2.0f);
    lock.release();
    engine.advance(1.0f);

    EXPECT_EQ(PlayerSettings::speedPercent(), 70);
    EXPECT_EQ(PlayerSettings::trailWidth(), TrailWidth::Bold);
    // The larger of the file's 8 and the session's 11; merging with the full-speed best would have
    // given 55.
    EXPECT_EQ(global->bestScore, 11);
    EXPECT_EQ(state.storedInteger("bestScore70"), 11);
    EXPECT_EQ(state.storedInteger("bestScore"), 55) << "the full-speed best is not the session's to change";
    EXPECT_EQ(state.storedInteger("gameSpeed"), 70);
    EXPECT_EQ(state.storedInteger("trailWidth"), 2);
}

} // namespace
