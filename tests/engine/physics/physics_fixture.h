#pragma once
// A running physics scene on the headless engine, boxes made to order, and a
// contact listener that records every contact-begin it hears.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_engine.h"
#include "tests/support/probe_node.h"

namespace physics_test {

using testing_support::ProbeNode;

struct BoxSpec {
    int tag = 0;
    eng::Vec2 position;
    eng::Size size{60, 60};
    bool dynamic = true;
    bool gravity = false;
    std::uint32_t category = 0xffffffffu;
    std::uint32_t collision = 0xffffffffu;
    std::uint32_t contactTest = 0xffffffffu;
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = eng::Scene::createWithPhysics();
        scene->getPhysicsWorld()->setGravity({0, 0});
        eng::Director::getInstance()->runWithScene(scene);
        layer = eng::Node::create();
        scene->addChild(layer);
    }

    eng::PhysicsWorld& world() const { return *scene->getPhysicsWorld(); }

    // A box on a node of its own, added to `parent` (the layer by default).
    eng::Node* addBox(const BoxSpec& spec, eng::Node* parent = nullptr) {
        eng::Node* node = eng::Node::create();
        node->setContentSize(spec.size);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(spec.position);
        node->setPhysicsBody(makeBody(spec));
        (parent ? parent : layer)->addChild(node);
        return node;
    }

    static eng::PhysicsBody* makeBody(const BoxSpec& spec) {
        eng::PhysicsBody* body = eng::PhysicsBody::createBox(spec.size);
        body->setDynamic(spec.dynamic);
        body->setGravityEnable(spec.gravity);
        body->setRotationEnable(false);
        body->setTag(spec.tag);
        body->setCategoryBitmask(spec.category);
        body->setCollisionBitmask(spec.collision);
        body->setContactTestBitmask(spec.contactTest);
        return body;
    }

    // Registers a listener on the layer that records the tags of each contact-begin
    // and answers with `answer`, after calling `onContact` if set.
    void listen(bool answer = true) {
        eng::ContactListener* listener = eng::ContactListener::create();
        listener->onContactBegin = [this, answer](eng::PhysicsContact& contact) {
            contacts.emplace_back(contact.getBodyA()->getTag(), contact.getBodyB()->getTag());
            if (onContact) onContact(contact);
            return answer;
        };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                   layer);
    }

    // Moves `node` by `step` per frame for `frames` frames, as a walking action would.
    void walk(eng::Node* node, eng::Vec2 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            node->setPosition(node->getPosition() + step);
            engine.step();
        }
    }

    int contactsBetween(int tagA, int tagB) const {
        int n = 0;
        for (const auto& [a, b] : contacts)
            n += (a == tagA && b == tagB) || (a == tagB && b == tagA) ? 1 : 0;
        return n;
    }

    testing_support::HeadlessEngine engine{eng::Size(640, 960)};
    eng::Scene* scene = nullptr; // run by the director
    eng::Node* layer = nullptr;
    std::vector<std::pair<int, int>> contacts;
    std::function<void(eng::PhysicsContact&)> onContact;
};

} // namespace physics_test
