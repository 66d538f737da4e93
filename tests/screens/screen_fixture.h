/*
 * Gives a screen test a game world of a chosen frame size, a search for nodes by name and touches
 * aimed at a node's centre. A tap is one whole touch, while press, moveTo and release send its
 * phases one by one, in that order, to test a control while it is held.
 */
#pragma once
// Screens driven through their widgets' own touch handling on the baked content.

#include <string>

#include <gtest/gtest.h>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/node.h"
#include "state/global.h"
#include "tests/support/game_world.h"
#include "tests/support/recording_host.h"

namespace screen_tests {

using com::zelbo::glyphfury::Global;
using testing_support::RecordingHost;

class ScreenTest : public ::testing::Test {
public:
    explicit ScreenTest(eng::Size frame = {640, 1136}) : world(frame) {}

    // A node found by name anywhere below `root` (depth first).
    static eng::Node* find(eng::Node* root, const std::string& name) {
        // Null in gives null out, so searches can be nested: a missing panel makes the search
        // inside it fail quietly.
        if (!root) return nullptr;
        // The first match wins, so a name used in several panels must be searched from its own
        // panel.
        if (root->getName() == name) return root;
        for (eng::Node* child : root->getChildren()) {
            if (eng::Node* found = find(child, name)) return found;
        }
        return nullptr;
    }

protected:
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    }

    void tap(eng::Node* node) {
        // A fatal failure leaves this helper, not the test that called it.
        ASSERT_NE(node, nullptr);
        world.engine().tap(centreOf(node));
    }

    void press(eng::Node* node) {
        world.engine().touch(eng::EventDispatcher::TouchPhase::Began, centreOf(node));
    }
    void moveTo(eng::Vec2 world_point) {
        world.engine().touch(eng::EventDispatcher::TouchPhase::Moved, world_point);
    }
    void release(eng::Vec2 world_point) {
        world.engine().touch(eng::EventDispatcher::TouchPhase::Ended, world_point);
    }

    Global* global() const { return Global::getInstance(); }

    testing_support::GameWorld world;
};

} // namespace screen_tests
