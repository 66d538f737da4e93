// Bodies follow their nodes: the pose comes from the node's world transform before
// each step, and dynamic bodies with gravity write theirs back through the parent.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_body_impl.h"
#include "engine/physics/physics_units.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace eng;
using physics_test::BoxSpec;
using physics_test::PhysicsTest;

class PhysicsPose : public PhysicsTest {};

TEST_F(PhysicsPose, FallingBodyMovesItsNodeInTheParentsSpace) {
    world().setGravity({0, -320});
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    layer->addChild(parent);
    Node* box = addBox({.position = {100, 300}, .size = {20, 20}, .gravity = true}, parent);
    const Vec2 start = box->convertToWorldSpace({10, 10});
    engine.step(60);
    const Vec2 end = box->convertToWorldSpace({10, 10});
    // Sixty semi-implicit Euler steps of 1/60 s: g/2 * (1 + 1/60) in world units.
    const float fall = 160.0f * (1.0f + 1.0f / 60.0f);
    EXPECT_NEAR(start.y - end.y, fall, 1.0f);
    EXPECT_NEAR(end.x, start.x, 1e-3f);
    EXPECT_NEAR(box->getPositionY(), 300.0f - fall / 2.0f, 0.5f); // the parent doubles everything
}

TEST_F(PhysicsPose, BoxFollowsTheNodesRotationAndItsParentsPlace) {
    world().setGravity({0, -980});
    // A shelf 100 units right of its node's anchor; turned 90 degrees clockwise it
    // sits 100 units below the anchor, at world (300, 200).
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    layer->addChild(parent);
    Node* shelf = Node::create();
    shelf->setPosition(200, 250);
    shelf->setRotation(90.0f);
    PhysicsBody* body = PhysicsBody::createBox({40, 40}, {}, {100, 0});
    body->setDynamic(false);
    shelf->setPhysicsBody(body);
    parent->addChild(shelf);
    Node* box = addBox({.position = {300, 600}, .size = {20, 20}, .gravity = true});
    engine.advance(2.0f);
    // Resting on the shelf's top (220) rather than falling past, or landing 200 units higher
    // as it would if the turn went the other way.
    EXPECT_NEAR(box->getPositionY(), 230.0f, 1.5f);
    EXPECT_NEAR(box->getPositionX(), 300.0f, 1.0f);
}

TEST_F(PhysicsPose, NodeMovedByTheGameMovesItsBody) {
    world().setGravity({0, -980});
    Node* floor = addBox({.position = {320, 100}, .size = {600, 40}, .dynamic = false});
    Node* box = addBox({.position = {320, 300}, .size = {20, 20}, .gravity = true});
    engine.advance(1.0f);
    EXPECT_NEAR(box->getPositionY(), 130.0f, 1.5f);
    floor->setPositionY(400); // lifting the floor through the resting box: it now falls from there
    box->setPosition(320, 500);
    engine.advance(1.0f);
    EXPECT_NEAR(box->getPositionY(), 430.0f, 1.5f);
}

// Regression: a body that fell asleep in a step kept its node's old pose, so the
// next step took that pose back and woke its heap again.
TEST_F(PhysicsPose, NodesKeepUpWithBodiesThatFallAsleep) {
    world().setGravity({0, -980});
    addBox({.position = {320, 100}, .size = {600, 40}, .dynamic = false});
    std::vector<Node*> boxes;
    for (int i = 0; i < 40; ++i) {
        // Two rows that land on each other and settle as a heap.
        boxes.push_back(addBox({.position = {40.0f + 28.0f * (i % 20), 200.0f + 30.0f * (i / 20)},
                                .size = {20, 20},
                                .gravity = true}));
    }
    int lagging = 0; // steps in which a node was left behind its body
    for (int frame = 0; frame < 360; ++frame) {
        engine.step();
        for (Node* box : boxes) {
            const Vec2 body = physics::toUnits(box->getPhysicsBody()->impl()->body->GetPosition());
            lagging += box->getPosition().distance(body) > 1e-3f ? 1 : 0;
        }
    }
    EXPECT_EQ(lagging, 0);
    int awake = 0;
    for (Node* box : boxes)
        awake += box->getPhysicsBody()->impl()->body->IsAwake() ? 1 : 0;
    EXPECT_EQ(awake, 0);
}

TEST_F(PhysicsPose, BodiesWithoutGravityLeaveTheirNodesAlone) {
    world().setGravity({0, -980});
    Node* still = addBox({.position = {100, 500}, .gravity = false});
    Node* fixed = addBox({.position = {300, 500}, .dynamic = false, .gravity = true});
    engine.step(30);
    EXPECT_EQ(still->getPosition(), Vec2(100, 500));
    EXPECT_EQ(fixed->getPosition(), Vec2(300, 500));
}

TEST_F(PhysicsPose, SettingsTakeEffectWhileInTheWorld) {
    world().setGravity({0, -980});
    Node* box = addBox({.position = {320, 500}, .gravity = false});
    engine.step(10);
    EXPECT_EQ(box->getPositionY(), 500.0f);
    box->getPhysicsBody()->setGravityEnable(true);
    engine.step(10);
    EXPECT_LT(box->getPositionY(), 499.0f);
    EXPECT_LT(box->getPhysicsBody()->getVelocity().y, -100.0f);
    box->getPhysicsBody()->setDynamic(false);
    const float y = box->getPositionY();
    engine.step(10);
    EXPECT_EQ(box->getPositionY(), y);
}

TEST_F(PhysicsPose, NodeLeavingTheSceneTakesItsBodyAlong) {
    Node* a = addBox({.tag = 1, .position = {100, 100}});
    addBox({.tag = 2, .position = {300, 100}});
    ASSERT_EQ(world().getBodies().size(), 2u);
    RefPtr<Node> keep(a);
    a->removeFromParent();
    EXPECT_EQ(world().getBodies().size(), 1u);
    EXPECT_EQ(a->getPhysicsBody()->getWorld(), nullptr);
    layer->addChild(a); // back again: a new Box2D body, same settings
    EXPECT_EQ(world().getBodies().size(), 2u);
    a->setPhysicsBody(nullptr);
    EXPECT_EQ(world().getBodies().size(), 1u);
    engine.step();
}

// Leaving is a mark, not a search: many bodies leaving in any order, some coming back, keep
// the list exact and in the order the bodies came, between steps and across them.
TEST_F(PhysicsPose, BodiesLeavingInAnyOrderLeaveTheOthersInTheirOrder) {
    std::vector<RefPtr<Node>> boxes;
    for (int i = 0; i < 6; ++i) {
        boxes.emplace_back(addBox({.tag = i, .position = {50.0f + 90.0f * static_cast<float>(i), 100}}));
    }
    auto tags = [this] {
        std::vector<int> listed;
        for (PhysicsBody* body : world().getBodies())
            listed.push_back(body->getTag());
        return listed;
    };
    boxes[4]->removeFromParent();
    boxes[1]->removeFromParent();
    boxes[5]->removeFromParent();
    EXPECT_EQ(tags(), (std::vector<int>{0, 2, 3}));
    layer->addChild(boxes[1].get());
    boxes[0]->removeFromParent();
    engine.step();
    EXPECT_EQ(tags(), (std::vector<int>{2, 3, 1}));
    boxes[3]->removeFromParent();
    layer->addChild(boxes[4].get());
    EXPECT_EQ(tags(), (std::vector<int>{2, 1, 4}));
    for (PhysicsBody* body : world().getBodies())
        EXPECT_EQ(body->getWorld(), &world());
    engine.step();
}

// A frame node that moves as a whole, as a shaken layer does, moves none of its bodies: a
// resting box stays asleep where it lay, and a body added meanwhile is posed in the frame.
// Without the frame, the same move carries every body with it through the world.
TEST_F(PhysicsPose, AFrameThatMovesAsAWholeMovesNoBody) {
    world().setGravity({0, -980});
    world().setFrame(layer);
    Node* floor = addBox({.position = {320, 100}, .size = {600, 40}, .dynamic = false});
    Node* box = addBox({.position = {320, 300}, .size = {20, 20}, .gravity = true});
    engine.advance(2.0f);
    ASSERT_NEAR(box->getPositionY(), 130.0f, 1.5f);
    b2Body* resting = box->getPhysicsBody()->impl()->body;
    ASSERT_FALSE(resting->IsAwake());
    const b2Vec2 lay = resting->GetPosition();
    const b2Vec2 floorAt = floor->getPhysicsBody()->impl()->body->GetPosition();

    layer->setPosition(37, -21);
    Node* late = addBox({.position = {100, 300}, .size = {20, 20}});
    engine.step(3);
    EXPECT_FALSE(resting->IsAwake());
    EXPECT_EQ(resting->GetPosition(), lay);
    EXPECT_EQ(floor->getPhysicsBody()->impl()->body->GetPosition(), floorAt);
    EXPECT_NEAR(box->getPositionY(), 130.0f, 1.5f);
    const b2Vec2 lateAt = late->getPhysicsBody()->impl()->body->GetPosition();
    EXPECT_NEAR(lateAt.x, physics::toMetres({100, 300}).x, 1e-5f);
    EXPECT_NEAR(lateAt.y, physics::toMetres({100, 300}).y, 1e-5f);

    world().setFrame(nullptr);
    engine.step();
    const b2Vec2 moved = resting->GetPosition() - lay;
    EXPECT_NEAR(moved.x, physics::toMetres({37, -21}).x, 1e-4f);
    EXPECT_NEAR(moved.y, physics::toMetres({37, -21}).y, 1e-4f);
}

} // namespace
