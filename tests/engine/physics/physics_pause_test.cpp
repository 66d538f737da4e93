// A paused world: bodies falling under gravity hang where they are and bodies that
// meet report nothing, until the world is resumed.

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace eng;
using physics_test::BoxSpec;
using physics_test::PhysicsTest;

class PausedWorld : public PhysicsTest {};

TEST_F(PausedWorld, NothingFallsAndNoContactBeginsUntilItResumes) {
    scene->getPhysicsWorld()->setGravity({0, -98});
    listen();
    Node* falling = addBox({.tag = 1, .position = {100, 600}, .gravity = true});
    addBox({.tag = 2, .position = {320, 480}, .dynamic = false, .contactTest = 1});
    Node* walker = addBox({.tag = 3, .position = {160, 480}, .contactTest = 2});
    engine.step();

    world().setPaused(true);
    EXPECT_TRUE(world().isPaused());
    const float height = falling->getPositionY();
    walk(walker, {4, 0}, 30); // into the still box
    engine.advance(2.0f);
    EXPECT_EQ(falling->getPositionY(), height);
    EXPECT_TRUE(contacts.empty());

    world().setPaused(false);
    engine.advance(0.5f);
    EXPECT_LT(falling->getPositionY(), height);
    EXPECT_EQ(contactsBetween(2, 3), 1) << "the bodies in touch meet once the world steps again";
}

} // namespace
