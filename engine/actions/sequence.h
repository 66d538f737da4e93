#pragma once
// Runs actions one after another. The time an action leaves over when it ends goes to
// the next, so a sequence lands on the same frames as its summed durations. A step
// that stops the sequence (stopAllActions, a removal with clean-up) ends it there.

#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref_vector.h"

namespace eng {

class Sequence : public FiniteTimeAction {
public:
    // At least one action, none null (else null).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    const RefVector<FiniteTimeAction>& getActions() const { return _actions; }

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    Sequence* clone() const override;
    // The reversed actions in the opposite order; null if one has no reverse.
    Sequence* reverse() const override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    RefVector<FiniteTimeAction> _actions;
    std::size_t _current = 0;
};

} // namespace eng
