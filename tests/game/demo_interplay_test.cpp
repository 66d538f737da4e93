// The demo player in a run with the pause button on screen and a run the player left saved:
// it never pauses by accident, takes up a run paused under it, and keeps none of its own runs.

#include <optional>

#include "app/demo_player.h"
#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "game/saved_run.h"
#include "state/player_settings.h"
#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

using com::zelbo::glyphfury::DemoPlayer;
using com::zelbo::glyphfury::PlayerSettings;
using com::zelbo::glyphfury::SavedRun;

// Input reaches the scenes through the application object, as in the program.
class InputOnlyApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class DemoInterplay : public GameSceneTest {
protected:
    void TearDown() override { demo.stop(); }
    // The game scene on screen now, if any: the demo loses runs and plays again.
    GameScene* running() const { return world.layer<GameScene>(); }

    InputOnlyApplication application;
    DemoPlayer demo{77u};
};

// Regression: the demo's runs were saved like the player's, every 2 s and at the program's
// end, so the next real launch offered to resume a run the demo had played, and the run the
// player had left saved was written over.
TEST_F(DemoInterplay, TheDemoKeepsNoRunOfItsOwnAndLeavesThePlayersSavedRunAsItWas) {
    SavedRun players;
    players.score = 21;
    players.enemies = {{{"W"}, 0, 1, 1, 0, 500, 649}};
    ASSERT_TRUE(players.store());
    demo.start();
    startRun();
    world.engine().advance(6.0f);
    ASSERT_NE(running(), nullptr);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        eng::Application::kWillTerminateEvent);
    std::optional<SavedRun> onFile = SavedRun::load();
    ASSERT_TRUE(onFile);
    EXPECT_EQ(*onFile, players);
    running()->gameOver();
    onFile = SavedRun::load();
    ASSERT_TRUE(onFile) << "the demo's lost run does not drop the player's";
    EXPECT_EQ(*onFile, players);

    demo.stop();
    SavedRun::clear();
    startRun();
    world.engine().advance(2.1f);
    EXPECT_TRUE(SavedRun::load()) << "the player's own runs are kept again";
}

// The pause button is on screen in every run, on the right or, left-handed, on the left; the
// demo never starts a stroke on it. A run paused under it (the window lost focus) it resumes.
TEST_F(DemoInterplay, TheDemoNeverPausesARunAndTakesUpOnePausedUnderIt) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left-handed" : "right-handed");
        PlayerSettings::setLeftHanded(left);
        demo.start();
        startRun();
        for (int frame = 0; frame < 60 * 30; ++frame) {
            world.engine().step();
            if (GameScene* run = running()) {
                ASSERT_FALSE(run->isRunPaused()) << "frame " << frame;
            }
        }
        EXPECT_GT(demo.counts().strokes, 10);
        demo.stop();
    }

    demo.start();
    startRun();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        eng::Application::kDidEnterBackgroundEvent);
    ASSERT_TRUE(game->isRunPaused());
    world.engine().advance(3.0f);
    EXPECT_FALSE(game->isRunPaused());
}

} // namespace
} // namespace game_tests
