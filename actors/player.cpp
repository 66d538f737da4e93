/*
 * Shows a hero at the middle of the screen, idling between two pictures, and switches to a third
 * for a timed attack. init() stores the idle loop in the shared animation cache under the hero's
 * name. start() stops the loop and shows the attack picture, and when its time is up animate()
 * fetches the loop from the cache again.
 */
#include "actors/player.h"
#include "actors/physics_tags.h"

#include <vector>

#include "engine/actions/animate.h"
#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/sequence.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/physics/physics_body.h"
#include "engine/render/animation.h"
#include "engine/render/animation_cache.h"
#include "engine/render/texture_cache.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr float kIdleFrameDelay = 0.2f;
} // namespace

Player* Player::create(const std::string& name) {
    auto* player = new Player();
    player->name = name;
    if (player->init()) {
        player->autorelease();
        return player;
    }
    delete player;
    return nullptr;
}

// Hero "3" with k = 1 gives "AniPlayer3-1.png". Pictures 1 and 2 are the idle pair, 3 the attack
// pose.
std::string Player::picture(int k) const {
    return "AniPlayer" + name + "-" + std::to_string(k) + ".png";
}

bool Player::init() {
    if (!Node::init()) return false;
    // Without its pictures the hero is an empty node that still answers every call.
    playerSprite = eng::Sprite::create(picture(1));
    if (!playerSprite) {
        eng::log("PLAYER: no pictures for hero %s", name.c_str());
        return true;
    }
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    // With an origin of 0, a screen 640 high and a picture 100 high, the sprite's centre goes to
    // 370 and its lower edge to 320.
    const eng::Vec2 origin = director->getVisibleOrigin();
    // The lower edge of the hero lies on the screen's centre line.
    playerSprite->setPosition(visible.width * 0.5f + origin.x,
                              visible.height * 0.5f + origin.y +
                                  playerSprite->getContentSize().height * 0.5f);
    addChild(playerSprite);

    std::vector<eng::SpriteFrame*> frames;
    for (int k = 1; k <= 2; ++k) {
        // The sprite serves only to get the picture's frame; if one picture is missing, the loop
        // runs on the other.
        if (eng::Sprite* idle = eng::Sprite::create(picture(k))) frames.push_back(idle->getSpriteFrame());
    }
    eng::Animation* idle = eng::Animation::create(frames, kIdleFrameDelay);
    playerSprite->runAction(eng::RepeatForever::create(eng::Animate::create(idle)));
    eng::AnimationCache::getInstance()->addAnimation(idle, name);
    attackPose = director->getTextureCache()->addImage(picture(3));

    eng::PhysicsBody* body =
        eng::PhysicsBody::createBox(playerSprite->getContentSize(), eng::PhysicsMaterial{1.0f, 0.0f, 1.0f});
    body->setRotationEnable(false);
    // Not dynamic, unlike an enemy's body, so a contact does not push the hero away.
    body->setDynamic(false);
    body->setGravityEnable(false);
    body->setTag(tags::kHero);
    body->setContactTestBitmask(tags::kHeroContactTest);
    playerSprite->setPhysicsBody(body);
    return true;
}

// With 0.3 the attack picture stays for 0.3 s. The countdown runs on the node, apart from the
// sprite's own actions.
void Player::start(float seconds) {
    if (playerSprite) {
        playerSprite->stopAllActions();
        if (attackPose) playerSprite->setTexture(attackPose.get());
    }
    runAction(eng::Sequence::create({eng::Delay::create(seconds), eng::Call::create([this] { animate(); })}));
}

void Player::animate() {
    eng::Animation* idle = eng::AnimationCache::getInstance()->getAnimation(name);
    if (!playerSprite || !idle) return;
    playerSprite->runAction(eng::RepeatForever::create(eng::Animate::create(idle)));
}

Player* Player::cloning() {
    return create(name);
}

// Also stops a pending return to idle. The hero stays attached to its parent, where
// Enemy::destroy() removes the enemy.
void Player::destroy() {
    stopAllActions();
    setVisible(false);
}

} // namespace com::zelbo::glyphfury
