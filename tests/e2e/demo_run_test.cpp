// The demo player in a run of the game scene, headless with stepped frames: it
// takes the first run's lesson through the touch path alone, then plays on and
// scores, and it lifts its finger when the screen changes under it.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/demo_player.h"
#include "engine/app/application.h"
#include "engine/store/settings_store.h"
#include "game/game_scene.h"
#include "state/global.h"
#include "tests/support/game_world.h"

namespace {

using com::zelbo::glyphfury::DemoPlayer;
using com::zelbo::glyphfury::GameScene;
using com::zelbo::glyphfury::Global;

// Input reaches the scenes through the application object, as in the program.
class InputOnlyApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class DemoRun : public ::testing::Test {
protected:
    void startRun(bool tutorialDone) {
        eng::SettingsStore* store = eng::SettingsStore::getInstance();
        store->setIntegerForKey("kShowTutorial", tutorialDone ? 1 : 0);
        store->setIntegerForKey("indexHero", 3);
        world.show(GameScene::createScene());
        game = world.layer<GameScene>();
        ASSERT_NE(game, nullptr);
    }

    testing_support::GameWorld world{{640, 1136}, 42, "demo_run"};
    InputOnlyApplication application;
    DemoPlayer demo{1234u};
    GameScene* game = nullptr;
};

TEST_F(DemoRun, TakesTheLessonThroughTouchesAlone) {
    startRun(false);
    demo.start();
    // V, W and M each wait 1.5 s into their walk; the countdown takes 4 s.
    for (int second = 0; second < 20 && Global::getInstance()->tutorialShown != 1; ++second) {
        world.engine().advance(1.0f);
    }
    EXPECT_EQ(Global::getInstance()->tutorialShown, 1) << "the lesson ended";
    EXPECT_GE(Global::getInstance()->score, 3);
    EXPECT_EQ(game->getGameState(), 1);
    EXPECT_GE(demo.counts().strokes, 3);
}

TEST_F(DemoRun, PlaysOnAndScores) {
    startRun(true);
    demo.start();
    int best = 0;
    for (int second = 0; second < 90 && world.layer<GameScene>() == game; ++second) {
        world.engine().advance(1.0f);
        best = std::max<int>(best, Global::getInstance()->score);
    }
    std::printf("the demo reached %d with %d strokes and %d taps\n", best, demo.counts().strokes,
                demo.counts().taps);
    // Attract mode shows a player who gets somewhere.
    EXPECT_GE(best, 20);
    EXPECT_GE(demo.counts().taps, 1) << "the energy button lights up after thirteen slashes and is pressed";
}

TEST_F(DemoRun, PressesItemButtonsWhenItHasItems) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    for (const char* key : {"slowCount", "fireCount", "iceCount", "stormCount"})
        store->setIntegerForKey(key, 2);
    startRun(true);
    demo.start();
    const auto owned = [] {
        const Global* global = Global::getInstance();
        return global->slowCount + global->fireCount + global->iceCount + global->stormCount;
    };
    ASSERT_EQ(owned(), 8);
    for (int second = 0; second < 90 && owned() == 8 && world.layer<GameScene>() == game; ++second) {
        world.engine().advance(1.0f);
    }
    EXPECT_LT(owned(), 8);
}

TEST_F(DemoRun, StopsActingWhenStopped) {
    startRun(true);
    demo.start();
    world.engine().advance(5.0f);
    demo.stop();
    const DemoPlayer::Counts before = demo.counts();
    world.engine().advance(5.0f);
    EXPECT_EQ(demo.counts().strokes, before.strokes);
    EXPECT_EQ(demo.counts().taps, before.taps);
}

} // namespace
