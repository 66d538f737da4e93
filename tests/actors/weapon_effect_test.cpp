// The weapon volleys: pictures, types and body tags of the six weapons, the sword's
// angle table, spinning and flapping, the 1.2 s flight, and missing pictures.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/axe_effect.h"
#include "actors/hammer_effect.h"
#include "actors/leaf_hat_effect.h"
#include "actors/shuriken_effect.h"
#include "actors/sword_effect.h"
#include "actors/tornado_effect.h"
#include "engine/base/ref_ptr.h"
#include "engine/files/files.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "tests/actors/actor_fixture.h"

namespace actors_test {
namespace {

using namespace com::zelbo::glyphfury;

// What is expected of one weapon. The label only names the case in failure messages.
struct WeaponCase {
    const char* label;
    std::function<WeaponEffect*()> create;
    std::string picture;
    // Tells a frame of a sprite sheet from a loose picture file; the two are checked with
    // different helpers and go missing in different ways.
    bool fromSheet;
    // Not a unique key: the shuriken and the leaf hat both report 0.
    int type;
    int tag;
};

// The order of the entries matters, because tests below pick weapons by index: 0 is the sword, 1
// to 3 are the ones that spin, 4 and 5 the ones that change pictures.
const std::vector<WeaponCase>& weapons() {
    static const std::vector<WeaponCase> all = {
        {"sword", [] { return SwordEffect::create(); }, "img_weapons_player3.png", false, 2, 10},
        {"hammer", [] { return HammerEffect::create(); }, "img_weapons_player6.png", false, 3, 10},
        {"shuriken", [] { return ShurikenEffect::create(); }, "img_weapons_player4.png", false, 0, 10},
        {"axe", [] { return AxeEffect::create(); }, "img_weapons_player2.png", false, 1, 10},
        {"leaf hat", [] { return LeafHatEffect::create(); }, "leafhat1.png", false, 0, 10},
        {"tornado", [] { return TornadoEffect::create(); }, "storm_1.png", true, 40, 40},
    };
    return all;
}

const eng::Vec2 kHero{320.0f, 628.0f};

class WeaponEffectTest : public ActorTest {
protected:
    // Puts a weapon in the scene at the hero's place before starting it, so the flight begins at
    // kHero. A weapon fresh from create has no physics body, but one returned from here does.
    eng::RefPtr<WeaponEffect> launch(const WeaponCase& weapon, eng::Vec2 target) {
        eng::RefPtr<WeaponEffect> effect(weapon.create());
        EXPECT_TRUE(effect);
        // EXPECT_TRUE does not stop the test, so a failed create returns here before the pointer
        // is used.
        if (!effect) return effect;
        scene()->addChild(effect.get(), 2);
        effect->setPosition(kHero);
        effect->startTo(target);
        return effect;
    }
};

TEST_F(WeaponEffectTest, EachWeaponHasItsPictureTypeAndBody) {
    for (const WeaponCase& weapon : weapons()) {
        SCOPED_TRACE(weapon.label);
        // The direction is static and carries over from sword to sword and from test to test, so
        // it is set back before a launch that should start at the first table entry.
        SwordEffect::direction = 0;
        eng::RefPtr<WeaponEffect> effect = launch(weapon, {0.0f, kHero.y});
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->getType(), weapon.type);
        EXPECT_EQ(effect->getContentSize(), lookOf(weapon.picture).size);
        eng::PhysicsBody* body = effect->getPhysicsBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getTag(), weapon.tag);
        EXPECT_EQ(body->getContactTestBitmask(), 1u);
        EXPECT_EQ(body->getCategoryBitmask(), 0xffffffffu);
        EXPECT_EQ(body->getCollisionBitmask(), 0xffffffffu);
        EXPECT_FALSE(body->isDynamic());
        // With the box as large as the picture and no offset, the body covers exactly the weapon's
        // own rectangle.
        EXPECT_EQ(body->getBoxSize(), effect->getContentSize());
        EXPECT_EQ(body->getOffset(), eng::Vec2());
        // Takes the weapon out before the next one is launched from the same spot.
        effect->removeFromParent();
    }
}

TEST_F(WeaponEffectTest, FliesAfterAFifthOfASecondAndRemovesItselfAtOnePointTwo) {
    for (const WeaponCase& weapon : weapons()) {
        SCOPED_TRACE(weapon.label);
        SwordEffect::direction = 0;
        // The target lies straight below the hero, so only y changes during the flight and one
        // coordinate is enough to follow it.
        const eng::Vec2 target{kHero.x, 0.0f};
        eng::RefPtr<WeaponEffect> effect = launch(weapon, target);
        advance(0.15f);
        EXPECT_EQ(effect->getPosition(), kHero);
        // The total is now 0.7 s: 0.2 s of waiting and half of the one-second flight, so y should
        // be 628 / 2 = 314.
        advance(0.55f); // halfway through the flight
        EXPECT_NEAR(effect->getPositionY(), kHero.y * 0.5f, 1.0f);
        // At 1.15 s the weapon is still attached; the last 0.05 s complete the 1.2 s.
        advance(0.45f);
        EXPECT_EQ(effect->getParent(), scene());
        advance(0.05f);
        EXPECT_EQ(effect->getParent(), nullptr);
        EXPECT_EQ(effect->getPosition(), target);
        // The endless spin or picture loop has to stop together with the flight, or it would still
        // be counted here.
        EXPECT_EQ(effect->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(WeaponEffectTest, HeroThreesVolleyPointsLeftRightUpDown) {
    SwordEffect::direction = 0;
    const eng::Size visible = visibleSize();
    // The targets are listed in the order of the sword's angle table, since each launch takes the
    // next entry. An angle of 0 points up and positive angles turn clockwise, so left is -90 and
    // down is 180.
    const std::vector<eng::Vec2> targets = {
        {0.0f, kHero.y}, {visible.width, kHero.y}, {kHero.x, visible.height}, {kHero.x, 0.0f}};
    const std::vector<float> angles = {-90.0f, 90.0f, 0.0f, 180.0f};
    std::vector<eng::RefPtr<WeaponEffect>> swords;
    for (const eng::Vec2& target : targets)
        swords.push_back(launch(weapons()[0], target));
    // The counter is left at 4 after a full volley, one past the last entry, and it is the next
    // launch that has to wrap it.
    ASSERT_EQ(SwordEffect::direction, 4);
    for (std::size_t i = 0; i < swords.size(); ++i)
        EXPECT_EQ(swords[i]->getRotation(), angles[i]) << i;
    // At 0.7 s the swords are in mid-flight, where a spinning weapon would have left its starting
    // angle.
    advance(0.7f);
    for (std::size_t i = 0; i < swords.size(); ++i)
        EXPECT_EQ(swords[i]->getRotation(), angles[i]) << "no spin";

    // A fifth sword without a reset starts the table over.
    eng::RefPtr<WeaponEffect> fifth = launch(weapons()[0], targets[0]);
    EXPECT_EQ(fifth->getRotation(), -90.0f);
    // The fifth launch used the static counter again, so it is cleared for whichever test comes
    // next.
    SwordEffect::direction = 0;
}

TEST_F(WeaponEffectTest, HammerAxeAndShurikenTurnOnceEveryHalfSecond) {
    for (std::size_t i : {1u, 2u, 3u}) {
        SCOPED_TRACE(weapons()[i].label);
        eng::RefPtr<WeaponEffect> effect = launch(weapons()[i], {0.0f, kHero.y});
        // One turn in half a second is 720 degrees a second, so 0.25 s give 180 and 0.35 s give
        // 252. The spin starts at launch and not after the 0.2 s wait, which would leave only 36
        // degrees here.
        advance(0.25f);
        EXPECT_NEAR(effect->getRotation(), 180.0f, 1.0f);
        advance(0.1f);
        EXPECT_NEAR(effect->getRotation(), 252.0f, 1.0f);
        effect->removeFromParent();
    }
}

TEST_F(WeaponEffectTest, LeafHatAndTornadoLoopTheirThreePictures) {
    struct Case {
        std::size_t weapon;
        std::vector<std::string> pictures;
    };
    const std::vector<Case> cases = {{4, {"leafhat1.png", "leafhat2.png", "leafhat3.png"}},
                                     {5, {"storm_1.png", "storm_2.png", "storm_3.png"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(weapons()[c.weapon].label);
        eng::RefPtr<WeaponEffect> effect = launch(weapons()[c.weapon], {0.0f, kHero.y});
        // Samples fall in the middle of each 0.1 s picture. The six checks end at 0.55 s, well
        // before the weapon removes itself at 1.2 s.
        advance(0.05f);
        for (int round = 0; round < 2; ++round) {
            for (const std::string& picture : c.pictures) {
                EXPECT_TRUE(weapons()[c.weapon].fromSheet ? showsFrame(effect.get(), picture)
                                                          : showsFile(effect.get(), picture))
                    << picture;
                advance(0.1f);
            }
        }
        EXPECT_EQ(effect->getRotation(), 0.0f);
        effect->removeFromParent();
    }
}

TEST_F(WeaponEffectTest, BodyIsMadeOnceAndCanLeaveItsWorld) {
    usePhysicsScene();
    eng::RefPtr<WeaponEffect> effect(HammerEffect::create());
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->getPhysicsBody(), nullptr);
    scene()->addChild(effect.get());
    effect->createBody();
    eng::PhysicsBody* body = effect->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    // A second call must keep the body that is there, which the pointer comparison below confirms.
    effect->createBody();
    EXPECT_EQ(effect->getPhysicsBody(), body);
    step();
    EXPECT_EQ(body->getWorld(), scene()->getPhysicsWorld());

    effect->destroyBody(scene()->getPhysicsWorld());
    EXPECT_EQ(body->getWorld(), nullptr);
    // By now the body has left its world and no world is passed either; the call must tolerate
    // both, and the following frame must run without the body.
    effect->destroyBody(nullptr);
    step();

    // A weapon that never had a body must accept the call too, and must not gain a body from it.
    eng::RefPtr<WeaponEffect> bare(AxeEffect::create());
    bare->destroyBody(scene()->getPhysicsWorld());
    EXPECT_EQ(bare->getPhysicsBody(), nullptr);
}

TEST_F(WeaponEffectTest, MissingPicturesGiveNull) {
    // Two steps are needed to cover all six weapons: empty search paths hide the five loose files,
    // while the tornado's picture comes from a sheet and has to be removed by name.
    eng::Files::getInstance()->setSearchPaths({});
    removeFrame("storm_1.png");
    for (const WeaponCase& weapon : weapons()) {
        EXPECT_EQ(weapon.create(), nullptr) << weapon.label;
    }
}

} // namespace
} // namespace actors_test
