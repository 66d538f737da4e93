/*
 * Plays a list of actions in order on one target, with _current marking the one that is running.
 * advance() passes time to that action, and when it is done stops it and starts the next within
 * the same call. Time left after the last action goes back to the caller, so sequences can be
 * nested.
 */
#include "engine/actions/sequence.h"

#include <cassert>

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    assert(!actions.empty() && "Sequence::create() needs at least one action");
    if (actions.empty()) return nullptr;
    for (FiniteTimeAction* action : actions) {
        assert(action && "Sequence::create() with a null action (a reverse() that has none?)");
        if (!action) return nullptr;
    }
    auto* sequence = new Sequence(actions);
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        _actions.pushBack(action);
        duration += action->getDuration();
    }
    setDuration(duration);
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _current = 0;
    _actions.front()->startWithTarget(target);
}

void Sequence::stop() {
    // Earlier actions were stopped by advance() as they ended and later ones have not started, so
    // only the current one needs stopping.
    if (!isDone() && getTarget() && _current < _actions.size()) _actions.at(_current)->stop();
    FiniteTimeAction::stop();
}

double Sequence::advance(double dt) {
    if (isDone()) return dt;
    double left = dt;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions.at(_current);
        // With two 0.5 s actions and dt = 0.7, the first hands back 0.2 and the second starts and
        // gets it.
        left = action->advance(left);
        if (!getTarget()) return 0.0; // the step stopped this sequence
        if (!action->isDone()) return 0.0;
        action->stop();
        if (++_current < _actions.size()) _actions.at(_current)->startWithTarget(getTarget());
    }
    markDone();
    return left;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions)
        copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.end(); it != _actions.begin();) {
        FiniteTimeAction* back = (*--it)->reverse();
        // One action without a reverse makes the whole result null, before create() could assert
        // on it.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace eng
