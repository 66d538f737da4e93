#pragma once
// A running scene on the headless engine, and nodes that report their own end, for
// the tests of actions, schedules, nodes, events and the director.

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_engine.h"
#include "tests/support/probe_node.h"

namespace core_test {

using testing_support::ProbeNode;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }

    // A node in the running scene.
    eng::Node* addNode(eng::Vec2 position = {}) {
        eng::Node* node = eng::Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }

    unsigned long long frame() const { return eng::Director::getInstance()->getFrameCount(); }

    testing_support::HeadlessEngine engine{eng::Size(640, 960)};
    eng::Scene* scene = nullptr;
};

} // namespace core_test
