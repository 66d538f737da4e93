/*
 * One shared map keeps a counted reference to each named animation, and lookups hand out the raw
 * pointer without adding one.
 */
#include "engine/render/animation_cache.h"

namespace eng {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* instance = new AnimationCache();
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) {
        _animations[name] = animation;
    } else {
        // Adding null removes the name, so a stored entry never holds null.
        _animations.erase(name);
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    _animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    _animations.clear();
}

} // namespace eng
