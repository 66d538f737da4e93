// The hero: its picture and place, the idle animation, the attack pose, its body,
// and a hero whose pictures are missing.

#include <gtest/gtest.h>

#include "actors/player.h"
#include "engine/base/ref_ptr.h"
#include "engine/physics/physics_body.h"
#include "engine/director/director.h"
#include "engine/render/animation_cache.h"
#include "engine/render/texture_cache.h"
#include "tests/actors/actor_fixture.h"

namespace actors_test {
namespace {

using com::zelbo::glyphfury::Player;

// Puts a hero in the fixture's scene and checks what it shows as time passes: idle pictures 1 and
// 2 taking turns every 0.2 s, and picture 3 held after start() for the time given. The name passed
// to create() picks the picture files and is also the key of the cached idle animation. Other
// tests cover the physics box, the general game-object calls, a hero without pictures, and the
// attack picture being in the texture cache before it is first needed.
class PlayerTest : public ActorTest {
protected:
    eng::RefPtr<Player> hero(const std::string& name) {
        eng::RefPtr<Player> player(Player::create(name));
        EXPECT_TRUE(player);
        if (player) scene()->addChild(player.get(), 2);
        return player;
    }
};

TEST_F(PlayerTest, StandsWithItsLowerEdgeOnTheCentreLineAndIdles) {
    eng::RefPtr<Player> player = hero("4");
    eng::Sprite* sprite = player->getPlayerSprite();
    ASSERT_NE(sprite, nullptr);
    const eng::Size visible = visibleSize();
    // The test never positions the hero; the hero places its own sprite, 60 above the middle of
    // the visible area.
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(visible.width * 0.5f, visible.height * 0.5f + 60.0f));
    EXPECT_TRUE(showsFile(sprite, "AniPlayer4-1.png"));

    eng::Animation* idle = eng::AnimationCache::getInstance()->getAnimation("4");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(idle->getDelayPerUnit(), 0.2f);

    // Checks at 0.1, 0.3 and 0.5 s fall in the middle of the 0.2 s frames.
    advance(0.1f);
    EXPECT_TRUE(showsFile(sprite, "AniPlayer4-1.png"));
    advance(0.2f);
    EXPECT_TRUE(showsFile(sprite, "AniPlayer4-2.png"));
    advance(0.2f);
    EXPECT_TRUE(showsFile(sprite, "AniPlayer4-1.png"));
}

TEST_F(PlayerTest, AttackPoseHoldsForTheGivenTimeThenTheIdleFramesAlternate) {
    eng::RefPtr<Player> player = hero("3");
    eng::Sprite* sprite = player->getPlayerSprite();
    // At 0.3 s the idle is on its second picture, so the pose has to break into a running cycle.
    advance(0.3f);
    player->start(1.2f);
    EXPECT_TRUE(showsFile(sprite, "AniPlayer3-3.png"));
    EXPECT_EQ(sprite->getContentSize(), lookOf("AniPlayer3-3.png").size);
    advance(1.15f);
    EXPECT_TRUE(showsFile(sprite, "AniPlayer3-3.png"));
    // The pose ends at 1.2 s and the idle starts over at picture 1, whichever picture it was on
    // when the pose began.
    advance(0.1f); // 1.25 s
    EXPECT_TRUE(showsFile(sprite, "AniPlayer3-1.png"));
    advance(0.2f);
    EXPECT_TRUE(showsFile(sprite, "AniPlayer3-2.png"));
    advance(0.2f);
    EXPECT_TRUE(showsFile(sprite, "AniPlayer3-1.png"));
    // A count of one shows that no earlier idle is left running beside the new one.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(PlayerTest, SecondStartDoesNotPutOffTheFirstReturnToIdle) {
    eng::RefPtr<Player> player = hero("2");
    eng::Sprite* sprite = player->getPlayerSprite();
    player->start(1.2f);
    advance(0.6f);
    player->start(1.2f);
    // The second call would hold the pose until 0.6 + 1.2 = 1.8 s if it replaced the first return;
    // the idle is back at 1.25 s all the same.
    advance(0.65f); // 1.25 s after the first
    EXPECT_TRUE(showsFile(sprite, "AniPlayer2-1.png"));
}

TEST_F(PlayerTest, BodyIsAStaticBoxTaggedAsTheHero) {
    eng::RefPtr<Player> player = hero("7");
    EXPECT_EQ(player->getType(), 100);
    EXPECT_EQ(player->getState(), 0);
    eng::PhysicsBody* body = player->getPlayerSprite()->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getTag(), 100);
    EXPECT_EQ(body->getContactTestBitmask(), 4u);
    EXPECT_EQ(body->getCategoryBitmask(), 0xffffffffu);
    EXPECT_EQ(body->getCollisionBitmask(), 0xffffffffu);
    // Unlike the enemy's body, which is dynamic.
    EXPECT_FALSE(body->isDynamic());
    EXPECT_FALSE(body->isGravityEnabled());
    EXPECT_FALSE(body->isRotationEnabled());
    EXPECT_EQ(body->getBoxSize(), lookOf("AniPlayer7-1.png").size);
    EXPECT_EQ(body->getOffset(), eng::Vec2());
}

TEST_F(PlayerTest, GameObjectFace) {
    eng::RefPtr<Player> player = hero("5");
    EXPECT_EQ(player->getName(), "5");
    player->setState(3);
    player->reset();
    EXPECT_EQ(player->getState(), 0);

    eng::RefPtr<Player> copy(player->cloning());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getName(), "5");
    EXPECT_TRUE(showsFile(copy->getPlayerSprite(), "AniPlayer5-1.png"));

    player->setName("6");
    EXPECT_EQ(player->getName(), "6");
    // Leaves a return to idle pending, so that destroy() is called in the middle of a pose.
    player->start(1.0f);
    player->destroy();
    EXPECT_FALSE(player->isVisible());
    EXPECT_EQ(player->getNumberOfRunningActions(), 0u);
    // Unlike an enemy after its last slash, the hero is only hidden and stays in the scene.
    EXPECT_EQ(player->getParent(), scene());
}

TEST_F(PlayerTest, MissingPicturesLeaveAnEmptyHeroThatAnswersEveryCall) {
    eng::RefPtr<Player> player = hero("9");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->getPlayerSprite(), nullptr);
    EXPECT_EQ(player->getChildrenCount(), 0u);
    player->start(1.2f);
    // Runs past the 1.2 s so that the return to idle also happens without a sprite.
    advance(1.5f);
    player->animate();
    player->destroy();
    EXPECT_FALSE(player->isVisible());
}

} // namespace
// The attack pose was decoded at the first slash of every run, stalling that frame.
TEST_F(PlayerTest, AttackPoseIsLoadedWithTheHeroNotAtTheFirstSlash) {
    eng::RefPtr<Player> player = hero("5");
    // Has to be checked before start(), since showing the pose would load the picture anyway.
    EXPECT_NE(eng::Director::getInstance()->getTextureCache()->getTextureForKey("AniPlayer5-3.png"), nullptr);
    player->start(1.2f);
    EXPECT_TRUE(showsFile(player->getPlayerSprite(), "AniPlayer5-3.png"));
}

} // namespace actors_test
