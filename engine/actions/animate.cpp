/*
 * Maps the progress of an interval action onto the frames of an animation. The duration spans all
 * loops, so update() treats the passes as one long row of frames. startWithTarget() has to come
 * first, since it stores the sprite and the frame to restore.
 */
#include "engine/actions/animate.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/scene/sprite.h"

namespace eng {
namespace {
// Summed frame deltas land a hair before a frame's start; this much of a frame counts as reached.
constexpr double kFrameEpsilon = 1e-4;
} // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* action = new Animate(animation);
    action->autorelease();
    return action;
}

Animate::Animate(Animation* animation) : _animation(animation) {
    initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    assert(_sprite && "Animate runs on a Sprite only");
    _original = _sprite ? _sprite->getSpriteFrame() : nullptr;
}

void Animate::update(float t) {
    const RefVector<SpriteFrame>& frames = _animation->getFrames();
    const std::size_t total = frames.size() * _animation->getLoops();
    // Also guards the modulo below against an empty frame list.
    if (!_sprite || total == 0) return;
    if (t >= 1.0f && _animation->getRestoreOriginalFrame()) {
        _sprite->setSpriteFrame(_original.get());
        return;
    }
    const auto shown =
        static_cast<std::size_t>(static_cast<double>(t) * static_cast<double>(total) + kFrameEpsilon);
    // With 4 frames and 2 loops, progress 0.625 gives position 5, which is frame 1 of the second
    // pass. At progress 1 the position would be 8; the limit of 7 keeps the last frame instead of
    // wrapping to the first.
    SpriteFrame* frame = frames.at(std::min(shown, total - 1) % frames.size());
    if (_sprite->getSpriteFrame() != frame) _sprite->setSpriteFrame(frame);
}

Animate* Animate::clone() const {
    return create(_animation.get());
}

Animate* Animate::reverse() const {
    // Reverses a copy of the list, because clones share the same animation.
    std::vector<SpriteFrame*> frames(_animation->getFrames().begin(), _animation->getFrames().end());
    std::reverse(frames.begin(), frames.end());
    Animation* backwards = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    backwards->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(backwards);
}

} // namespace eng
