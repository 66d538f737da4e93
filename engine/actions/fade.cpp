/*
 * Blends the target's opacity in a straight line from the value it had at the start to a fixed end
 * value. startWithTarget() must run before update(), which reads the stored start. FadeIn and
 * FadeOut only fix the end at 255 or 0, so from opacity 128 a FadeIn covers 128 to 255.
 */
#include "engine/actions/fade.h"

#include <cmath>

#include "engine/scene/node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

FadeTo::FadeTo(float duration, std::uint8_t opacity) : _end(opacity) {
    initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    // Worked out in float because the difference is negative when fading down. From 0 to 255 at t
    // = 0.5, 127.5 rounds to 128.
    const float opacity =
        static_cast<float>(_start) + (static_cast<float>(_end) - static_cast<float>(_start)) * t;
    getTarget()->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), _end);
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

} // namespace eng
