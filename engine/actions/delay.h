#pragma once
// Waits; in a sequence, holds back what follows.

#include "engine/actions/action.h"

namespace eng {

class Delay : public IntervalAction {
public:
    static Delay* create(float duration);
    void update(float) override {}
    Delay* clone() const override;
    Delay* reverse() const override;

private:
    explicit Delay(float duration) { initWithDuration(duration); }
};

} // namespace eng
