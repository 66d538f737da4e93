#pragma once
// Runs an action a number of times in a row, handing leftover time from one run to
// the next. Zero-length runs all happen in the same frame.

#include "engine/actions/action.h"
#include "engine/base/ref_ptr.h"

namespace eng {

class Repeat : public FiniteTimeAction {
public:
    // Null without an action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    unsigned getTimes() const { return _times; }

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    Repeat* clone() const override;
    // The inner action's reverse, as often; null if it has none.
    Repeat* reverse() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times;
    unsigned _completed = 0;
};

} // namespace eng
