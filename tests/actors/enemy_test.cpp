// Enemies: walking by side, kind and score, the slowed walk, freeze and burn, the
// storm spin, slashing through symbols, names, copies, the colour change and the
// flash, and an enemy whose pictures are missing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/enemy.h"
#include "actors/fire_effect.h"
#include "engine/base/ref_ptr.h"
#include "engine/physics/physics_body.h"
#include "state/global.h"
#include "tests/actors/actor_fixture.h"

namespace actors_test {
namespace {

using com::zelbo::glyphfury::Enemy;
using com::zelbo::glyphfury::Global;

// Drives enemies through the fixture's scene and clock and compares position, frames, state and
// children with fixed expectations. spawn() creates an enemy from its symbols, side and kind and
// puts it at kStart unless told otherwise; a test then starts a walk, freeze, burn or spin, lets
// time pass and looks at the result. shownSymbol() and bodies() tell which symbol is up and which
// body sprites the enemy has. Walk time depends on the score in the shared Global, which is read
// as the walk starts, so a score has to be set before that.
const eng::Vec2 kStart{320.0f, 568.0f};

class EnemyTest : public ActorTest {
protected:
    // The pos argument is the side the enemy comes from: 0 left, 1 right, 2 top, 3 bottom. It
    // walks away from that side, so pos 0 moves towards larger x.
    eng::RefPtr<Enemy> spawn(const std::vector<std::string>& symbols, int pos, int type,
                             eng::Vec2 at = kStart) {
        eng::RefPtr<Enemy> enemy(Enemy::create(symbols, pos, type));
        EXPECT_TRUE(enemy);
        if (!enemy) return enemy;
        enemy->setPosition(at);
        scene()->addChild(enemy.get(), 2);
        return enemy;
    }

    // The one symbol sprite shown, or -1 when none or several are.
    static int shownSymbol(const Enemy& enemy) {
        // -1 also means "none found yet", so a second visible sprite is noticed because shown has
        // already been set.
        int shown = -1;
        const auto& sprites = enemy.getSymbolSprites();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (!sprites.at(i)->isVisible()) continue;
            if (shown != -1) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }

    // The body sprites under an enemy, in the order they were added.
    static std::vector<eng::Sprite*> bodies(const Enemy& enemy) {
        std::vector<eng::Sprite*> found;
        for (eng::Node* child : enemy.getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            // Z-order 1 is not enough to pick out a body: the ice block also sits at 1 and is
            // ruled out by its node name, "ice".
            if (sprite && child->getLocalZOrder() == 1 && child->getName().empty()) found.push_back(sprite);
        }
        return found;
    }
};

// One row of the walk table. movement is the whole offset from kStart that the enemy must have
// covered once seconds have passed.
struct WalkCase {
    const char* label;
    int pos;
    int type;
    int score;
    float seconds;
    eng::Vec2 movement;
};

TEST_F(EnemyTest, WalksHalfTheScreenInTheTimeTheScoreAndSideGive) {
    const eng::Size visible = visibleSize();
    const eng::Vec2 right{visible.width * 0.5f, 0.0f};
    const eng::Vec2 up{0.0f, visible.height * 0.5f};
    // The rows sit around the steps in the score. From the top or bottom, kind 1 takes 6 s at
    // score 20 but 4 s at 21, and kind 2 takes 8 s at 20, 7 s at 35 and 6 s at 51. From the left,
    // kind 1 keeps its 6 s even at score 80.
    const std::vector<WalkCase> cases = {
        {"kind 1 from the left, score 0", 0, 1, 0, 6.0f, right},
        {"kind 1 from the left, score 80", 0, 1, 80, 6.0f, right},
        {"kind 2 from the right, score 51", 1, 2, 51, 8.0f, -right},
        {"kind 2 from the top, score 20", 2, 2, 20, 8.0f, -up},
        {"kind 2 from the top, score 35", 2, 2, 35, 7.0f, -up},
        {"kind 2 from the top, score 51", 2, 2, 51, 6.0f, -up},
        {"kind 1 from the bottom, score 20", 3, 1, 20, 6.0f, up},
        {"kind 1 from the bottom, score 21", 3, 1, 21, 4.0f, up},
        {"kind 1 from the top, score 51", 2, 1, 51, 4.0f, -up},
        {"kind 6 from the bottom, score 50", 3, 6, 50, 7.0f, up},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.label);
        Global::getInstance()->score = c.score;
        eng::RefPtr<Enemy> enemy = spawn({"V"}, c.pos, c.type);
        enemy->runNormalAction();
        // The walk reads the score when it starts, not while it runs.
        Global::getInstance()->score = 0;
        // Brackets the arrival. The slowest row covers 320 units in 8 s, so 0.1 s before the end
        // it is still 4 units short and passes the 1 unit check. The extra second afterwards shows
        // that the enemy stops there and does not walk on.
        advance(c.seconds - 0.1f);
        EXPECT_GT(enemy->getPosition().distance(kStart + c.movement), 1.0f);
        advance(0.1f);
        EXPECT_LT(enemy->getPosition().distance(kStart + c.movement), 0.01f);
        advance(1.0f);
        EXPECT_LT(enemy->getPosition().distance(kStart + c.movement), 0.01f);
        // The end of a walk does not take the enemy out of the scene, and the next row spawns at
        // the same kStart.
        enemy->removeFromParent();
    }
}

TEST_F(EnemyTest, SlowedWalkGoesTheWholeDistanceAgainOverEighteenSecondsFromWhereItStands) {
    eng::RefPtr<Enemy> enemy = spawn({"V"}, 0, 1);
    enemy->runNormalAction();
    advance(3.0f); // half of its six-second walk
    const eng::Vec2 halfway = enemy->getPosition();
    EXPECT_NEAR(halfway.x, kStart.x + 160.0f, 0.5f);
    // Set to a non-zero value first, because runNormalAction() puts the state back to 0 and the
    // slowed walk must not.
    enemy->setState(1);
    enemy->runSlowAction();
    EXPECT_EQ(enemy->getState(), 1) << "a slowed walk leaves the state alone";
    // From x 480 the slowed walk covers another 320 units in 18 s, about 17.8 a second. At 17.9 s
    // it is therefore some 1.8 units short, just enough for the 1 unit margin, and it ends at x
    // 800.
    advance(17.9f);
    EXPECT_LT(enemy->getPositionX(), halfway.x + 320.0f - 1.0f);
    advance(0.1f);
    EXPECT_NEAR(enemy->getPositionX(), halfway.x + 320.0f, 0.01f);
}

TEST_F(EnemyTest, SlowedAnimationShowsEachWalkFrameForSixTenthsOfASecond) {
    eng::RefPtr<Enemy> enemy = spawn({"V"}, 2, 1);
    enemy->runSlowAction();
    // The two checks, at 0.5 and 0.7 s, lie on either side of the frame change at 0.6 s.
    advance(0.5f);
    EXPECT_TRUE(showsFrame(enemy->getEnemySprite(), "enemy_1_top_01.png"));
    advance(0.2f);
    EXPECT_TRUE(showsFrame(enemy->getEnemySprite(), "enemy_1_top_02.png"));
}

TEST_F(EnemyTest, WalkCyclesFourFramesNamedForKindAndSide) {
    eng::RefPtr<Enemy> enemy = spawn({"V"}, 1, 4);
    enemy->runNormalAction();
    // Walk frames for side 1 use the word "normal", where the death effect's frames for the same
    // side say "right".
    const std::vector<std::string> expected = {"enemy_4_normal_01.png", "enemy_4_normal_02.png",
                                               "enemy_4_normal_03.png", "enemy_4_normal_04.png",
                                               "enemy_4_normal_01.png"};
    // The checks fall at 0.1, 0.3, 0.5, 0.7 and 0.9 s, the middle of each 0.2 s frame, and the
    // fifth sees the cycle start over.
    advance(0.1f);
    for (const std::string& frame : expected) {
        EXPECT_TRUE(showsFrame(enemy->getEnemySprite(), frame)) << frame;
        advance(0.2f);
    }
}

TEST_F(EnemyTest, BodyCarriesTheEnemyPhysicsBody) {
    eng::RefPtr<Enemy> enemy = spawn({"V"}, 3, 2);
    eng::Sprite* body = enemy->getEnemySprite();
    ASSERT_NE(body, nullptr);
    // The physics body hangs on the sprite; asking the enemy node itself for one gives null.
    EXPECT_EQ(enemy->getPhysicsBody(), nullptr);
    eng::PhysicsBody* physics = body->getPhysicsBody();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->getTag(), 200);
    // Of the three masks only this one is narrow: 2 here, against 4 on the hero's body.
    EXPECT_EQ(physics->getContactTestBitmask(), 2u);
    EXPECT_EQ(physics->getCategoryBitmask(), 0xffffffffu);
    EXPECT_EQ(physics->getCollisionBitmask(), 0xffffffffu);
    EXPECT_TRUE(physics->isDynamic());
    EXPECT_FALSE(physics->isGravityEnabled());
    EXPECT_FALSE(physics->isRotationEnabled());
    EXPECT_EQ(physics->getBoxSize(), lookOf("enemy_2_bottom_01.png").size);
    EXPECT_EQ(physics->getOffset(), eng::Vec2());
    EXPECT_EQ(physics->getMaterial().density, 1.0f);
    EXPECT_EQ(physics->getMaterial().restitution, 0.0f);
    EXPECT_EQ(physics->getMaterial().friction, 1.0f);
}

TEST_F(EnemyTest, ThreeSymbolsNeedThreeSlashes) {
    eng::RefPtr<Enemy> enemy = spawn({"W", "M", "Caret"}, 0, 5);
    enemy->runNormalAction();
    ASSERT_EQ(enemy->getSymbolSprites().size(), 3u);
    // Sprites keep the order of the names, so one index serves both lists, and each name picks a
    // lower-case picture file.
    EXPECT_TRUE(showsFrame(enemy->getSymbolSprites().at(0), "w.png"));
    EXPECT_TRUE(showsFrame(enemy->getSymbolSprites().at(1), "m.png"));
    EXPECT_TRUE(showsFrame(enemy->getSymbolSprites().at(2), "caret.png"));
    EXPECT_EQ(shownSymbol(*enemy), 0);

    // destroy() is one slash, not a removal. While a symbol is left it only moves the index on and
    // shows the next one; the slash on the last symbol hides the enemy, takes it out of the scene
    // and stops its actions.
    enemy->destroy();
    EXPECT_EQ(shownSymbol(*enemy), 1);
    EXPECT_EQ(enemy->getIndex(), 1);
    EXPECT_FALSE(enemy->getIsDestroy());
    enemy->destroy();
    EXPECT_EQ(shownSymbol(*enemy), 2);
    EXPECT_EQ(enemy->getParent(), scene()) << "it goes on walking";
    const eng::Vec2 before = enemy->getPosition();
    advance(0.5f);
    EXPECT_GT(enemy->getPositionX(), before.x);

    enemy->destroy();
    EXPECT_TRUE(enemy->getIsDestroy());
    EXPECT_FALSE(enemy->isVisible());
    // The enemy has left the scene, but the local RefPtr still owns it, so it can be read here.
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
}

TEST_F(EnemyTest, NameIsTheCurrentSymbolAndMovedOnceSlashed) {
    eng::RefPtr<Enemy> enemy = spawn({"V", "W"}, 0, 3);
    EXPECT_EQ(enemy->getName(), "V");
    // setName() overwrites the entry at the current index, so the symbol that stood there is lost
    // from the list while the later ones stay as they were.
    enemy->setName("moved");
    EXPECT_EQ(enemy->getName(), "moved");
    EXPECT_EQ(enemy->getNames(), (std::vector<std::string>{"moved", "W"}));
    enemy->destroy();
    EXPECT_EQ(enemy->getName(), "W") << "the next symbol keeps its own name";
    enemy->setName("moved");
    enemy->destroy();
    EXPECT_EQ(enemy->getName(), "moved");
    // The node's own name is a different thing.
    EXPECT_EQ(static_cast<eng::Node&>(*enemy).getName(), "");
}

TEST_F(EnemyTest, IndexOutsideTheNamesAnswersMovedAndChangesNothing) {
    eng::RefPtr<Enemy> enemy = spawn({"V", "W"}, 0, 3);
    // 2 is the first index past the end, 7 lies well beyond it and -1 lies before the start; all
    // three must be turned away when reading and when writing.
    for (int index : {2, 7, -1}) {
        SCOPED_TRACE(index);
        enemy->setIndex(index);
        EXPECT_EQ(enemy->getName(), "moved");
        enemy->setName("Caret");
        EXPECT_EQ(enemy->getNames(), (std::vector<std::string>{"V", "W"}));
    }
    // With no symbols even the starting index 0 is outside the list, so the name is "moved" at
    // once and the first slash finishes the enemy.
    eng::RefPtr<Enemy> empty = spawn({}, 0, 1);
    EXPECT_EQ(empty->getName(), "moved");
    empty->destroy();
    EXPECT_TRUE(empty->getIsDestroy());
}

TEST_F(EnemyTest, SlashWithAnIndexOutsideTheSymbolsRemovesTheEnemy) {
    eng::RefPtr<Enemy> enemy = spawn({"V", "W", "M"}, 0, 3);
    // Even one step on, at -2, the index would point at no symbol, so the slash has nothing to
    // show next and ends the enemy although three symbols were never slashed.
    enemy->setIndex(-3);
    enemy->destroy();
    EXPECT_TRUE(enemy->getIsDestroy());
    EXPECT_EQ(enemy->getParent(), nullptr);
}

TEST_F(EnemyTest, CloningStartsOverAtTheFirstSymbolWalkingWithABody) {
    eng::RefPtr<Enemy> enemy = spawn({"Caret", "V", "Horizontal"}, 2, 4);
    // Two slashes and a changed state take the original away from its starting values, so a copy
    // that took over index 2 or state 1 would be caught below.
    enemy->destroy();
    enemy->destroy();
    enemy->setState(1);
    ASSERT_EQ(enemy->getIndex(), 2);

    eng::RefPtr<Enemy> copy(enemy->cloning());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getIndex(), 0);
    EXPECT_EQ(copy->getState(), 0);
    EXPECT_FALSE(copy->getIsDestroy());
    EXPECT_EQ(copy->getNames(), enemy->getNames());
    EXPECT_EQ(copy->getPos(), 2);
    EXPECT_EQ(copy->getType(), 4);
    EXPECT_EQ(shownSymbol(*copy), 0);
    EXPECT_TRUE(showsFrame(copy->getSymbolSprites().at(0), "caret.png"));
    ASSERT_NE(copy->getEnemySprite(), nullptr);
    EXPECT_NE(copy->getEnemySprite()->getPhysicsBody(), nullptr);

    // cloning1() starts over in the same way as cloning() but leaves out the physics body.
    eng::RefPtr<Enemy> passenger(enemy->cloning1());
    ASSERT_TRUE(passenger);
    EXPECT_EQ(passenger->getIndex(), 0);
    EXPECT_EQ(shownSymbol(*passenger), 0);
    ASSERT_NE(passenger->getEnemySprite(), nullptr);
    EXPECT_EQ(passenger->getEnemySprite()->getPhysicsBody(), nullptr);
}

TEST_F(EnemyTest, FlashesByKindAndByHowItWasBuilt) {
    struct Case {
        int type;
        bool withPhysics;
        bool flashes;
    };
    // Built with a physics body, kinds 1 and 2 stay plain while 3 and 6 flash. Built without one,
    // kind 2 flashes as well and kind 1 still does not.
    for (const Case& c : std::vector<Case>{{1, true, false},
                                           {2, true, false},
                                           {3, true, true},
                                           {6, true, true},
                                           {1, false, false},
                                           {2, false, true},
                                           {5, false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.type << (c.withPhysics ? " with" : " without") << " physics");
        eng::RefPtr<Enemy> enemy(c.withPhysics ? Enemy::create({"V"}, 0, c.type)
                                               : Enemy::create({"V"}, 0, c.type, false));
        ASSERT_TRUE(enemy);
        scene()->addChild(enemy.get());
        // Two frames in, the tint is still climbing up from black, so a flashing body is not
        // white. Around 0.15 s it would be back at full colour and the comparison with white would
        // miss the flash.
        step(2);
        EXPECT_EQ(enemy->getEnemySprite()->getColor() != eng::Color3B::WHITE, c.flashes);
        enemy->removeFromParent();
    }
}

TEST_F(EnemyTest, FreezesOneSecondAfterTheWalkStarts) {
    eng::RefPtr<Enemy> enemy = spawn({"V"}, 0, 1);
    enemy->runIceAction();
    // Checks at 0.95 and 1.05 s bracket the one-second mark.
    advance(0.95f);
    EXPECT_EQ(enemy->getState(), 0);
    EXPECT_EQ(enemy->getChildByName("ice"), nullptr);
    advance(0.1f);
    EXPECT_EQ(enemy->getState(), 1);
    auto* ice = dynamic_cast<eng::Sprite*>(enemy->getChildByName("ice"));
    ASSERT_NE(ice, nullptr);
    EXPECT_TRUE(showsFrame(ice, "img-iceberg.png"));
    EXPECT_EQ(ice->getLocalZOrder(), 1);
    EXPECT_EQ(ice->getPosition(), eng::Vec2());
    // If the timer kept running it would fire again and add further blocks; the child count at the
    // end, two seconds later, also guards against that.
    EXPECT_FALSE(enemy->isScheduled("nextIce"));

    // The walk stops where it was after one second; the body goes on animating.
    EXPECT_NEAR(enemy->getPositionX(), kStart.x + 320.0f / 6.0f, 0.5f);
    const eng::Vec2 frozen = enemy->getPosition();
    advance(2.0f);
    EXPECT_EQ(enemy->getPosition(), frozen);
    EXPECT_GT(enemy->getEnemySprite()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(enemy->getChildren().size(), 3u) << "body, symbol and one ice block";
}

TEST_F(EnemyTest, WalkingAgainWithinTheFirstSecondStillFreezes) {
    eng::RefPtr<Enemy> enemy = spawn({"V"}, 3, 1);
    enemy->runIceAction();
    advance(0.5f);
    // Starting a walk replaces the movement but does not cancel the pending freeze.
    enemy->runNormalAction();
    // The second counts from runIceAction(), not from the new walk: at 0.5 + 0.45 = 0.95 s nothing
    // has happened yet, and at 1.05 s the enemy is frozen although its second walk is only 0.55 s
    // old.
    advance(0.45f);
    EXPECT_EQ(enemy->getState(), 0);
    advance(0.1f);
    EXPECT_EQ(enemy->getState(), 1);
    EXPECT_NE(enemy->getChildByName("ice"), nullptr);
    const eng::Vec2 frozen = enemy->getPosition();
    // The freeze has to stop the walk that is running now, not just the one it was started with.
    advance(1.0f);
    EXPECT_EQ(enemy->getPosition(), frozen);
}

TEST_F(EnemyTest, BurnsOneSecondAfterTheWalkStarts) {
    eng::RefPtr<Enemy> enemy = spawn({"V"}, 1, 2);
    enemy->runFireAction();
    advance(0.95f);
    EXPECT_EQ(enemy->getState(), 0);
    advance(0.1f);
    EXPECT_EQ(enemy->getState(), 2);
    // The flame is a FireEffect node of its own, found by its node name, where the ice is a plain
    // sprite.
    auto* fire = dynamic_cast<com::zelbo::glyphfury::FireEffect*>(enemy->getChildByName("fire"));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getLocalZOrder(), 1);
    EXPECT_FALSE(enemy->isScheduled("nextFire"));
    const eng::Vec2 stopped = enemy->getPosition();
    advance(1.0f);
    EXPECT_EQ(enemy->getPosition(), stopped);

    // Walking again keeps the flame.
    enemy->runNormalAction();
    // The state goes back to 0 while the flame stays, so a child named "fire" does not prove that
    // the state is 2.
    EXPECT_EQ(enemy->getState(), 0);
    EXPECT_NE(enemy->getChildByName("fire"), nullptr);
}

TEST_F(EnemyTest, StormSpinsTheBodyAndTheFirstSymbolTwiceAboutTheVerticalAxis) {
    eng::RefPtr<Enemy> enemy = spawn({"V", "M"}, 0, 3);
    enemy->destroy(); // the second symbol is shown; the first one still spins
    enemy->RunStormAction();
    advance(2.5f);
    // Halfway through five seconds the spin has done 360 of its 720 degrees. It turns 144 degrees
    // a second, 2.4 in a frame of 1/60 s, so a margin of 4 allows for being one frame off.
    EXPECT_NEAR(enemy->getEnemySprite()->getRotation3D().y, 360.0f, 4.0f);
    advance(2.5f);
    for (eng::Node* node : {static_cast<eng::Node*>(enemy->getEnemySprite()),
                            static_cast<eng::Node*>(enemy->getSymbolSprites().at(0))}) {
        // The angle stays at 720 after the spin; it is not folded back to 0.
        EXPECT_NEAR(node->getRotation3D().y, 720.0f, 0.01f);
        EXPECT_EQ(node->getRotation3D().x, 0.0f);
        EXPECT_EQ(node->getRotation3D().z, 0.0f);
    }
    EXPECT_EQ(enemy->getSymbolSprites().at(1)->getRotation3D().y, 0.0f);
}

TEST_F(EnemyTest, ColourChangeAddsANewBodyAndKeepsThePhysicsOnTheFirst) {
    eng::RefPtr<Enemy> enemy = spawn({"V", "W", "M"}, 1, 3);
    enemy->runNormalAction();
    advance(2.0f);
    eng::Sprite* first = enemy->getEnemySprite();
    enemy->setName("moved");
    enemy->destroy();
    // The type has to be set before changeColorEnemy(), which picks the new frames by it: type 4
    // from the right gives enemy_4_normal.
    enemy->setType(4);
    enemy->changeColorEnemy();

    const std::vector<eng::Sprite*> found = bodies(*enemy);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], first);
    // getEnemySprite() now answers the new body while the physics stays on the first one. After a
    // colour change, code that needs the physics body can't find it through getEnemySprite().
    EXPECT_EQ(found[1], enemy->getEnemySprite());
    ASSERT_NE(first->getPhysicsBody(), nullptr);
    EXPECT_EQ(first->getPhysicsBody()->getTag(), 200);
    EXPECT_EQ(found[1]->getPhysicsBody(), nullptr);
    EXPECT_TRUE(showsFrame(found[1], "enemy_4_normal_01.png"));
    EXPECT_GT(first->getNumberOfRunningActions(), 0u) << "the old body keeps animating and flashing";
    EXPECT_EQ(found[1]->getNumberOfRunningActions(), 2u) << "walk animation and flash";
    // Index 1 survives the change: the symbol already slashed does not come back and the second is
    // still the one shown.
    EXPECT_EQ(shownSymbol(*enemy), 1);
    // The new body's animation starts at its own first frame, so 0.3 s falls in the middle of its
    // second.
    advance(0.3f);
    EXPECT_TRUE(showsFrame(found[1], "enemy_4_normal_02.png"));

    // The walk goes on undisturbed: eight seconds for an item carrier.
    advance(5.6f);
    EXPECT_GT(enemy->getPositionX(), kStart.x - 320.0f + 1.0f);
    advance(0.2f);
    EXPECT_NEAR(enemy->getPositionX(), kStart.x - 320.0f, 0.01f);
}

TEST_F(EnemyTest, SymbolNamesOutsideTheTableKeepTheSpritesInStep) {
    eng::RefPtr<Enemy> enemy = spawn({"V", "moved", "Z"}, 0, 3);
    ASSERT_EQ(enemy->getSymbolSprites().size(), 3u);
    // A name without a picture still gets a sprite, just one without a frame. Skipping it would
    // put "Z" at sprite 1 while its name is at index 2, and the wrong symbol would be shown.
    EXPECT_EQ(enemy->getSymbolSprites().at(1)->getSpriteFrame(), nullptr);
    enemy->destroy();
    enemy->destroy();
    EXPECT_TRUE(showsFrame(enemy->getSymbolSprites().at(2), "z.png"));
    EXPECT_EQ(shownSymbol(*enemy), 2);
}

TEST_F(EnemyTest, MissingFirstFrameLeavesAnEnemyWithoutABodyThatStillWalks) {
    removeFrame("enemy_3_left_01.png");
    eng::RefPtr<Enemy> enemy = spawn({"V", "W"}, 0, 3);
    EXPECT_EQ(enemy->getEnemySprite(), nullptr);
    // Without the first walk frame the symbols are not built either, although the enemy still has
    // its two names.
    EXPECT_TRUE(enemy->getSymbolSprites().empty());
    EXPECT_EQ(enemy->getChildrenCount(), 0u);
    // None of these calls may rely on a sprite being there. The movement acts on the enemy node,
    // so it goes on without one.
    enemy->runNormalAction();
    enemy->runSlowAction();
    enemy->RunStormAction();
    enemy->changeColorEnemy();
    advance(1.0f);
    EXPECT_GT(enemy->getPositionX(), kStart.x);
    enemy->runIceAction();
    advance(1.1f);
    EXPECT_EQ(enemy->getState(), 1);

    // One slash is enough here in spite of the two names, since there is no symbol sprite left to
    // show.
    enemy->destroy();
    EXPECT_TRUE(enemy->getIsDestroy());
    EXPECT_EQ(enemy->getParent(), nullptr);
}

TEST_F(EnemyTest, SideOutsideTheFourBuildsNothingAndDoesNotMove) {
    // 4 is the first number past the four sides. It gives neither a picture nor a direction, so
    // the walk below leaves the enemy at kStart.
    eng::RefPtr<Enemy> enemy = spawn({"V"}, 4, 1);
    EXPECT_EQ(enemy->getEnemySprite(), nullptr);
    enemy->runNormalAction();
    advance(1.0f);
    EXPECT_EQ(enemy->getPosition(), kStart);
}

TEST_F(EnemyTest, MissingIceAndFirePicturesStillChangeTheState) {
    removeFrame("img-iceberg.png");
    removeFrame("fire-1.png");
    eng::RefPtr<Enemy> frozen = spawn({"V"}, 0, 1);
    eng::RefPtr<Enemy> burning = spawn({"V"}, 1, 1);
    frozen->runIceAction();
    burning->runFireAction();
    advance(1.1f);
    EXPECT_EQ(frozen->getState(), 1);
    EXPECT_EQ(frozen->getChildByName("ice"), nullptr);
    EXPECT_EQ(burning->getState(), 2);
    // The two effects differ when their picture is missing: the ice adds no child at all, while
    // the fire still adds its node with nothing inside.
    ASSERT_NE(burning->getChildByName("fire"), nullptr);
    EXPECT_EQ(burning->getChildByName("fire")->getChildrenCount(), 0u);
}

// --- The look ---------------------------------------------------------------

TEST_F(EnemyTest, FrozenBlockIsDrawnOverTheBodyAndTheSymbolOverBoth) {
    eng::RefPtr<Enemy> enemy = spawn({"V"}, 0, 1);
    enemy->runIceAction();
    advance(1.1f);
    const eng::Vec2 at = enemy->getPosition();
    // The walk animation goes on under the ice, so the frame showing at this moment is looked up
    // and not assumed; its colour is needed below.
    std::string bodyFrame;
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "enemy_1_left_0" + std::to_string(k) + ".png";
        if (showsFrame(enemy->getEnemySprite(), name)) bodyFrame = name;
    }
    ASSERT_FALSE(bodyFrame.empty());
    const eng::Color4B body = lookOf(bodyFrame).colour;
    const eng::Color4B ice = lookOf("img-iceberg.png").colour;
    const eng::Color4B symbol = lookOf("v.png").colour;
    // The pixel checks tell the layers apart by colour alone, so they would prove nothing if two
    // of the colours were close.
    ASSERT_FALSE(near(body, ice) || near(ice, symbol) || near(body, symbol));

    // The points move outwards from the centre. 24 is past the symbol's edge at 15 but within the
    // ice, which ends at 30; 36 is past the ice but within the body, which ends at 40.
    const eng::Image image = capture();
    EXPECT_TRUE(near(pixelAt(image, at), symbol));
    EXPECT_TRUE(near(pixelAt(image, at + eng::Vec2(24.0f, 0.0f)), ice)); // ice is 60 wide, the symbol 30
    EXPECT_TRUE(near(pixelAt(image, at + eng::Vec2(0.0f, -30.0f)), ice));
    EXPECT_TRUE(near(pixelAt(image, at + eng::Vec2(36.0f, 0.0f)), body)); // the body is 80 wide
    EXPECT_TRUE(near(pixelAt(image, at + eng::Vec2(0.0f, 45.0f)), body));
}

TEST_F(EnemyTest, FlashPulsesTheBodyBetweenBlackAndItsColourButNotTheSymbol) {
    eng::RefPtr<Enemy> flashing = spawn({"V"}, 0, 3, {160.0f, 568.0f});
    // Kind 1 does not flash, so it serves as the control. It stands 320 units to the side to keep
    // the two bodies from overlapping in the picture.
    eng::RefPtr<Enemy> plain = spawn({"V"}, 0, 1, {480.0f, 568.0f});
    // High enough on the body to miss the symbol drawn over its centre.
    const eng::Vec2 onBody{0.0f, 40.0f};
    const eng::Color4B bodyColour = lookOf("enemy_3_left_01.png").colour;
    const eng::Color4B plainColour = lookOf("enemy_1_left_01.png").colour;
    const eng::Color4B symbol = lookOf("v.png").colour;
    // Not a test for pure black: one frame into a climb that takes nine, a channel can already be
    // at about 28 of 255.
    auto dark = [](eng::Color4B c) { return c.r < 40 && c.g < 40 && c.b < 40; };

    step(1); // the first step wraps white to black and climbs back
    eng::Image image = capture();
    EXPECT_TRUE(dark(pixelAt(image, flashing->getPosition() + onBody)));
    EXPECT_TRUE(near(pixelAt(image, flashing->getPosition()), symbol));
    EXPECT_TRUE(near(pixelAt(image, plain->getPosition() + onBody), plainColour));

    // 1 + 8 = 9 frames of 1/60 s make the 0.15 s.
    step(8); // 0.15 s: back at full colour
    image = capture();
    EXPECT_TRUE(near(pixelAt(image, flashing->getPosition() + onBody), bodyColour));

    step(9); // 0.3 s: the reverse has brought it down to black again
    image = capture();
    EXPECT_TRUE(dark(pixelAt(image, flashing->getPosition() + onBody)));
    EXPECT_TRUE(near(pixelAt(image, plain->getPosition() + onBody), plainColour));
}

} // namespace
} // namespace actors_test
