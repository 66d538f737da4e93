// The four power-up items, their rings and credits, and the energy bar.

#include "actors/tornado_effect.h"
#include "engine/director/director.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/progress_indicator.h"
#include "engine/ui/button.h"
#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

using com::zelbo::glyphfury::TornadoEffect;

// Drives the scene's power-up items from outside and checks what they leave behind. The usual path
// is to put a count in the settings store, start the run, call an item's method with its button as
// sender, then advance the engine's clock and read the flags and counts in global(), the sounds
// played and the scene's children. Waits are chosen to fall just before and just after an effect's
// end, so a changed duration breaks them. ItemRing and LastItem build on this fixture and run one
// test body over a table of items.
class ItemsTest : public GameSceneTest {
protected:
    // Call this before startRun, since the tests rely on the new run taking its counts from the
    // store. Once the run is on, the live count is the one in global().
    void stock(const char* key, int count) { eng::SettingsStore::getInstance()->setIntegerForKey(key, count); }

    int rings() const {
        int n = 0;
        // Only direct children of the game are looked at, and each successful cast adds 1. With
        // the bar and one ring on show n is 2, so the result is 1.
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
    // State 0 is a walking enemy, 1 a frozen one and 2 a burning one. It is set before the fire is
    // used, so the fire meets an enemy that is already frozen.
    frozen->setState(1);
    ASSERT_TRUE(game->getFireButton()->isVisible());
    game->fireGame(game->getFireButton());
    EXPECT_EQ(a->getState(), 2);
    EXPECT_EQ(b->getState(), 2);
    EXPECT_EQ(frozen->getState(), 1) << "frozen enemies are untouched";
    EXPECT_NE(a->getChildByName("fire"), nullptr);
    // One point for each of the two enemies set alight; the frozen one adds nothing.
    EXPECT_EQ(global()->score, 2);
    EXPECT_EQ(global()->fireCount, 1);
    EXPECT_EQ(world.countEffect("sounds/fire.wav"), 1);
    EXPECT_EQ(rings(), 1);
    // Just past fire's 2 seconds, so both the ring and the flag must be gone.
    world.engine().advance(2.1f);
    EXPECT_EQ(rings(), 0);
    EXPECT_FALSE(global()->isFire);
    EXPECT_TRUE(game->getFireButton()->isVisible()) << "one fire is left";
}

TEST_F(ItemsTest, PressingAnEmptyOrActiveItemDoesNothing) {
    stock("iceCount", 1);
    startRun();
    // Only ice was stocked, so this press meets an empty item and must not raise the flag.
    game->fireGame(game->getFireButton());
    EXPECT_FALSE(global()->isFire);
    game->iceGame(game->getIceButton());
    EXPECT_TRUE(global()->isIce);
    EXPECT_EQ(global()->iceCount, 0);
    // This second press finds the count at 0 and ice still in force. The sound count staying at 1
    // shows that the press was ignored.
    game->iceGame(game->getIceButton());
    EXPECT_EQ(world.countEffect("sounds/ice.wav"), 1);
}

TEST_F(ItemsTest, AnIceWonWhileIceIsInForceIsKept) {
    stock("iceCount", 1);
    startRun();
    game->iceGame(game->getIceButton());
    ASSERT_TRUE(global()->isIce);
    // Credits a won ice. iceGame took the count from 1 to 0, and this brings it back to 1 without
    // spending it, because ice is still in force.
    game->updateLabelIce();
    EXPECT_EQ(global()->iceCount, 1);
    EXPECT_TRUE(game->getIceButton()->isVisible());
}

TEST_F(ItemsTest, SlowPlaysItsSoundFiveTimesAndLastsFiveSeconds) {
    stock("slowCount", 2);
    startRun();
    Enemy* walker = addEnemy({"V"});
    game->slowGame(game->getSlowButton());
    // All five sounds must have been played by 4.5 s, with the slow still on. The 0.6 s added
    // below makes 5.1 s, just past its end.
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
            // Keeps the first tornado in child order, which the enemy is then placed against.
            if (!left) left = tornado;
            ++tornadoes;
        }
    }
    ASSERT_EQ(tornadoes, 4);
    ASSERT_NE(left, nullptr);
    // Holds a reference so that the tornado's children can still be read after the wait, even if
    // the scene has let go of it by then.
    eng::RefPtr<TornadoEffect> keepTornado(left);
    // An enemy in the left lane, in the first tornado's way.
    Enemy* caught = addEnemy({"V"}, 1, {left->getPositionX() - 160, left->getPositionY()});
    world.engine().advance(1.0f);
    EXPECT_FALSE(game->getVisibleObjects().contains(caught));
    EXPECT_EQ(caught->getParent(), nullptr);
    bool riding = false;
    // The caught enemy itself has no parent by now, so an Enemy found under the tornado has to be
    // another object. One is enough to make the result true.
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
    // The bar starts at 5, not at 0, and the attack returns it to the same 5.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 5);
    EXPECT_FALSE(button->isEnabled());
    // Thirteen slashed enemies take the bar from 5 to 70, which is 5 for each: 5 + 13 * 5 = 70.
    // That is the level at which the button becomes enabled.
    for (int k = 0; k < 13; ++k) {
        addEnemy({"V"});
        draw("V");
        world.engine().advance(0.1f);
    }
    // Gives the last gains time to reach the bar before it is read.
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
    // A score above 0 selects the delayed hide of an empty button. At 0 the button is hidden at
    // once and there would be no pending hide to test.
    global()->score = 3;
    game->fireGame(game->getFireButton());
    ASSERT_EQ(global()->fireCount, 0);
    // Taken after the fire is used, so whatever that started is already counted and the difference
    // below comes from the frames alone.
    const std::size_t before = game->getNumberOfRunningActions();
    // Thirty frames pass with the count at 0. A hide started on each of them would add 30 actions
    // instead of 1.
    world.engine().step(30);
    EXPECT_EQ(game->getNumberOfRunningActions(), before + 1) << "one pending hide, not one per frame";
    game->updateLabelFire(); // a fire won while fire is in force stays in the stock
    ASSERT_EQ(global()->fireCount, 1);
    // Well past fire's 2 seconds, so the won fire has to survive the end of the first one.
    world.engine().advance(3.5f);
    EXPECT_EQ(global()->fireCount, 1);
    EXPECT_TRUE(game->getFireButton()->isVisible());
}

TEST_F(ItemsTest, APowerUpLeftRunningByAnEndedRunLastsItsFullTimeInTheNext) {
    // Mended: the power-up timers used to carry over into the next run.
    stock("slowCount", 3);
    startRun();
    game->slowGame(game->getSlowButton());
    // Leaves the slow 3 s into its 5 s. Carried over, that time would end the next slow after 2 s,
    // and the check at 4.5 s would fail.
    world.engine().advance(3.0f);
    game->gameOver();
    world.engine().step(2);
    startRun();
    // The store held 3 and one was spent. A new run starting with 2 shows that the end of the last
    // run wrote the count back.
    ASSERT_EQ(global()->slowCount, 2) << "the game-over screen saved the stock";
    game->slowGame(game->getSlowButton());
    world.engine().advance(4.5f);
    EXPECT_TRUE(global()->isSlow);
    world.engine().advance(0.6f);
    EXPECT_FALSE(global()->isSlow);
}

// Each item's cooldown ring: its own picture, over the pressed button, for as long as the effect.
struct RingCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    const char* stockKey;
    // A plain function pointer, which the captureless lambdas in the table convert to. The second
    // argument is the sender handed on to the item's method.
    void (*use)(GameScene*, eng::Ref*);
    eng::ImageMenuItem* (*button)(const GameScene*);
    const char* frame;
    float seconds;
};

// GoogleTest finds this overload through the namespace of RingCase and prints the name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const RingCase& c, std::ostream* out) {
    *out << c.name;
}

class ItemRing : public ItemsTest, public ::testing::WithParamInterface<RingCase> {
protected:
    // Tells a cooldown ring from the energy bar by its Radial type, and returns the first one
    // found, or null when no ring is on show.
    eng::ProgressIndicator* ring() const {
        for (eng::Node* child : game->getChildren()) {
            auto* indicator = dynamic_cast<eng::ProgressIndicator*>(child);
            if (indicator && indicator->getType() == eng::ProgressIndicator::Type::Radial) return indicator;
        }
        return nullptr;
    }
};

TEST_P(ItemRing, ShowsItsOwnPictureOverThePressedButtonForTheEffectsTime) {
    const RingCase& c = GetParam();
    // Two in stock leaves one after the use, so the button is not emptied while its ring is being
    // checked.
    stock(c.stockKey, 2);
    startRun();
    eng::ImageMenuItem* button = c.button(game);
    c.use(game, button);
    eng::ProgressIndicator* shown = ring();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getSprite()->getSpriteFrame(),
              eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame));
    // The button's position is relative to its parent, so it is converted to world space before it
    // is compared with the ring's.
    EXPECT_EQ(shown->getPosition(), button->getParent()->convertToWorldSpace(button->getPosition()));
    // For slow, with 5 s, the ring is looked for at 4.9 s and again at 5.1 s. Comparing the
    // pointer also shows that the ring was not replaced on the way.
    world.engine().advance(c.seconds - 0.1f);
    EXPECT_EQ(ring(), shown);
    world.engine().advance(0.2f);
    EXPECT_EQ(ring(), nullptr);
}

// The seconds here are the effect times the test measures against; a change to an item's duration
// in the scene needs the same change in its row.
const RingCase itemRings[] = {
    {"Slow", "slowCount", [](GameScene* g, eng::Ref* s) { g->slowGame(s); },
     [](const GameScene* g) { return g->getSlowButton(); }, "circle_slow.png", 5},
    {"Fire", "fireCount", [](GameScene* g, eng::Ref* s) { g->fireGame(s); },
     [](const GameScene* g) { return g->getFireButton(); }, "circle_fire.png", 2},
    {"Ice", "iceCount", [](GameScene* g, eng::Ref* s) { g->iceGame(s); },
     [](const GameScene* g) { return g->getIceButton(); }, "circle_ice.png", 3},
    {"Storm", "stormCount", [](GameScene* g, eng::Ref* s) { g->stormGame(s); },
     [](const GameScene* g) { return g->getStormButton(); }, "circle_storm.png", 2},
};

INSTANTIATE_TEST_SUITE_P(Items, ItemRing, ::testing::ValuesIn(itemRings),
                         [](const ::testing::TestParamInfo<RingCase>& item) { return item.param.name; });

// Mended: spending the last item hid its button, and the hide cleared the item's flag before
// the frame loop's timer could end the effect. Frozen enemies stayed frozen and slowed ones
// slow for the rest of the run, and the timer was left part-way, so the next item of that kind
// won in the same run ended almost at once.
struct LastItemCase {
    const char* name;
    const char* stockKey;
    // Pointers to members, so a row can name the method, the button getter and the flag, and the
    // one test body can apply them to the current scene and to global().
    void (GameScene::*use)(eng::Ref*);
    eng::ImageMenuItem* (GameScene::*button)() const;
    bool Global::*inForce;
    int carrierKind; // the item carrier that drops this item
    float seconds;   // how long the effect lasts
    // True for ice and slow, which act on the enemies' walk; it switches on the checks that they
    // walk on at normal pace.
    bool holdsEnemies;
    int score; // at 0 the frame loop hides an empty button at once, above after a delay
};

void PrintTo(const LastItemCase& c, std::ostream* out) { *out << c.name; }

class LastItem : public ItemsTest, public ::testing::WithParamInterface<LastItemCase> {
protected:
    // Takes every listed enemy but `walker` off the board, so that none reaches the hero.
    void keepOnly(Enemy* walker) {
        // An enemy is held both in the scene tree and in the scene's list of visible objects. The
        // loop clears the first and the list is then set anew, so a removed enemy is in neither. A
        // null walker leaves the board empty.
        for (GameObject* object : game->getVisibleObjects()) {
            if (object != walker) object->removeFromParent();
        }
        game->setVisibleObjects({});
        if (walker) {
            eng::RefVector<GameObject> listed;
            listed.pushBack(walker);
            game->setVisibleObjects(listed);
        }
    }
    // Returns the signed distance along x, positive to the right. Over 1 second it equals the pace
    // in units per second.
    float walkedIn(Enemy* enemy, float seconds) {
        const float x = enemy->getPositionX();
        world.engine().advance(seconds);
        return enemy->getPositionX() - x;
    }
};

TEST_P(LastItem, EndsThroughItsOwnEndStepAndTheNextOneLastsItsFullTime) {
    const LastItemCase& c = GetParam();
    stock(c.stockKey, 1);
    startRun();
    global()->score = c.score;
    // Carries a symbol other than V, so the V drawn later for the carrier does not slash it.
    Enemy* walker = addEnemy({"Caret"}, 1, {110, 200});
    walker->runNormalAction();
    // Half the visible width in 6 seconds: at a width of 640 that is 320 / 6, about 53.3 units a
    // second.
    const float normalPace = eng::Director::getInstance()->getVisibleSize().width * 0.5f / 6;
    auto inForce = [&] { return global()->*c.inForce; };

    (game->*c.use)((game->*c.button)());
    ASSERT_TRUE(inForce());
    // The end is bracketed: for ice the flag must still be set at 2.8 s and be clear at 3.2 s,
    // after the 0.4 s wait below.
    world.engine().advance(c.seconds - 0.2f);
    EXPECT_TRUE(inForce()) << "hiding the empty button does not end the effect";
    // Reads the live score rather than c.score, because fire adds a point for an enemy it burns,
    // and the immediate hide applies only while the score is 0.
    if (global()->score == 0) {
        EXPECT_FALSE((game->*c.button)()->isVisible()) << "at score 0 the empty button is hidden at once";
    }
    game->crateEnemy(); // made late in the effect
    // The new enemy is taken from the back of the list. The reference below keeps it valid through
    // the later waits.
    Enemy* late = dynamic_cast<Enemy*>(game->getVisibleObjects().back());
    ASSERT_NE(late, nullptr);
    eng::RefPtr<Enemy> keepLate(late);
    world.engine().advance(0.4f);
    EXPECT_FALSE(inForce());
    if (c.holdsEnemies) {
        for (Enemy* enemy : {walker, late}) {
            EXPECT_EQ(enemy->getState(), 0);
            EXPECT_EQ(enemy->getChildByName("ice"), nullptr);
        }
        const eng::Vec2 lateAt = late->getPosition();
        EXPECT_NEAR(walkedIn(walker, 1.0f), normalPace, 2.0f) << "the enemies walk on at normal speed";
        EXPECT_EQ(late->getState(), 0) << "an enemy made late in the effect does not freeze after it";
        EXPECT_NE(late->getPosition(), lateAt);
    }

    // Another of the same item, won in the same run, lasts its full time.
    keepOnly(walker);
    // The rest of the board has just been cleared, so this carrier is the only enemy that the V
    // can match.
    Enemy* carrier = addEnemy({"V"}, c.carrierKind, {520, 200});
    draw("V");
    ASSERT_TRUE(carrier->getIsDestroy());
    world.engine().advance(1.05f);
    EXPECT_TRUE(inForce()) << "the won item is used at once";
    EXPECT_TRUE((game->*c.button)()->isVisible());
    // Repeated between the waits because the run goes on making enemies of its own.
    keepOnly(walker);
    // Counted from the check at 1.05 s, a won ice must still be on 2.7 s later and off at 3.1 s. A
    // timer left part-way by the first ice would end it too early.
    world.engine().advance(c.seconds - 0.3f);
    EXPECT_TRUE(inForce()) << "the won item lasts its full time";
    keepOnly(walker);
    world.engine().advance(0.4f);
    EXPECT_FALSE(inForce());
    if (c.holdsEnemies) {
        EXPECT_EQ(walker->getState(), 0);
        EXPECT_NEAR(walkedIn(walker, 1.0f), normalPace, 2.0f);
    }
}

using com::zelbo::glyphfury::GameScene;
// Each item has two rows, with score 0 and score 3, so both ways of hiding the emptied button are
// run.
const LastItemCase lastItems[] = {
    {"IceAtScoreZero", "iceCount", &GameScene::iceGame, &GameScene::getIceButton, &Global::isIce, 4, 3, true, 0},
    {"IceLater", "iceCount", &GameScene::iceGame, &GameScene::getIceButton, &Global::isIce, 4, 3, true, 3},
    {"SlowAtScoreZero", "slowCount", &GameScene::slowGame, &GameScene::getSlowButton, &Global::isSlow, 5, 5, true,
     0},
    {"SlowLater", "slowCount", &GameScene::slowGame, &GameScene::getSlowButton, &Global::isSlow, 5, 5, true, 3},
    {"FireAtScoreZero", "fireCount", &GameScene::fireGame, &GameScene::getFireButton, &Global::isFire, 3, 2, false,
     0},
    {"FireLater", "fireCount", &GameScene::fireGame, &GameScene::getFireButton, &Global::isFire, 3, 2, false, 3},
    {"StormAtScoreZero", "stormCount", &GameScene::stormGame, &GameScene::getStormButton, &Global::isStorm, 6, 2,
     false, 0},
    {"StormLater", "stormCount", &GameScene::stormGame, &GameScene::getStormButton, &Global::isStorm, 6, 2, false,
     3},
};

INSTANTIATE_TEST_SUITE_P(Items, LastItem, ::testing::ValuesIn(lastItems),
                         [](const ::testing::TestParamInfo<LastItemCase>& item) { return item.param.name; });

} // namespace
} // namespace game_tests
