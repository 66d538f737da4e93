// Pause during a run and during the lesson: the back key, the pause button and the
// application leaving the screen stop everything under the panel, and its three
// buttons resume, restart or go home.

#include <vector>

#include "actors/ran_effect.h"
#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/pause_layer.h"
#include "game/saved_run.h"
#include "game/tutorial_layer.h"
#include "screens/game_over_scene.h"
#include "screens/menu_scene.h"
#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

using com::zelbo::glyphfury::PauseLayer;
using com::zelbo::glyphfury::SavedRun;

// Pauses the game in the ways a player or the system can, and compares snapshots taken before and
// after a wait to show what stood still. The positions of moving nodes, the run as it would be
// saved, and the slow timer serve as snapshots. Leaving the pause goes through the back key or the
// panel's buttons, after which the tests check that play goes on from the same point, starts
// afresh or gives way to the menu.
class PauseTest : public GameSceneTest {
protected:
    // Where everything that moves on its own stands: enemies, falling leaves, the hero.
    std::vector<eng::Vec2> movers() const {
        std::vector<eng::Vec2> at;
        // Positions come in child order, so two snapshots are equal only if the same number of
        // nodes stands in the same places.
        for (eng::Node* child : game->getChildren()) {
            if (dynamic_cast<Enemy*>(child) || dynamic_cast<com::zelbo::glyphfury::RanEffect*>(child)) {
                at.push_back(child->getPosition());
            }
        }
        return at;
    }
    // The back key works as a switch: it pauses a running game and resumes a paused one, so the
    // tests have to keep count of their calls.
    void back() { world.engine().key(eng::KeyCode::Back); }
    void tapButton(eng::Node* button) {
        ASSERT_NE(button, nullptr);
        tap(button);
    }
    bool gameOverShown() const { return world.layer<com::zelbo::glyphfury::GameOverScene>() != nullptr; }
};

TEST_F(PauseTest, TenSecondsOfPauseMoveNothingRunNoTimerAndLetNoEnemyReachTheHero) {
    startRun();
    // Set straight in the live state, since the run has already begun and the stored count was for
    // its start.
    global()->slowCount = 1;
    world.engine().advance(2.0f);
    game->slowGame(game->getSlowButton());
    world.engine().advance(0.5f);
    // One enemy a few steps from the hero: unpaused, it ends the run within seconds.
    const eng::Vec2 hero = game->getPlayer()->getChildren().front()->getPosition();
    // Placed 200 units to the left of the hero at the same height, so that its walk leads straight
    // to him.
    Enemy* close = addEnemy({"W"}, 1, {hero.x - 200, hero.y}, 0);
    eng::RefPtr<GameScene> keep(game); // the game-over screen replaces it
    close->runNormalAction();
    ASSERT_FALSE(movers().empty());

    back();
    ASSERT_TRUE(game->isRunPaused());
    ASSERT_NE(game->getPauseLayer(), nullptr);
    // Taken once the pause is in force. The comparison after the wait covers the fields of the
    // saved run in a single check.
    const auto before = game->currentRun();
    const auto placed = movers();
    const float slowBefore = com::zelbo::glyphfury::slow;
    // Twice the 5 seconds of a slow, so a timer that kept running would have ended it.
    world.engine().advance(10.0f);

    EXPECT_FALSE(gameOverShown()) << "no enemy reaches the hero while paused";
    EXPECT_EQ(movers(), placed);
    EXPECT_EQ(game->currentRun(), before) << "enemies, score, spawn timer, power-ups and energy stand still";
    EXPECT_EQ(com::zelbo::glyphfury::slow, slowBefore);
    EXPECT_TRUE(global()->isSlow) << "the slow outlasts a pause longer than itself";
    world.saveScreenshot("game_640x1136_paused");

    tapButton(game->getPauseLayer()->getResumeButton());
    EXPECT_FALSE(game->isRunPaused());
    EXPECT_EQ(game->getPauseLayer(), nullptr);
    // The enemy's place and the slow timer are compared with their paused values, to show that
    // both move again after the resume.
    const eng::Vec2 stood = close->getPosition();
    world.engine().step(6);
    EXPECT_GT(close->getPositionX(), stood.x) << "once resumed, the enemy walks on";
    EXPECT_GT(com::zelbo::glyphfury::slow, slowBefore);
    world.engine().advance(4.0f);
    EXPECT_TRUE(gameOverShown()) << "and into the hero";
}

TEST_F(PauseTest, TheBackKeyThePauseButtonAndLeavingTheScreenEachPause) {
    startRun();
    back();
    EXPECT_TRUE(game->isRunPaused());
    back();
    EXPECT_FALSE(game->isRunPaused()) << "back on the panel resumes";

    auto* menu = dynamic_cast<eng::Menu*>(game->getChildByName("pauseMenu"));
    ASSERT_NE(menu, nullptr);
    // The menu holds just the pause button, which is why its first child can be tapped below.
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    tapButton(menu->getChildren().front());
    EXPECT_TRUE(game->isRunPaused());
    EXPECT_FALSE(menu->isVisible()) << "the panel's resume takes its place";
    EXPECT_EQ(world.countEffect("sounds/button.wav"), 1);
    tapButton(game->getPauseLayer()->getResumeButton());
    ASSERT_FALSE(game->isRunPaused());

    // The event is sent by hand through the dispatcher, so the scene reacts as it would to the
    // application leaving the screen.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        eng::Application::kDidEnterBackgroundEvent);
    EXPECT_TRUE(game->isRunPaused());
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        eng::Application::kWillEnterForegroundEvent);
    EXPECT_TRUE(game->isRunPaused()) << "coming back shows the panel; the player resumes when ready";
}

TEST_F(PauseTest, AStrokeBeingDrawnIsDroppedAndTheFingerDrawsNothingUntilItLifts) {
    startRun();
    Enemy* v = addEnemy({"V"});
    const std::vector<eng::Vec2> stroke = strokeFor("V");
    using Phase = eng::EventDispatcher::TouchPhase;
    // The stroke is cut in two: the first half is drawn before the pause, and the second after the
    // resume with the finger never lifted.
    const std::size_t half = stroke.size() / 2;
    world.engine().touch(Phase::Began, stroke.front());
    for (std::size_t k = 1; k < half; ++k)
        world.engine().touch(Phase::Moved, stroke[k]);
    // Makes sure there is a trail to lose; without it the check for an empty layer after the pause
    // would prove nothing.
    ASSERT_GT(game->getLayerDraw()->getChildrenCount(), 0u);

    back();
    EXPECT_EQ(game->getLayerDraw()->getChildrenCount(), 0u) << "the trail goes with the pause";
    EXPECT_TRUE(game->getPath().empty());
    back();
    // Goes on from the point where the first half stopped, with no new Began, so the scene sees
    // moves that belong to the dropped stroke.
    for (std::size_t k = half; k < stroke.size(); ++k)
        world.engine().touch(Phase::Moved, stroke[k]);
    world.engine().touch(Phase::Ended, stroke.back());
    EXPECT_EQ(game->getLayerDraw()->getChildrenCount(), 0u);
    EXPECT_FALSE(v->getIsDestroy()) << "the rest of a dropped stroke is no stroke";
    EXPECT_EQ(global()->score, 0);

    back();
    draw("V");
    EXPECT_FALSE(v->getIsDestroy()) << "a stroke on the panel draws nothing";
    // Closes the panel again. The same stroke now counts, which shows that the enemy could have
    // been hit all along.
    back();
    draw("V");
    EXPECT_TRUE(v->getIsDestroy());
    EXPECT_EQ(global()->score, 1);
}

TEST_F(PauseTest, TheLessonPausesTheSameAndWaitsOutItsOwnTimeAfterwards) {
    // The false argument starts the run with its lesson.
    startRun(false);
    world.engine().advance(0.5f);
    Enemy* v = dynamic_cast<Enemy*>(game->getVisibleObjects().at(0));
    ASSERT_NE(v, nullptr);
    eng::Node* lesson = game->getChildByName("tagTutorial");
    ASSERT_NE(lesson, nullptr);
    std::vector<eng::Vec2> hand;
    // Records the places of all the overlay's children, so the check after the pause covers the
    // hand without having to find it by name.
    for (eng::Node* child : lesson->getChildren())
        hand.push_back(child->getPosition());

    back();
    ASSERT_TRUE(game->isRunPaused());
    const eng::Vec2 paused = v->getPosition();
    world.engine().advance(10.0f);
    EXPECT_EQ(v->getPosition(), paused);
    std::vector<eng::Vec2> handAfter;
    for (eng::Node* child : lesson->getChildren())
        handAfter.push_back(child->getPosition());
    EXPECT_EQ(handAfter, hand) << "the hand stops tracing too";
    EXPECT_FALSE(SavedRun::load()) << "a run is not kept while the lesson is given";

    back();
    world.engine().advance(0.5f);
    EXPECT_NE(v->getPosition(), paused) << "the enemy walks the rest of its 1.5 s";
    // The enemy has walked 0.5 s before the pause and 0.5 s after it; this brings the total to 1.7
    // s, past its 1.5 s walk. Had the 10 paused seconds counted, it would not have moved after the
    // resume.
    world.engine().advance(0.7f);
    const eng::Vec2 waiting = v->getPosition();
    world.engine().advance(1.0f);
    EXPECT_EQ(v->getPosition(), waiting) << "and then waits to be slashed";
    draw("V");
    EXPECT_EQ(global()->score, 1);
}

TEST_F(PauseTest, RestartStartsAFreshRunAndHomeKeepsThisOneForTheMenu) {
    startRun();
    world.engine().advance(2.0f);
    back();
    ASSERT_TRUE(SavedRun::load()) << "a pause keeps the run";
    tapButton(game->getPauseLayer()->getRestartButton());
    // Gives the change of scene time to finish before the new layer is looked up.
    world.engine().advance(1.0f);
    GameScene* fresh = world.layer<GameScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, game);
    // A run carried over could arrive with enemies already counted; a fresh one has made none at
    // this point.
    EXPECT_EQ(fresh->getSpawnCount(), 0);
    EXPECT_FALSE(fresh->isRunPaused());
    EXPECT_FALSE(SavedRun::load()) << "a restarted run is not kept";

    // The fixture's pointer must follow the scene on show, because the steps below reach the panel
    // through it.
    game = fresh;
    world.engine().advance(2.0f);
    back();
    tapButton(game->getPauseLayer()->getHomeButton());
    world.engine().advance(1.0f);
    auto* menu = world.layer<com::zelbo::glyphfury::MenuScene>();
    ASSERT_NE(menu, nullptr);
    eng::Node* resume = nullptr;
    // The button sits one level below the menu's own children, so each child is asked for it by
    // name.
    for (eng::Node* child : menu->getChildren()) {
        if (eng::Node* found = child->getChildByName("btnResume")) resume = found;
    }
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(resume->isVisible()) << "the run left for home waits on the menu";
}

} // namespace
} // namespace game_tests
