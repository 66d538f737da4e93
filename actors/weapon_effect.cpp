/*
 * Holds the steps that the thrown weapons combine in their `startTo`: attach a body, animate, fly.
 * The spin and the frame loop repeat without end, and it is the removal closing the flight
 * sequence that finishes them. The type has to be set before `createBody`, which derives the
 * body's tag from it.
 */
#include "actors/weapon_effect.h"
#include "actors/physics_tags.h"

#include <vector>

#include "engine/actions/animate.h"
#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/move_to.h"
#include "engine/actions/remove_self.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/rotate_by.h"
#include "engine/actions/sequence.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animation.h"
#include "engine/render/sprite_frame_cache.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr float kWait = 0.2f;
constexpr float kFlight = 1.0f;
constexpr float kTurn = 0.5f;
constexpr float kFrameDelay = 0.1f;
} // namespace

void WeaponEffect::createBody() {
    if (getPhysicsBody()) return;
    eng::PhysicsBody* body =
        eng::PhysicsBody::createBox(getContentSize(), eng::PhysicsMaterial{1.0f, 0.0f, 1.0f});
    // Not dynamic: the flight action moves the sprite, and gravity must not pull it off its line.
    body->setDynamic(false);
    body->setTag(type > 4 ? type : tags::kWeapon);
    body->setContactTestBitmask(tags::kWeaponContactTest);
    setPhysicsBody(body);
}

void WeaponEffect::destroyBody(eng::PhysicsWorld* world) {
    // Does nothing without a world or a body, so a second call after the removal is harmless if
    // the sprite no longer reports one.
    if (world && getPhysicsBody()) world->removeBody(getPhysicsBody());
}

void WeaponEffect::runFlight(eng::Vec2 target) {
    runAction(eng::Sequence::create(
        {eng::Delay::create(kWait), eng::MoveTo::create(kFlight, target), eng::RemoveSelf::create(true)}));
}

void WeaponEffect::runSpin() {
    runAction(eng::RepeatForever::create(eng::RotateBy::create(kTurn, 360.0f)));
}

void WeaponEffect::runFrames(const std::string& first, const std::string& second, const std::string& third,
                             bool fromSheet) {
    std::vector<eng::SpriteFrame*> frames;
    for (const std::string* picture : {&first, &second, &third}) {
        if (fromSheet) {
            frames.push_back(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(*picture));
        } else if (eng::Sprite* sprite = eng::Sprite::create(*picture)) {
            frames.push_back(sprite->getSpriteFrame());
        }
    }
    runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kFrameDelay))));
}

} // namespace com::zelbo::glyphfury
