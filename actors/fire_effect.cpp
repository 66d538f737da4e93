/*
 * Loops six flame pictures of 0.1 s each, a round of 0.6 s, from the moment the node is set up.
 */
#include "actors/fire_effect.h"

#include <string>
#include <vector>

#include "engine/actions/animate.h"
#include "engine/actions/repeat_forever.h"
#include "engine/render/animation.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/sprite.h"

namespace com::zelbo::glyphfury {

FireEffect* FireEffect::create() {
    return eng::createAutoreleased<FireEffect>();
}

bool FireEffect::init() {
    if (!Node::init()) return false;
    eng::Sprite* flame = eng::Sprite::createWithSpriteFrameName("fire-1.png");
    // Without the first picture init() still succeeds and the node stays empty, so a burning enemy
    // merely lacks its flame.
    if (!flame) return true;
    std::vector<eng::SpriteFrame*> frames;
    for (int k = 1; k <= 6; ++k) {
        frames.push_back(
            eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("fire-" + std::to_string(k) + ".png"));
    }
    flame->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, 0.1f))));
    addChild(flame);
    return true;
}

} // namespace com::zelbo::glyphfury
