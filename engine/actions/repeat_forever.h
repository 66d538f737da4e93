#pragma once
// Runs an action again and again until stopped, handing leftover time from one run to
// the next. A zero-length action runs once per frame.

#include "engine/actions/action.h"
#include "engine/base/ref_ptr.h"

namespace eng {

class RepeatForever : public Action {
public:
    // Null without an action.
    static RepeatForever* create(FiniteTimeAction* action);
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    RepeatForever* clone() const override;
    // Repeats the inner action's reverse; null if it has none.
    RepeatForever* reverse() const;

private:
    explicit RepeatForever(FiniteTimeAction* action) : _inner(action) {}
    RefPtr<FiniteTimeAction> _inner;
};

} // namespace eng
