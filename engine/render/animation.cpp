/*
 * Builds an animation from the frames that are not null and returns it autoreleased, so a caller
 * that keeps it must retain it.
 */
#include "engine/render/animation.h"

namespace eng {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        if (frame) animation->_frames.pushBack(frame);
    }
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    animation->autorelease();
    return animation;
}

} // namespace eng
