#pragma once
// Animations by name, shared between scenes.

#include <string>
#include <unordered_map>

#include "engine/base/ref_ptr.h"
#include "engine/render/animation.h"

namespace eng {

class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Replaces any animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is no such animation.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> _animations;
};

} // namespace eng
