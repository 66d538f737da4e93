/*
 * Builds a node that carries a sprite with a moving physics body and schedules its own removal.
 * `create` hands back an autoreleased node, so the caller has to add it to a parent to keep it.
 * Without its picture frame the node still starts, empty, and the timer ends it all the same.
 */
#include "actors/ran_effect.h"

#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/sequence.h"
#include "engine/base/ref_ptr.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/sprite.h"
#include "state/random.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr float kLifetime = 8.0f;
} // namespace

RanEffect* RanEffect::create(const std::string& name) {
    auto* effect = new RanEffect();
    effect->name = name;
    if (effect->init()) {
        effect->autorelease();
        return effect;
    }
    delete effect;
    return nullptr;
}

bool RanEffect::init() {
    if (!Node::init()) return false;
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("img_" + name + ".png")) {
        eng::PhysicsBody* body =
            eng::PhysicsBody::createBox(sprite->getContentSize(), eng::PhysicsMaterial{1.0f, 0.0f, 1.0f});
        body->setRotationEnable(true);
        body->setDynamic(true);
        body->setAngularVelocity(static_cast<float>(nextRandom() % 2 + 2));
        // Empty masks: no collision pushes the body and no contact is reported for it.
        body->setCollisionBitmask(0);
        body->setContactTestBitmask(0);
        sprite->setPhysicsBody(body);
        addChild(sprite);
    }
    runAction(
        eng::Sequence::create({eng::Delay::create(kLifetime), eng::Call::create([this] { destroy(); })}));
    // Only a failing base init makes `create` return null.
    return true;
}

void RanEffect::destroy() {
    eng::RefPtr<RanEffect> keep(this); // the parent may hold the last reference
    setVisible(false);
    removeFromParent();
    stopAllActions();
    unscheduleAllCallbacks();
}

} // namespace com::zelbo::glyphfury
