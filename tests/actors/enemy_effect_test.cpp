// The death animation: its frames by kind and side, its half-second life, and an
// effect whose first frame is missing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/enemy_effect.h"
#include "engine/base/ref_ptr.h"
#include "tests/actors/actor_fixture.h"

namespace actors_test {
namespace {

using com::zelbo::glyphfury::EnemyEffect;

// Checks the slashed-enemy animation by placing effects in the fixture's scene, advancing its
// clock and reading which frame the sprite shows. place() builds an effect for a side and a kind,
// positions it and adds it to the scene. The tests hold the returned RefPtr, so an effect can
// still be inspected after it has left the scene. They cover the frame sequence and removal, the
// frame names by side, the game-object calls that have no effect here, and a first frame that
// can't be found.
class EnemyEffectTest : public ActorTest {
protected:
    eng::RefPtr<EnemyEffect> place(int pos, int type) {
        eng::RefPtr<EnemyEffect> effect(EnemyEffect::create(1, pos, type));
        EXPECT_TRUE(effect);
        // EXPECT_TRUE records a failure and carries on, so a null effect has to leave here before
        // setPosition would dereference it.
        if (!effect) return effect;
        effect->setPosition(200.0f, 300.0f);
        scene()->addChild(effect.get(), 2);
        return effect;
    }
};

TEST_F(EnemyEffectTest, KindFourFromTheRightPlaysItsRightSlashedFramesOnceThenGoesAtHalfASecond) {
    eng::RefPtr<EnemyEffect> effect = place(1, 4);
    eng::Sprite* body = effect->getEnemySprite();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getParent(), effect.get());
    EXPECT_EQ(body->getPosition(), eng::Vec2());
    EXPECT_EQ(body->getLocalZOrder(), 0);
    EXPECT_TRUE(showsFrame(body, "enemy_4_right_slashed_01.png"));
    const std::vector<std::string> frames = {"enemy_4_right_slashed_01.png", "enemy_4_right_slashed_02.png",
                                             "enemy_4_right_slashed_03.png", "enemy_4_right_slashed_04.png"};
    // Moves the checks to the middle of each 0.1 s frame: they fall at 0.05, 0.15, 0.25 and 0.35
    // s, away from the changes.
    advance(0.05f);
    for (const std::string& frame : frames) {
        EXPECT_TRUE(showsFrame(body, frame)) << frame;
        advance(0.1f);
    }
    // 0.45 s: the last frame holds until the effect goes.
    EXPECT_TRUE(showsFrame(body, frames.back()));
    EXPECT_EQ(effect->getParent(), scene());
    advance(0.05f);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(effect->getNumberOfRunningActions(), 0u);
}

TEST_F(EnemyEffectTest, PicturesFollowTheSideWord) {
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "enemy_2_left_slashed_01.png"},
        {1, "enemy_2_right_slashed_01.png"},
        {2, "enemy_2_top_slashed_01.png"},
        {3, "enemy_2_bottom_slashed_01.png"},
    };
    for (const auto& [pos, frame] : cases) {
        eng::RefPtr<EnemyEffect> effect = place(pos, 2);
        EXPECT_TRUE(showsFrame(effect->getEnemySprite(), frame)) << frame;
    }
}

TEST_F(EnemyEffectTest, TakesNoPartInPlay) {
    eng::RefPtr<EnemyEffect> effect = place(3, 6);
    EXPECT_EQ(effect->getType(), 0);
    EXPECT_EQ(effect->getState(), 0);
    EXPECT_EQ(effect->getName(), "");
    effect->setName("V");
    effect->setState(2);
    effect->destroy();
    EXPECT_EQ(effect->getName(), "");
    EXPECT_EQ(effect->getState(), 0);
    EXPECT_EQ(effect->getParent(), scene());
    EXPECT_EQ(effect->getPhysicsBody(), nullptr);
    EXPECT_EQ(effect->getEnemySprite()->getPhysicsBody(), nullptr);

    // Side 3 and kind 6 must both carry over for the copy to show enemy_6_bottom.
    eng::RefPtr<EnemyEffect> copy(effect->cloning());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(showsFrame(copy->getEnemySprite(), "enemy_6_bottom_slashed_01.png"));
}

TEST_F(EnemyEffectTest, MissingFirstFrameLeavesAnEmptyEffectThatStays) {
    removeFrame("enemy_3_top_slashed_01.png");
    eng::RefPtr<EnemyEffect> effect = place(2, 3);
    EXPECT_EQ(effect->getEnemySprite(), nullptr);
    EXPECT_EQ(effect->getChildrenCount(), 0u);
    advance(1.0f);
    EXPECT_EQ(effect->getParent(), scene()) << "only the caller's own removal takes it away";

    // Side 9 has no side word, so create() still gives an object, but one without a sprite.
    eng::RefPtr<EnemyEffect> nowhere = place(9, 3);
    EXPECT_EQ(nowhere->getChildrenCount(), 0u);
}

} // namespace
} // namespace actors_test
