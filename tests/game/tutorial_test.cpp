// The first run: the lesson of V, W and M drawn through the scene's touch
// handlers, the countdown, and normal play in the same run.

#include "actors/ran_effect.h"
#include "actors/weapon_effect.h"
#include "engine/scene/image_menu_item.h"
#include "engine/ui/button.h"
#include "game/tutorial_layer.h"
#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

class TutorialTest : public GameSceneTest {
protected:
    Enemy* enemyAt(std::size_t index) const { return dynamic_cast<Enemy*>(game->getVisibleObjects().at(index)); }
    bool hasOverlay() const { return game->getChildByName("tagTutorial") != nullptr; }
    // The flag as the next launch reads it from the file.
    int storedFlag() {
        eng::SettingsStore* store = eng::SettingsStore::getInstance();
        store->close();
        store->open(world.dataFolder() + "settings.sqlite");
        return store->getIntegerForKey("kShowTutorial");
    }
    void nextRun() {
        world.show(GameScene::createScene());
        game = world.layer<GameScene>();
        ASSERT_NE(game, nullptr);
    }
    template <class T>
    int childrenOf() const {
        int n = 0;
        for (eng::Node* child : game->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
};

TEST_F(TutorialTest, AWholeFirstRunTeachesThreeShapesThenPlays) {
    startRun(false);
    EXPECT_EQ(game->getGameState(), 0);
    EXPECT_TRUE(hasOverlay());
    EXPECT_EQ(eng::SettingsStore::getInstance()->getIntegerForKey("kShowTutorial"), 0)
        << "the flag is stored only once the lesson is finished";
    world.saveScreenshot("game_640x1136_tutorial_v");

    ASSERT_EQ(listed(), 1u);
    Enemy* v = enemyAt(0);
    EXPECT_EQ(v->getName(), "V");
    EXPECT_EQ(v->getPos(), 0);
    world.engine().advance(1.6f);
    const eng::Vec2 waiting = v->getPosition();
    world.engine().advance(3.0f);
    EXPECT_EQ(v->getPosition(), waiting) << "the enemy waits to be slashed";
    EXPECT_EQ(game->getSpawnCount(), 0) << "nothing spawns while the lesson waits";
    int decorations = 0;
    for (eng::Node* child : game->getChildren()) {
        decorations += dynamic_cast<com::zelbo::glyphfury::RanEffect*>(child) != nullptr;
    }
    EXPECT_EQ(decorations, 0);

    draw("V");
    ASSERT_EQ(listed(), 2u) << "slashed enemies stay listed during the lesson";
    EXPECT_EQ(enemyAt(0)->getName(), "moved");
    EXPECT_EQ(enemyAt(1)->getName(), "W");
    EXPECT_EQ(enemyAt(1)->getPos(), 1);
    world.engine().advance(2.0f);

    draw("W");
    ASSERT_EQ(listed(), 3u);
    EXPECT_EQ(enemyAt(2)->getName(), "M");
    EXPECT_EQ(enemyAt(2)->getPos(), 2);
    world.engine().advance(2.0f);

    draw("M");
    EXPECT_EQ(global()->score, 3);
    EXPECT_EQ(storedFlag(), 1) << "the countdown stores the flag";
    world.engine().advance(3.95f);
    EXPECT_EQ(game->getGameState(), 0) << "the countdown is still running";
    int frames = 0;
    while (game->getGameState() == 0 && frames++ < 10) world.engine().step(1);
    EXPECT_LE(frames, 4) << "play starts 4 s after the last slash";
    EXPECT_EQ(game->getGameState(), 1);
    EXPECT_FALSE(hasOverlay());
    EXPECT_EQ(global()->tutorialShown, 1);

    world.engine().advance(1.45f);
    EXPECT_EQ(game->getSpawnCount(), 0);
    world.engine().advance(0.1f);
    EXPECT_EQ(game->getSpawnCount(), 1) << "the first normal enemy comes 1.5 s into play";

    // The first stroke of normal play cleans the lesson's enemies from the list.
    world.engine().tap({300, 300});
    EXPECT_EQ(listed(), 1u);
}

TEST_F(TutorialTest, AStrokeThatMatchesNothingLeavesTheLessonWaiting) {
    startRun(false);
    draw("M");
    EXPECT_EQ(listed(), 1u);
    EXPECT_EQ(global()->score, 0);
    EXPECT_TRUE(hasOverlay());
}

TEST_F(TutorialTest, TheRunAfterAFinishedLessonStartsAtOnce) {
    startRun(false);
    for (const char* symbol : {"V", "W", "M"}) {
        draw(symbol);
        world.engine().advance(2.0f);
    }
    ASSERT_EQ(storedFlag(), 1);
    nextRun();
    EXPECT_EQ(game->getGameState(), 1);
    EXPECT_FALSE(hasOverlay());
    EXPECT_EQ(listed(), 0u);
}

TEST_F(TutorialTest, ALessonLeftBeforeItsEndIsGivenAgainNextLaunch) {
    // Mended: the flag was stored as the lesson started, so quitting during it lost it for good.
    startRun(false);
    draw("V");
    world.engine().advance(2.0f);
    draw("W");
    EXPECT_EQ(storedFlag(), 0);
    nextRun();
    EXPECT_EQ(game->getGameState(), 0);
    EXPECT_TRUE(hasOverlay());
    ASSERT_EQ(listed(), 1u);
    EXPECT_EQ(enemyAt(0)->getName(), "V");
}

TEST_F(TutorialTest, ItemsAndEnergyDoNothingWhileTheLessonWaits) {
    // Mended: a storm bought before the first run carried off the lesson's enemy, so nothing
    // could be slashed or spawned again; a slow set the waiting enemy walking.
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setIntegerForKey("stormCount", 1);
    store->setIntegerForKey("slowCount", 1);
    startRun(false, 3);
    world.engine().advance(1.6f);
    Enemy* v = enemyAt(0);
    const eng::Vec2 waiting = v->getPosition();
    eng::Button* energy = game->getEnergyButton();
    ASSERT_NE(energy, nullptr);
    energy->setEnabled(true); // as if the bar were full
    energy->setBright(true);
    tap(game->getStormButton());
    tap(game->getSlowButton());
    tap(energy);
    world.engine().advance(1.5f);
    EXPECT_EQ(global()->stormCount, 1);
    EXPECT_EQ(global()->slowCount, 1);
    EXPECT_FALSE(global()->isStorm || global()->isSlow);
    EXPECT_EQ(childrenOf<com::zelbo::glyphfury::WeaponEffect>(), 0) << "no tornado, no sword";
    EXPECT_EQ(world.countEffect("sounds/energy.wav"), 0);
    EXPECT_EQ(v->getPosition(), waiting) << "the enemy still waits to be slashed";
    EXPECT_EQ(v->getParent(), game);
    EXPECT_TRUE(game->getStormButton()->isVisible());
    EXPECT_TRUE(game->getSlowButton()->isVisible());
    EXPECT_TRUE(energy->isVisible());

    draw("V");
    world.engine().advance(2.0f);
    tap(game->getStormButton());
    draw("W");
    world.engine().advance(2.0f);
    draw("M");
    EXPECT_EQ(global()->score, 3);
    tap(game->getSlowButton()); // in the countdown too
    world.engine().advance(4.1f);
    ASSERT_EQ(game->getGameState(), 1) << "the lesson ran through V, W, M and the countdown";
    EXPECT_EQ(global()->stormCount, 1);
    EXPECT_EQ(global()->slowCount, 1);

    tap(game->getSlowButton());
    EXPECT_TRUE(global()->isSlow) << "in play the same press works";
    EXPECT_EQ(global()->slowCount, 0);
}

TEST_F(TutorialTest, TheCountdownShowsThreeTwoOneAndTheStartWord) {
    startRun(false);
    auto* overlay = dynamic_cast<com::zelbo::glyphfury::TutorialLayer*>(game->getChildByName("tagTutorial"));
    ASSERT_NE(overlay, nullptr);
    overlay->endTutorial();
    world.engine().step(1);
    EXPECT_EQ(overlay->getChildrenCount(), 1u);
    world.engine().advance(3.9f);
    EXPECT_EQ(overlay->getChildrenCount(), 1u);
    world.engine().advance(0.2f);
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
}

} // namespace
} // namespace game_tests
