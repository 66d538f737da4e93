/*
 * Plays four pictures of a slashed enemy, chosen by kind and side, and then removes its own node.
 * create() stores the values before init(), which picks the pictures, animates the sprite and puts
 * the timed removal on the node.
 */
#include "actors/enemy_effect.h"

#include <array>
#include <vector>

#include "engine/actions/animate.h"
#include "engine/actions/delay.h"
#include "engine/actions/remove_self.h"
#include "engine/actions/sequence.h"
#include "engine/render/animation.h"
#include "engine/render/sprite_frame_cache.h"

namespace com::zelbo::glyphfury {
namespace {

constexpr float kFrameDelay = 0.1f;
constexpr float kLifetime = 0.5f;

// Death pictures of side 1 say "right", where its walking pictures say "normal".
const char* slashedWord(int pos) {
    // Entries follow the order of Enemy::Side; a side outside 0 to 3 gives null.
    static constexpr std::array<const char*, 4> words = {"left", "right", "top", "bottom"};
    return pos >= 0 && pos < 4 ? words[static_cast<std::size_t>(pos)] : nullptr;
}

// Kind 2 from side 1 with frame 3 gives "enemy_2_right_slashed_03.png".
std::string slashedFrame(int type, const char* word, int frame) {
    return "enemy_" + std::to_string(type) + "_" + word + "_slashed_0" + std::to_string(frame) + ".png";
}

} // namespace

EnemyEffect* EnemyEffect::create(int index, int pos, int type) {
    auto* effect = new EnemyEffect();
    effect->index = index;
    effect->pos = pos;
    effect->type = type;
    if (effect->init()) {
        effect->autorelease();
        return effect;
    }
    delete effect;
    return nullptr;
}

bool EnemyEffect::init() {
    const bool ok = Node::init();
    std::vector<eng::SpriteFrame*> frames;
    frames.reserve(5);
    const char* word = slashedWord(pos);
    // An unknown side does not make init() fail: the node stays empty and, with no action started,
    // does not remove itself.
    if (!word) return ok;
    enemySprite = eng::Sprite::createWithSpriteFrameName(slashedFrame(type, word, 1));
    for (int k = 1; k <= 4; ++k) {
        frames.push_back(
            eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(slashedFrame(type, word, k)));
    }
    if (enemySprite) {
        addChild(enemySprite, 0);
        enemySprite->runAction(eng::Animate::create(eng::Animation::create(frames, kFrameDelay)));
        // Four frames of 0.1 s end after 0.4 s, so the last picture holds for about 0.1 s before
        // the node goes.
        runAction(eng::Sequence::create({eng::Delay::create(kLifetime), eng::RemoveSelf::create(true)}));
    }
    return ok;
}

EnemyEffect* EnemyEffect::cloning() {
    return create(index, pos, type);
}

} // namespace com::zelbo::glyphfury
