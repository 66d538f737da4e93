/*
 * Places a number of coin sprites at one point, spins them and, after a pause, flies them to the
 * target, where the whole node leaves its parent. create() fills in the fields before init(),
 * because init() reads the count and both points while it builds the coins.
 */
#include "actors/coin_effect.h"

#include <string>
#include <vector>

#include "engine/actions/animate.h"
#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/move_to.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/sequence.h"
#include "engine/render/animation.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/sprite.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr float kSpinFrameDelay = 0.05f;
constexpr float kWait = 0.5f;
constexpr float kFlight = 1.0f;
} // namespace

CoinEffect* CoinEffect::create(eng::Vec2 start, int count, eng::Vec2 target) {
    auto* effect = new CoinEffect();
    effect->start = start;
    effect->count = count;
    effect->target = target;
    if (effect->init()) {
        effect->autorelease();
        return effect;
    }
    delete effect;
    return nullptr;
}

bool CoinEffect::init() {
    if (!Node::init()) return false;
    // A count of zero or less adds no coin, so no sequence is there to call destroy() and the
    // empty node stays.
    for (int i = 0; i < count; ++i) {
        eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("img_coin_1.png");
        if (!coin) continue;
        coin->setPosition(start);
        addChild(coin);
        std::vector<eng::SpriteFrame*> frames;
        for (int k = 1; k <= 6; ++k) {
            frames.push_back(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                "img_coin_" + std::to_string(k) + ".png"));
        }
        coin->runAction(eng::RepeatForever::create(
            eng::Animate::create(eng::Animation::create(frames, kSpinFrameDelay))));
        // Runs beside the endless spin: 0.5 s of waiting and 1 s of flight put the callback about
        // 1.5 s after the start.
        coin->runAction(
            eng::Sequence::create({eng::Delay::create(kWait), eng::MoveTo::create(kFlight, target),
                                   eng::Call::create([this] { destroy(); })}));
    }
    return true;
}

void CoinEffect::destroy() {
    removeFromParent();
}

} // namespace com::zelbo::glyphfury
