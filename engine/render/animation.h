#pragma once
// A list of sprite frames shown one after another, each for the same delay.

#include <vector>

#include "engine/base/ref.h"
#include "engine/base/ref_vector.h"
#include "engine/render/sprite_frame.h"

namespace eng {

class Animation : public Ref {
public:
    // Null frames are skipped. `loops` is how many times the frames are played.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    const RefVector<SpriteFrame>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops; }
    // Length of one pass over the frames, in seconds (an animate action plays getLoops() passes).
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }

    // Whether a sprite shows its earlier frame again once the animation ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

private:
    Animation() = default;
    RefVector<SpriteFrame> _frames;
    float _delayPerUnit = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace eng
