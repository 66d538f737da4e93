// The four power-up items, their rings and credits, and the energy bar.

#include "actors/tornado_effect.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/progress_indicator.h"
#include "engine/ui/button.h"
#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

using com::zelbo::glyphfury::TornadoEffect;

class ItemsTest : public GameSceneTest {
protected:
    void stock(const char* key, int count) { eng::SettingsStore::getInstance()->setIntegerForKey(key, count); }

    int rings() const {
        int n = 0;
        for (eng::Node* child : game->getChildren()) n += dynamic_cast<eng::ProgressIndicator*>(child) != nullptr;
        return n - 1; // the energy bar is a progress indicator too
    }
};

TEST_F(ItemsTest, FireBurnsEveryWalkingEnemyAndKeepsTheRestOfTheStock) {
    stock("fireCount", 2);
    startRun();
    Enemy* a = addEnemy({"V"}, 1, {110, 200});
    Enemy* b = addEnemy({"W"}, 1, {520, 200});
    Enemy* frozen = addEnemy({"M"}, 1, {110, 950});
    frozen->setState(1);
    ASSERT_TRUE(game->getFireButton()->isVisible());
    game->fireGame(game->getFireButton());
    EXPECT_EQ(a->getState(), 2);
    EXPECT_EQ(b->getState(), 2);
    EXPECT_EQ(frozen->getState(), 1) << "frozen enemies are untouched";
    EXPECT_NE(a->getChildByName("fire"), nullptr);
    EXPECT_EQ(global()->score, 2);
    EXPECT_EQ(global()->fireCount, 1);
    EXPECT_EQ(world.countEffect("sounds/fire.wav"), 1);
    EXPECT_EQ(rings(), 1);
    world.engine().advance(2.1f);
    EXPECT_EQ(rings(), 0);
    EXPECT_FALSE(global()->isFire);
    EXPECT_TRUE(game->getFireButton()->isVisible()) << "one fire is left";
}

TEST_F(ItemsTest, PressingAnEmptyOrActiveItemDoesNothing) {
    stock("iceCount", 1);
    startRun();
    game->fireGame(game->getFireButton());
    EXPECT_FALSE(global()->isFire);
    game->iceGame(game->getIceButton());
    EXPECT_TRUE(global()->isIce);
    EXPECT_EQ(global()->iceCount, 0);
    game->iceGame(game->getIceButton());
    EXPECT_EQ(world.countEffect("sounds/ice.wav"), 1);
}

TEST_F(ItemsTest, AnIceWonWhileIceIsInForceIsKept) {
    stock("iceCount", 1);
    startRun();
    game->iceGame(game->getIceButton());
    ASSERT_TRUE(global()->isIce);
    game->updateLabelIce();
    EXPECT_EQ(global()->iceCount, 1);
    EXPECT_TRUE(game->getIceButton()->isVisible());
}

TEST_F(ItemsTest, SlowPlaysItsSoundFiveTimesAndLastsFiveSeconds) {
    stock("slowCount", 2); // with the last item spent at score 0 the frame loop hides the button and ends slow
    startRun();
    Enemy* walker = addEnemy({"V"});
    game->slowGame(game->getSlowButton());
    world.engine().advance(4.5f);
    EXPECT_EQ(world.countEffect("sounds/slow.wav"), 5);
    EXPECT_TRUE(global()->isSlow);
    world.engine().advance(0.6f);
    EXPECT_FALSE(global()->isSlow);
    EXPECT_EQ(walker->getState(), 0);
}

TEST_F(ItemsTest, StormSendsFourTornadoesThatCarryEnemiesOff) {
    stock("stormCount", 1);
    startRun();
    game->stormGame(game->getStormButton());
    int tornadoes = 0;
    TornadoEffect* left = nullptr;
    for (eng::Node* child : game->getChildren()) {
        if (auto* tornado = dynamic_cast<TornadoEffect*>(child)) {
            if (!left) left = tornado;
            ++tornadoes;
        }
    }
    ASSERT_EQ(tornadoes, 4);
    ASSERT_NE(left, nullptr);
    eng::RefPtr<TornadoEffect> keepTornado(left);
    // An enemy in the left lane, in the first tornado's way.
    Enemy* caught = addEnemy({"V"}, 1, {left->getPositionX() - 160, left->getPositionY()});
    world.engine().advance(1.0f);
    EXPECT_FALSE(game->getVisibleObjects().contains(caught));
    EXPECT_EQ(caught->getParent(), nullptr);
    bool riding = false;
    for (eng::Node* child : left->getChildren()) riding = riding || dynamic_cast<Enemy*>(child) != nullptr;
    EXPECT_TRUE(riding) << "a copy of the enemy rides with the tornado";
    EXPECT_EQ(world.countEffect("sounds/storm.wav"), 1);
    EXPECT_EQ(world.countEffect("sounds/energy.wav"), 1);
}

TEST_F(ItemsTest, TheEnergyBarLightsAfterThirteenOrbsAndEmptiesAfterTheAttack) {
    startRun(true, 3);
    eng::ProgressIndicator* bar = game->getEnergyBar();
    eng::Button* button = game->getEnergyButton();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 5);
    EXPECT_FALSE(button->isEnabled());
    for (int k = 0; k < 13; ++k) {
        addEnemy({"V"});
        draw("V");
        world.engine().advance(0.1f);
    }
    world.engine().advance(1.6f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 70);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isBright());
    world.saveScreenshot("game_640x1136_energy_full");
    game->energyAttack();
    EXPECT_FLOAT_EQ(bar->getPercentage(), 5);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(ItemsTest, AWonItemIsNeverDiscardedByAPendingHide) {
    // Mended: the frame loop started a delayed hide on every frame while a count was
    // 0, and a hide emptied the count even if an item had been won meanwhile.
    stock("fireCount", 1);
    startRun();
    global()->score = 3;
    game->fireGame(game->getFireButton());
    ASSERT_EQ(global()->fireCount, 0);
    const std::size_t before = game->getNumberOfRunningActions();
    world.engine().step(30);
    EXPECT_EQ(game->getNumberOfRunningActions(), before + 1) << "one pending hide, not one per frame";
    game->updateLabelFire(); // a fire won while fire is in force stays in the stock
    ASSERT_EQ(global()->fireCount, 1);
    world.engine().advance(3.5f);
    EXPECT_EQ(global()->fireCount, 1);
    EXPECT_TRUE(game->getFireButton()->isVisible());
}

TEST_F(ItemsTest, APowerUpLeftRunningByAnEndedRunLastsItsFullTimeInTheNext) {
    // Mended: the power-up timers used to carry over into the next run.
    stock("slowCount", 3);
    startRun();
    game->slowGame(game->getSlowButton());
    world.engine().advance(3.0f);
    game->gameOver();
    world.engine().step(2);
    startRun();
    ASSERT_EQ(global()->slowCount, 2) << "the game-over screen saved the stock";
    game->slowGame(game->getSlowButton());
    world.engine().advance(4.5f);
    EXPECT_TRUE(global()->isSlow);
    world.engine().advance(0.6f);
    EXPECT_FALSE(global()->isSlow);
}

} // namespace
} // namespace game_tests
