#pragma once
// Shows an animation's frames on a sprite, each for the animation's delay, as many
// passes as its loops; at the end the sprite shows the frame it had before if the
// animation says so, else it keeps the last one. Stopped early, it keeps the frame shown.

#include "engine/actions/action.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/animation.h"
#include "engine/render/sprite_frame.h"

namespace eng {

class Sprite;

class Animate : public IntervalAction {
public:
    // Null without an animation.
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return _animation.get(); }

    // The target must be a Sprite.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;

private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _original;
    Sprite* _sprite = nullptr; // the target
};

} // namespace eng
