#include "state/global.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "tests/state/fresh_state.h"
#include "tests/support/headless_engine.h"

namespace {
using com::zelbo::glyphfury::Global;
using com::zelbo::glyphfury::heroOrder;
using Heroes = std::vector<int>;

class GlobalTest : public testing::Test {
protected:
    // Re-read from the fresh store, as a launch would.
    Global* loaded() {
        Global* global = Global::getInstance();
        global->setValues();
        return global;
    }
    eng::SettingsStore* store() { return eng::SettingsStore::getInstance(); }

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
    EXPECT_EQ(std::vector<int>(heroOrder.begin(), heroOrder.end()), (Heroes{2, 3, 4, 6, 1, 5, 7}));
}

TEST_F(GlobalTest, UpdateHeroesAddsBoughtSlotsBeforeTheFreeHeroes) {
    Global* global = loaded();
    store()->setBoolForKey("heroes1", true);
    global->updateHeroes();
    EXPECT_EQ(global->heroes, (Heroes{3, 1, 5, 7}));

    for (int slot = 0; slot < 4; ++slot)
        store()->setBoolForKey("heroes" + std::to_string(slot), true);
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
    global->indexHero = 3;
    global->tutorialShown = 1;
    global->saveValues();

    // In the file already: saveValues flushes.
    EXPECT_EQ(state.storedKeys(), (std::set<std::string>{"bestScore", "coin", "slowCount", "fireCount",
                                                         "stormCount", "iceCount"}));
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
    const float phone = 1136.0f / 1.75f, square = 640.0f / 1.75f;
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

} // namespace
