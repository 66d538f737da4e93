#pragma once
// Moves a progress indicator's percentage from its current value to another over a time.

#include "engine/actions/action.h"

namespace eng {

class ProgressIndicator;

class ProgressTo : public IntervalAction {
public:
    static ProgressTo* create(float duration, float percentage);
    float getEndPercentage() const { return _end; }

    // The target must be a ProgressIndicator.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    // Null: the way back depends on the percentage the indicator started at.
    ProgressTo* reverse() const override { return nullptr; }

private:
    ProgressTo(float duration, float percentage);
    float _end;
    float _start = 0.0f;
    ProgressIndicator* _indicator = nullptr; // the target
};

} // namespace eng
