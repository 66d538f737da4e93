// The short-lived effects: coins to the counter, a won item to its button, the
// flame and the falling decoration.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "actors/coin_effect.h"
#include "actors/fire_effect.h"
#include "actors/item_random.h"
#include "actors/ran_effect.h"
#include "engine/base/ref_ptr.h"
#include "engine/files/files.h"
#include "engine/physics/physics_body.h"
#include "tests/actors/actor_fixture.h"

namespace actors_test {
namespace {

using namespace com::zelbo::glyphfury;

// The two points differ on both axes, so a flight along x or y alone could not end at kTo. Halfway
// between them x is (150 + 550) / 2 = 350.
const eng::Vec2 kFrom{150.0f, 400.0f};
const eng::Vec2 kTo{550.0f, 1050.0f};

using RewardEffectsTest = ActorTest;

TEST_F(RewardEffectsTest, CoinDropShowsTwoCoinsOnTopOfEachOtherAndEndsWhenTheyArrive) {
    // The test holds its own reference, so the effect can still be asked for its parent and
    // position after it has taken itself out of the scene.
    eng::RefPtr<CoinEffect> coins(CoinEffect::create(kFrom, 2, kTo));
    ASSERT_TRUE(coins);
    scene()->addChild(coins.get(), 2);
    ASSERT_EQ(coins->getChildrenCount(), 2u);
    auto coin = [&](std::size_t i) { return dynamic_cast<eng::Sprite*>(coins->getChildren()[i]); };
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(coin(i)->getPosition(), kFrom);
        EXPECT_TRUE(showsFrame(coin(i), "img_coin_1.png"));
    }
    // Four frames are about 0.067 s, past the first picture change at 0.05 s and before the second
    // at 0.1 s.
    step(4);
    EXPECT_TRUE(showsFrame(coin(0), "img_coin_2.png")) << "the coins spin at 0.05 s per frame";
    // The coins wait before they fly: 27 frames in they have not moved, after 60 they are midway,
    // and frame 90 (1.5 s) ends the effect. That fits a wait of 0.5 s followed by one second of
    // flight.
    step(23); // 0.45 s
    EXPECT_EQ(coin(0)->getPosition(), kFrom);
    step(33); // 1.0 s: halfway
    EXPECT_EQ(coin(0)->getPosition(), coin(1)->getPosition());
    EXPECT_NEAR(coin(0)->getPositionX(), (kFrom.x + kTo.x) * 0.5f, 0.5f);
    // This makes 89 frames in all, the last one on which the effect may still be in the scene.
    step(29); // 1.483 s
    EXPECT_EQ(coins->getParent(), scene());
    step(1);
    EXPECT_EQ(coins->getParent(), nullptr);
    // The coins' positions are relative to the effect, so kFrom and kTo are also points of its
    // parent only while the effect stays at the origin.
    EXPECT_EQ(coins->getPosition(), eng::Vec2()) << "the effect itself never moves";
}

TEST_F(RewardEffectsTest, CoinDropWithoutItsFramesIsEmptyAndHarmless) {
    removeFrame("img_coin_1.png");
    eng::RefPtr<CoinEffect> coins(CoinEffect::create(kFrom, 2, kTo));
    ASSERT_TRUE(coins);
    scene()->addChild(coins.get(), 2);
    EXPECT_EQ(coins->getChildrenCount(), 0u);
    // Two seconds reach past the normal end at 1.5 s, so a closing step that relied on a coin
    // being there would fail here.
    advance(2.0f);
}

TEST_F(RewardEffectsTest, ItemShowsItsButtonPictureAndTravelsExactlyOneSecond) {
    const std::vector<std::pair<int, const char*>> cases = {{3, "btn-item-fire-normal.png"},
                                                            {4, "btn-item-ice-normal.png"},
                                                            {5, "btn-item-slow-normal.png"},
                                                            {6, "btn-item-storm-normal.png"}};
    for (const auto& [type, picture] : cases) {
        SCOPED_TRACE(type);
        eng::RefPtr<ItemRandom> item(ItemRandom::create(type, kFrom, kTo));
        ASSERT_TRUE(item);
        scene()->addChild(item.get(), 2);
        EXPECT_EQ(item->getPosition(), kFrom);
        ASSERT_EQ(item->getChildrenCount(), 1u);
        auto* sprite = dynamic_cast<eng::Sprite*>(item->getChildren()[0]);
        EXPECT_TRUE(showsFile(sprite, picture));
        // The picture sits at the item's own origin because here the node itself travels, unlike
        // the coin drop, where the children move inside a resting node.
        EXPECT_EQ(sprite->getPosition(), eng::Vec2());
        // After 59 frames the item must still be attached and short of the target. The 60th frame
        // has to do both things, put it exactly on kTo and remove it.
        step(59);
        EXPECT_EQ(item->getParent(), scene());
        EXPECT_NE(item->getPosition(), kTo);
        step(1); // 60 frames of 1/60 s
        EXPECT_EQ(item->getParent(), nullptr);
        EXPECT_EQ(item->getPosition(), kTo);
    }
}

TEST_F(RewardEffectsTest, ItemOfAnUnknownKindIsAnEmptyNodeThatStaysStill) {
    // The kinds with a picture are 3 to 6, so 2 and 7 probe the values just outside that range.
    // The item then ignores kFrom too and stays at the origin.
    for (int type : {0, 1, 2, 7}) {
        SCOPED_TRACE(type);
        eng::RefPtr<ItemRandom> item(ItemRandom::create(type, kFrom, kTo));
        ASSERT_TRUE(item);
        scene()->addChild(item.get(), 2);
        advance(2.0f);
        EXPECT_EQ(item->getChildrenCount(), 0u);
        EXPECT_EQ(item->getPosition(), eng::Vec2());
        EXPECT_EQ(item->getParent(), scene());
    }
}

TEST_F(RewardEffectsTest, ItemWhosePictureIsMissingStaysEmpty) {
    // With no search paths the button picture cannot be found, although 5 is a known kind. The
    // item then stays in the scene even after 1.5 s, longer than the one-second trip.
    eng::Files::getInstance()->setSearchPaths({});
    eng::RefPtr<ItemRandom> item(ItemRandom::create(5, kFrom, kTo));
    ASSERT_TRUE(item);
    scene()->addChild(item.get(), 2);
    advance(1.5f);
    EXPECT_EQ(item->getChildrenCount(), 0u);
    EXPECT_EQ(item->getParent(), scene());
}

TEST_F(RewardEffectsTest, FlameLoopsItsSixFrames) {
    eng::RefPtr<FireEffect> fire(FireEffect::create());
    ASSERT_TRUE(fire);
    scene()->addChild(fire.get());
    ASSERT_EQ(fire->getChildrenCount(), 1u);
    auto* flame = dynamic_cast<eng::Sprite*>(fire->getChildren()[0]);
    // Shifting by half a picture's time puts each sample in the middle of its 0.1 s slot (0.05,
    // 0.15, 0.25 s), away from the moments of change. The second round, from 0.65 s on, proves
    // that picture 6 is followed by picture 1.
    advance(0.05f);
    for (int round = 0; round < 2; ++round) {
        for (int k = 1; k <= 6; ++k) {
            const std::string frame = "fire-" + std::to_string(k) + ".png";
            EXPECT_TRUE(showsFrame(flame, frame)) << frame;
            advance(0.1f);
        }
    }
}

TEST_F(RewardEffectsTest, DecorationFallsAndTurnsUnderGravityAndIsGoneAtEightSeconds) {
    // The fall comes from the gravity of the scene's physics world, so that scene has to be in
    // place before the decoration is added.
    usePhysicsScene();
    const eng::Size visible = visibleSize();
    eng::RefPtr<RanEffect> decoration(RanEffect::create("2"));
    ASSERT_TRUE(decoration);
    decoration->setPosition(300.0f, visible.height + 20.0f);
    scene()->addChild(decoration.get(), 2);
    ASSERT_EQ(decoration->getChildrenCount(), 1u);
    auto* sprite = dynamic_cast<eng::Sprite*>(decoration->getChildren()[0]);
    ASSERT_TRUE(showsFrame(sprite, "img_2.png"));
    eng::PhysicsBody* body = sprite->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_TRUE(body->isGravityEnabled());
    EXPECT_TRUE(body->isRotationEnabled());
    // Both masks are zero, so the decoration neither bumps into other bodies nor reports contacts,
    // and its fall stays undisturbed.
    EXPECT_EQ(body->getCollisionBitmask(), 0u);
    EXPECT_EQ(body->getContactTestBitmask(), 0u);
    EXPECT_EQ(body->getBoxSize(), lookOf("img_2.png").size);

    const eng::Vec2 middle{lookOf("img_2.png").size.width * 0.5f, lookOf("img_2.png").size.height * 0.5f};
    // The centre is measured because a corner would also swing as the sprite turns, which would
    // mix rotation into the distance fallen.
    const eng::Vec2 top = sprite->convertToWorldSpace(middle);
    advance(2.0f);
    const eng::Vec2 after = sprite->convertToWorldSpace(middle);
    // Two seconds of free fall at 98 units/s² is about 196 units.
    EXPECT_NEAR(top.y - after.y, 196.0f, 20.0f);
    EXPECT_NEAR(after.x, top.x, 1.0f);
    // Two or three radians a second for two seconds.
    EXPECT_GT(std::fabs(sprite->getRotation()), 200.0f);
    // Two radians a second make 4 rad, about 229 degrees, and three make 6 rad, about 344, so both
    // speeds fall between the limits. The absolute value accepts a turn in either direction.
    EXPECT_LT(std::fabs(sprite->getRotation()), 360.0f);

    // Together with the two seconds above this is 7.9 s, just before the end; the next 0.15 s
    // reach 8.05 s.
    advance(5.9f);
    EXPECT_EQ(decoration->getParent(), scene());
    advance(0.15f);
    EXPECT_EQ(decoration->getParent(), nullptr);
    EXPECT_FALSE(decoration->isVisible());
    EXPECT_EQ(decoration->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(body->getWorld(), nullptr);
}

TEST_F(RewardEffectsTest, DecorationsTurnAtTwoOrThreeRadiansASecond) {
    usePhysicsScene();
    // A set keeps each speed once, so the comparison fails on a missing speed as well as on a
    // third one. If both are equally likely, twenty draws miss one of them about twice in a
    // million runs.
    std::set<float> speeds;
    for (int i = 0; i < 20; ++i) {
        RanEffect* decoration = RanEffect::create("1");
        ASSERT_NE(decoration, nullptr);
        speeds.insert(std::fabs(decoration->getChildren()[0]->getPhysicsBody()->getAngularVelocity()));
    }
    EXPECT_EQ(speeds, (std::set<float>{2.0f, 3.0f}));
}

TEST_F(RewardEffectsTest, DecorationWithoutItsFrameStillLeavesAtEightSeconds) {
    removeFrame("img_3.png");
    eng::RefPtr<RanEffect> decoration(RanEffect::create("3"));
    ASSERT_TRUE(decoration);
    scene()->addChild(decoration.get(), 2);
    EXPECT_EQ(decoration->getChildrenCount(), 0u);
    // The time limit must not depend on the sprite or its body, since neither exists here.
    advance(8.05f);
    EXPECT_EQ(decoration->getParent(), nullptr);
}

} // namespace
} // namespace actors_test
