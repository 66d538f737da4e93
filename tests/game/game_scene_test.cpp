// Assembly, drawing and matching, spawning and contacts of the game scene.

#include <set>

#include "actors/coin_effect.h"
#include "actors/energy_effect.h"
#include "engine/physics/physics_body.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/image_menu_item.h"
#include "engine/ui/button.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/scene/scene.h"
#include "game/data_helper.h"
#include "screens/game_over_scene.h"
#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

// Counts direct children only, and a subclass of T counts as well, since dynamic_cast accepts it.
// Each comparison adds 0 or 1.
template <class T>
int countChildren(eng::Node* parent) {
    int n = 0;
    for (eng::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
    return n;
}

TEST_F(GameSceneTest, AFreshRunStartsAtZeroWithTheStoredCoinsAndNoPowerUp) {
    // Global is one shared instance that outlives a scene, so stale flags and a score of 33 are
    // planted first. The zeros below can then come only from the reset that goes with a new run.
    global()->isFire = global()->isIce = true;
    global()->score = 33;
    startRun();
    EXPECT_EQ(global()->score, 0);
    EXPECT_FALSE(global()->isFire || global()->isIce || global()->isSlow || global()->isStorm);
    EXPECT_EQ(game->getLabelScore()->getString(), "0");
    // startRun() sets no coins, so 100 is the balance the test world starts with; the coin carrier
    // test counts up from the same figure.
    EXPECT_EQ(game->getLabelCoin()->getString(), "100");
    EXPECT_EQ(game->getGameState(), 1);
    ASSERT_NE(game->getBackground(), nullptr);
    ASSERT_NE(game->getMap(), nullptr);
    ASSERT_NE(game->getPlayer(), nullptr);
    EXPECT_EQ(game->getBackground()->getLocalZOrder(), 0);
    EXPECT_EQ(game->getMap()->getLocalZOrder(), 1);
    EXPECT_EQ(game->getPlayer()->getLocalZOrder(), 2);
    world.saveScreenshot("game_640x1136_start");
}

// Two enemies share a symbol at opposite sides of the field and a third shows another one. A
// stroke is matched by shape, not by where it is drawn, and pays one point per enemy slashed.
TEST_F(GameSceneTest, OneStrokeSlashesEveryEnemyShowingItsShape) {
    startRun();
    Enemy* first = addEnemy({"V"}, 1, {110, 200});
    Enemy* second = addEnemy({"V"}, 1, {520, 200});
    Enemy* other = addEnemy({"W"}, 1, {110, 900});
    draw("V");
    EXPECT_EQ(world.countEffect("sounds/slashed.wav"), 2);
    EXPECT_EQ(global()->score, 2);
    EXPECT_EQ(game->getLabelScore()->getString(), "2");
    EXPECT_TRUE(first->getIsDestroy());
    EXPECT_TRUE(second->getIsDestroy());
    EXPECT_FALSE(other->getIsDestroy());
    EXPECT_EQ(listed(), 1u) << "both slashed enemies leave the list after the walk";
    EXPECT_EQ(game->getNumberOfRunningActions(), 1u) << "one shake per stroke, however many it slashed";
    EXPECT_EQ(game->getLayerDraw()->getChildrenCount(), 0u) << "the trail is cleared";
}

// The orb's picture was decoded at the first slash of every run, stalling that frame.
TEST_F(GameSceneTest, TheEnergyOrbsPictureIsLoadedWithTheRun) {
    startRun();
    eng::TextureCache* textures = eng::Director::getInstance()->getTextureCache();
    // Dropping the unused textures first makes the check stricter: the picture must still be in
    // the cache afterwards, so having been loaded at some moment is not enough.
    textures->removeUnusedTextures();
    EXPECT_NE(textures->getTextureForKey("img-energy.png"), nullptr);
}

TEST_F(GameSceneTest, ShakesNeverAddUpAndTheBackgroundAlwaysCoversTheScreen) {
    // Mended: a stroke that slashed k enemies shook the scene 20·k units sideways, and a
    // shake uncovered a black strip at the window's edge.
    startRun();
    // Four enemies make adding up obvious: at 20 units each the layer would swing 80 units, while
    // the limit checked at the end is 20.01.
    for (float x : {110.0f, 200.0f, 430.0f, 520.0f}) addEnemy({"V"}, 1, {x, 200});
    eng::Director* director = eng::Director::getInstance();
    const eng::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    float furthest = 0;
    int uncovered = 0;
    // Steps one frame at a time so that no peak between two looks is missed. The furthest offset
    // and the count of uncovered frames carry over from one call to the next, so the final checks
    // cover both shakes.
    auto watch = [&](int frames) {
        for (int k = 0; k < frames; ++k) {
            world.engine().step(1);
            furthest = std::max(furthest, std::fabs(game->getPositionX()));
            const eng::Rect box = worldBox(game->getBackground());
            // Adds one for a frame in which the background falls short of the screen on at least
            // one side. The box is in world space, so it moves along with the shaken layer.
            uncovered += !(box.getMinX() <= screen.getMinX() && box.getMaxX() >= screen.getMaxX() &&
                           box.getMinY() <= screen.getMinY() && box.getMaxY() >= screen.getMaxY());
        }
    };
    draw("V");
    ASSERT_EQ(world.countEffect("sounds/slashed.wav"), 4);
    watch(6); // the first swing's far end
    // A positive offset means the layer has moved right, which is when a gap would open at the
    // left edge. That is why the pixels read below are those of column 0.
    EXPECT_GT(game->getPositionX(), 15.0f);
    const eng::Image image = world.engine().capture();
    int black = 0;
    for (int y = 0; y < image.height; y += 8) {
        const eng::Color4B edge = image.pixel(0, y);
        // A pixel counts as black only when all three channels are below 8. The check therefore
        // relies on the background having no such dark pixels in the sampled rows of that column.
        black += edge.r < 8 && edge.g < 8 && edge.b < 8;
    }
    EXPECT_EQ(black, 0) << "the window's left edge shows through";

    addEnemy({"W"}, 1, {110, 900});
    draw("W"); // a second stroke while the first shake runs
    watch(40);
    EXPECT_LE(furthest, 20.01f);
    EXPECT_EQ(uncovered, 0);
    EXPECT_NEAR(game->getPositionX(), 0, 0.01f) << "the layer comes back to rest";
}

TEST_F(GameSceneTest, ATapSlashesNothing) {
    startRun();
    addEnemy({"V"});
    world.engine().tap({300, 300});
    EXPECT_EQ(world.countEffect("sounds/slashed.wav"), 0);
    EXPECT_EQ(global()->score, 0);
    EXPECT_EQ(listed(), 1u);
}

// The first touch counts too: one Began and two Moved give three pieces and three path points.
// Ended adds a fourth point but clears the drawn trail, so the path outlasts the picture of it.
TEST_F(GameSceneTest, TheTrailFollowsThePointerUntilTheFingerLifts) {
    startRun();
    using Phase = eng::EventDispatcher::TouchPhase;
    world.engine().touch(Phase::Began, {100, 100});
    world.engine().touch(Phase::Moved, {150, 120});
    world.engine().touch(Phase::Moved, {200, 160});
    EXPECT_EQ(game->getTrailPieces(), 3);
    EXPECT_EQ(game->getPath().size(), 3u);
    world.engine().touch(Phase::Ended, {250, 200});
    EXPECT_EQ(game->getLayerDraw()->getChildrenCount(), 0u);
    EXPECT_EQ(game->getPath().size(), 4u);
}

// Each symbol but the last raises the type by one, here from 4 to 5 to 6, and the last one
// destroys the carrier. The item won is that of the type it has reached by then, not of the type
// it was created with.
TEST_F(GameSceneTest, AThreeSymbolItemCarrierChangesKindAndDropsStorm) {
    startRun();
    Enemy* carrier = addEnemy({"V", "W", "M"}, 4);
    draw("V");
    EXPECT_EQ(carrier->getType(), 5);
    draw("W");
    EXPECT_EQ(carrier->getType(), 6);
    draw("M");
    EXPECT_TRUE(carrier->getIsDestroy());
    EXPECT_EQ(global()->stormCount, 0);
    // The item arrives about a second after the slash, so the stock is still 0 before this wait.
    // It is 0 after it as well, because the storm is spent on arrival.
    world.engine().advance(1.05f);
    EXPECT_TRUE(global()->isStorm) << "the won storm is used at once";
    EXPECT_EQ(global()->stormCount, 0);
    EXPECT_TRUE(game->getStormButton()->isVisible());
}

TEST_F(GameSceneTest, ACoinCarrierPaysOneCoinWhenItsCoinsArrive) {
    startRun();
    addEnemy({"M"}, 2);
    draw("M");
    EXPECT_EQ(countChildren<com::zelbo::glyphfury::CoinEffect>(game), 1);
    // The two waits bracket the arrival: nothing is paid 1.4 s after the stroke, and the coin is
    // there by 1.6 s. The slash alone pays nothing.
    world.engine().advance(1.4f);
    EXPECT_EQ(global()->coin, 100);
    world.engine().advance(0.2f);
    EXPECT_EQ(global()->coin, 101);
    EXPECT_EQ(world.countEffect("sounds/money.wav"), 1);
    EXPECT_EQ(game->getLabelCoin()->getString(), "101");
}

// The pair holds the hero's number and the count of orbs expected from one slash.
class EnergyOrbByHero : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(EnergyOrbByHero, EverySlashSendsAnOrbUnlessTheHeroHasNoWeapon) {
    const auto [hero, orbs] = GetParam();
    startRun(true, hero);
    addEnemy({"V"});
    draw("V");
    EXPECT_EQ(countChildren<com::zelbo::glyphfury::EnergyEffect>(game), orbs);
    EXPECT_EQ(game->getEnergyLayer()->isVisible(), orbs == 1);
}

INSTANTIATE_TEST_SUITE_P(Heroes, EnergyOrbByHero,
                         ::testing::Values(std::pair{1, 0}, std::pair{5, 0}, std::pair{2, 1}, std::pair{7, 1}));

// Enemies are made by direct calls with no frame in between, so none is removed and the list index
// equals the spawn number. The numbers 0 to 84 make 85 calls.
TEST_F(GameSceneTest, TheSpawnTableGivesCoinAndItemCarriersByCount) {
    startRun();
    for (int n = 0; n <= 84; ++n) game->crateEnemy();
    const auto objects = game->getVisibleObjects();
    auto kind = [&](int n) { return dynamic_cast<Enemy*>(objects.at(static_cast<std::size_t>(n)))->getType(); };
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(kind(n), 1) << n;
    for (int n : {7, 14, 21}) EXPECT_EQ(kind(n), 2) << n;
    // 84 is a multiple of both 7 and 12, and the item carrier wins over the coin carrier there.
    // Number 0 is a multiple of both too, yet it is plain, as the first loop checks.
    for (int n : {12, 24, 84}) EXPECT_GE(kind(n), 3) << n;
    EXPECT_EQ(game->getSpawnCount(), 85);
}

TEST_F(GameSceneTest, ItemCarriersTakeConsecutiveNamesAndPlainEnemiesOneName) {
    startRun();
    const auto& names = com::zelbo::glyphfury::DataHelper::getInstance()->templateNames;
    for (int n = 0; n <= 12; ++n) game->crateEnemy();
    const auto objects = game->getVisibleObjects();
    auto* carrier = dynamic_cast<Enemy*>(objects.at(12));
    const auto symbols = carrier->getNames();
    ASSERT_GE(symbols.size(), 2u);
    ASSERT_LE(symbols.size(), 3u);
    const auto start = std::find(names.begin(), names.end(), symbols[0]) - names.begin();
    for (std::size_t k = 0; k < symbols.size(); ++k) {
        // The run of names wraps round the end of the list: with ten names and a start at index 9,
        // the second symbol would be the one at index 0.
        EXPECT_EQ(symbols[k], names[(static_cast<std::size_t>(start) + k) % names.size()]);
    }
    EXPECT_EQ(dynamic_cast<Enemy*>(objects.at(0))->getNames().size(), 1u);
}

class CustomSymbolsByScore : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(CustomSymbolsByScore, CustomSymbolsAppearOnlyOnceTheScorePassesNine) {
    startRun();
    const int score = GetParam();
    global()->score = score;
    // Seven spawns, numbers 0 to 6, stop just short of the first coin carrier, so these are all
    // plain enemies. Above a score of 9 the custom symbols must mix with the others, neither
    // missing nor taking over.
    for (int n = 0; n < 7; ++n) game->crateEnemy();
    int custom = 0;
    for (GameObject* object : game->getVisibleObjects()) {
        const std::string name = object->getName();
        custom += name == "Custom1" || name == "Custom2";
    }
    if (score <= 9) {
        EXPECT_EQ(custom, 0);
    } else {
        EXPECT_GT(custom, 0);
        EXPECT_LT(custom, 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, CustomSymbolsByScore, ::testing::Values(9, 10));

TEST_F(GameSceneTest, IntervalsSpeedUpAfterScoresTwentyAndFifty) {
    startRun();
    // The lookups below compare floats exactly, so an interval must be the very value listed, not
    // one merely close to it. 0.9 and 1.0 belong to both sets.
    const std::set<float> middle = {0.9f, 1.0f, 1.2f, 1.3f, 1.4f, 1.5f};
    const std::set<float> fast = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    global()->score = 20;
    world.engine().advance(1.6f);
    EXPECT_FLOAT_EQ(game->getSpawnInterval(), 1.5f);
    for (int tick = 0; tick < 10; ++tick) {
        // The score is set again before each wait so that the tick sees exactly this value. 21 is
        // the first score past the limit of 20, as 51 is past 50.
        global()->score = 21;
        // The extra 0.05 s carries the clock past the next spawn tick, where a new interval may be
        // chosen.
        world.engine().advance(game->getSpawnInterval() + 0.05f);
        clearEnemies();
        EXPECT_TRUE(middle.count(game->getSpawnInterval())) << game->getSpawnInterval();
    }
    for (int tick = 0; tick < 10; ++tick) {
        global()->score = 51;
        world.engine().advance(game->getSpawnInterval() + 0.05f);
        clearEnemies();
        EXPECT_TRUE(fast.count(game->getSpawnInterval())) << game->getSpawnInterval();
    }
}

TEST_F(GameSceneTest, BurningEnemiesAreGoneAfterTheNextSpawnTick) {
    startRun();
    Enemy* burning = addEnemy({"V"});
    burning->setState(2);
    Enemy* walking = addEnemy({"W"}, 1, {520, 200});
    // Just past the first spawn tick at 1.5 s, which is the step that sweeps out enemies in state
    // 2.
    world.engine().advance(1.55f);
    const auto objects = game->getVisibleObjects();
    EXPECT_FALSE(objects.contains(burning));
    EXPECT_TRUE(objects.contains(walking));
    // The pointer can still be read after the scene has dropped the enemy because the fixture's
    // `kept` list holds a reference.
    EXPECT_EQ(burning->getParent(), nullptr);
}

TEST_F(GameSceneTest, FirstEnemyArrivesAfterOnePointFiveSeconds) {
    startRun();
    // At 60 frames a second, 89 steps are about 1.48 s and 91 about 1.52 s. Frame 90 itself is
    // left out, since rounding could put the tick on either side of it.
    world.engine().step(89);
    EXPECT_EQ(game->getSpawnCount(), 0);
    world.engine().step(2);
    EXPECT_EQ(game->getSpawnCount(), 1);
}

TEST_F(GameSceneTest, AnEnemyReachingTheHeroEndsTheRunOnce) {
    startRun();
    for (int n = 0; n < 3; ++n) game->crateEnemy();
    // Put two enemies on the hero at once.
    const eng::Vec2 hero = game->getPlayer()->getChildren().front()->getPosition();
    // A copy, so the enemies can still be checked for a parent after the scene has emptied its own
    // list.
    auto objects = game->getVisibleObjects();
    objects.at(0)->setPosition(hero);
    objects.at(1)->setPosition(hero);
    world.clearSounds();
    eng::RefPtr<GameScene> keep(game); // replaced in this very frame, after the physics step
    world.engine().step(1);
    EXPECT_EQ(world.countEffect("sounds/gameover.wav"), 1);
    EXPECT_EQ(game->getGameState(), 0);
    EXPECT_EQ(listed(), 0u);
    for (GameObject* object : objects) EXPECT_EQ(object->getParent(), nullptr);
    world.engine().step(1);
    EXPECT_NE(world.layer<com::zelbo::glyphfury::GameOverScene>(), nullptr);
}

TEST_F(GameSceneTest, AWeaponHitRemovesOnlyTheEnemyItTouched) {
    // Mended: a weapon meeting one enemy used to empty the whole list.
    startRun(true, 3);
    Enemy* hit = addEnemy({"V"}, 1, {110, 700});
    Enemy* other = addEnemy({"W"}, 1, {520, 200});
    // The swords fly left, right, up and down from above the hero; the left one crosses `hit`.
    eng::Sprite* heroOne = eng::Sprite::create("AniPlayer1-1.png");
    ASSERT_NE(heroOne, nullptr);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    // Replaces the position given above. On a screen 640 wide this is x = 150, level with the left
    // sword's path, while the other enemy stays far from all four.
    hit->setPosition(visible.width * 0.5f - 170, visible.height * 0.5f + heroOne->getContentSize().width * 0.5f);
    // Called directly, without a stroke, so only a weapon's contact can take an enemy off the
    // list. The second that follows ends before the first spawn at 1.5 s, so no new enemy gets in
    // the way.
    game->energyAttack();
    world.engine().advance(1.0f);
    const auto objects = game->getVisibleObjects();
    EXPECT_FALSE(objects.contains(hit));
    EXPECT_TRUE(objects.contains(other));
    draw("W");
    EXPECT_TRUE(other->getIsDestroy()) << "the other enemy can still be slashed";
}

} // namespace
} // namespace game_tests
