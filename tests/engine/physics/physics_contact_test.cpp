// Contact-begin delivery: which pairs are reported, what the listener's answer
// does, and listeners that tear down nodes or the scene while the world steps.

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace eng;
using physics_test::BoxSpec;
using physics_test::PhysicsTest;
using physics_test::ProbeNode;

constexpr int kHero = 100;
constexpr int kEnemy = 200;

// The game's pair: a static hero testing 4 and a walking enemy testing 2.
BoxSpec hero() {
    return {.tag = kHero, .position = {320, 480}, .dynamic = false, .contactTest = 4};
}
BoxSpec enemy(Vec2 at = {160, 480}) {
    return {.tag = kEnemy, .position = at, .contactTest = 2};
}

class PhysicsContact : public PhysicsTest {};

TEST_F(PhysicsContact, HeroAndEnemyMeetingReportOneContactBegin) {
    listen();
    addBox(hero());
    Node* walker = addBox(enemy());
    walk(walker, {4, 0}, 30); // 120 units: touching from about frame 25 on
    walk(walker, {0, 0}, 30); // and staying in touch
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contactsBetween(kHero, kEnemy), 1);
}

TEST_F(PhysicsContact, ContactNamesBothBodiesAndTheirNodes) {
    Node* heroNode = addBox(hero());
    Node* enemyNode = addBox(enemy({300, 480}));
    std::vector<std::pair<Node*, Node*>> seen;
    onContact = [&](eng::PhysicsContact& c) {
        seen.emplace_back(c.getBodyA()->getNode(), c.getBodyB()->getNode());
    };
    listen();
    engine.step();
    ASSERT_EQ(seen.size(), 1u);
    const bool heroFirst = seen[0].first == heroNode;
    EXPECT_EQ(heroFirst ? seen[0].second : seen[0].first, enemyNode);
    EXPECT_EQ(heroFirst ? seen[0].first : seen[0].second, heroNode);
}

struct MaskCase {
    const char* name;
    std::uint32_t categoryA, testA, categoryB, testB;
    bool reported;
};

TEST_F(PhysicsContact, ReportedOnlyWhenOneCategoryMeetsTheOthersContactTest) {
    const MaskCase cases[] = {
        {"both sides tested", 0xffffffffu, 4, 0xffffffffu, 2, true},
        {"neither category in the other's test", 1, 4, 1, 2, false},
        {"A's category in B's test only", 2, 0, 1, 2, true},
        {"B's category in A's test only", 1, 4, 4, 0, true},
        {"tests of zero", 0xffffffffu, 0, 0xffffffffu, 0, false},
        {"high bits beyond Box2D's 16", 0x10000u, 0, 1, 0x10000u, true},
        {"high bits that miss", 0x10000u, 0, 1, 0x20000u, false},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        contacts.clear();
        Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(layer);
        listen();
        Node* a = addBox({.tag = 1, .position = {100, 100}, .category = c.categoryA, .contactTest = c.testA});
        Node* b = addBox({.tag = 2, .position = {140, 100}, .category = c.categoryB, .contactTest = c.testB});
        engine.step(3);
        EXPECT_EQ(contacts.size(), c.reported ? 1u : 0u);
        a->removeFromParent();
        b->removeFromParent();
    }
}

// A box dropped onto a static floor: where it ends up tells whether the contact was processed.
class Landing : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        world().setGravity({0, -980});
    }
    Node* dropOntoFloor(const BoxSpec& floorSpec, BoxSpec box) {
        addBox(floorSpec);
        box.gravity = true;
        Node* node = addBox(box);
        engine.advance(1.5f);
        return node;
    }
    static BoxSpec floor() { return {.tag = 1, .position = {320, 300}, .size = {600, 40}, .dynamic = false}; }
    static BoxSpec box() { return {.tag = 2, .position = {320, 420}}; }
};

TEST_F(Landing, AcceptedContactStopsTheBoxOnTheFloor) {
    listen(true);
    Node* node = dropOntoFloor(floor(), box());
    EXPECT_NEAR(node->getPositionY(), 350.0f, 2.0f); // floor top 320 + half the box
    EXPECT_EQ(contacts.size(), 1u);
}

TEST_F(Landing, RefusedContactLetsTheBoxFallThrough) {
    listen(false);
    Node* node = dropOntoFloor(floor(), box());
    EXPECT_LT(node->getPositionY(), 200.0f);
    EXPECT_EQ(contacts.size(), 1u); // refused once, not asked again while passing through
}

TEST_F(Landing, CollisionMasksThatMissPassEvenWhenTestedAndAccepted) {
    listen(true);
    BoxSpec b = box();
    b.category = 2;
    b.collision = 2;
    BoxSpec f = floor();
    f.category = 1; // not in the box's collision mask, though the box's category is in the floor's
    Node* node = dropOntoFloor(f, b);
    EXPECT_LT(node->getPositionY(), 200.0f);
    EXPECT_EQ(contacts.size(), 1u);
}

TEST_F(Landing, SpinningBoxWithCollisionMaskZeroPassesThroughStaticBox) {
    listen(true);
    addBox(floor());
    BoxSpec spec = box();
    spec.gravity = true;
    spec.collision = 0;
    Node* node = addBox(spec);
    node->getPhysicsBody()->setRotationEnable(true);
    node->getPhysicsBody()->setAngularVelocity(3.0f);
    engine.advance(1.0f);
    EXPECT_LT(node->getPositionY(), 200.0f);
    // Counter-clockwise radians become clockwise degrees on the node: about -172 after 1 s.
    EXPECT_NEAR(node->getRotation(), -3.0f * 180.0f / 3.14159265f, 5.0f);
}

TEST_F(PhysicsContact, RemovingTheEnemysNodeInsideTheCallbackIsSafe) {
    // As in the game: the body sits on a sprite whose parent is the enemy.
    bool enemyFreed = false;
    addBox(hero());
    ProbeNode* enemyNode = ProbeNode::create(&enemyFreed);
    enemyNode->setPosition(200, 480);
    layer->addChild(enemyNode);
    Node* bodySprite = addBox(enemy({0, 0}), enemyNode);
    engine.step(); // the pool lets go: the layer is the enemy's only owner
    onContact = [&](eng::PhysicsContact& c) {
        PhysicsBody* e = c.getBodyA()->getTag() == kEnemy ? c.getBodyA() : c.getBodyB();
        ASSERT_EQ(e->getNode(), bodySprite);
        e->getNode()->getParent()->removeFromParent();
        EXPECT_TRUE(enemyFreed);
        EXPECT_EQ(e->getNode(), nullptr); // the body outlives its node until the step is over
    };
    listen(true);
    for (int i = 0; i < 40 && !enemyFreed; ++i)
        walk(enemyNode, {4, 0}, 1);
    EXPECT_TRUE(enemyFreed);
    EXPECT_EQ(contacts.size(), 1u);
    EXPECT_EQ(world().getBodies().size(), 1u);
    engine.step(10);
}

TEST_F(PhysicsContact, TwoEnemiesRemovedInTheSameStep) {
    addBox(hero());
    Node* left = addBox(enemy({250, 480}));
    Node* right = addBox(enemy({390, 480}));
    engine.step();
    onContact = [&](eng::PhysicsContact& c) {
        PhysicsBody* e = c.getBodyA()->getTag() == kEnemy ? c.getBodyA() : c.getBodyB();
        if (e->getNode()) e->getNode()->removeFromParent();
    };
    listen(true);
    left->setPositionX(280); // both start touching the hero in the same step
    right->setPositionX(360);
    engine.step();
    EXPECT_EQ(contactsBetween(kHero, kEnemy), 2);
    EXPECT_EQ(world().getBodies().size(), 1u);
    engine.step(5);
}

TEST_F(PhysicsContact, ReplacingTheSceneInsideTheCallbackIsSafe) {
    bool heroFreed = false;
    ProbeNode* heroNode = ProbeNode::create(&heroFreed);
    heroNode->setContentSize({60, 60});
    heroNode->setAnchorPoint({0.5f, 0.5f});
    heroNode->setPosition(320, 480);
    heroNode->setPhysicsBody(makeBody(hero()));
    layer->addChild(heroNode);
    Node* walker = addBox(enemy());
    RefPtr<Scene> next(Scene::create());
    onContact = [&](eng::PhysicsContact&) { Director::getInstance()->replaceScene(next.get()); };
    listen(true);
    scene = nullptr; // the director's to drop
    for (int i = 0; i < 40 && Director::getInstance()->getRunningScene() != next; ++i) {
        walker->setPositionX(walker->getPositionX() + 4);
        engine.step();
    }
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_EQ(contacts.size(), 1u);
    engine.step(2);
    EXPECT_TRUE(heroFreed);
}

TEST_F(PhysicsContact, NodeWithABodyAddedInsideTheCallbackJoinsAfterTheStep) {
    addBox(hero());
    Node* walker = addBox(enemy());
    Node* added = nullptr;
    onContact = [&](eng::PhysicsContact& c) {
        if (c.getBodyA()->getTag() == 7 || c.getBodyB()->getTag() == 7 || added) return;
        added = addBox({.tag = 7, .position = {320, 600}, .dynamic = true, .contactTest = 1});
    };
    listen(true);
    walk(walker, {4, 0}, 30);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(world().getBodies().size(), 3u);
    // The new body collides like any other once the world has created it.
    walk(added, {0, -4}, 30);
    EXPECT_GE(contactsBetween(7, kHero), 1);
}

TEST_F(PhysicsContact, BodyMovedByItsNodeNeverSleeps) {
    for (bool gravity : {false, true}) { // with gravity (none in this world) Box2D may put it to sleep
        SCOPED_TRACE(gravity ? "gravity on" : "gravity off");
        contacts.clear();
        listen();
        Node* heroNode = addBox(hero());
        BoxSpec spec = enemy();
        spec.gravity = gravity;
        Node* walker = addBox(spec);
        engine.advance(3.0f); // standing still long enough to fall asleep
        walk(walker, {4, 0}, 30);
        EXPECT_EQ(contactsBetween(kHero, kEnemy), 1);
        heroNode->removeFromParent();
        walker->removeFromParent();
        Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(layer);
    }
}

} // namespace
