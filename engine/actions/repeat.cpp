/*
 * Drives one inner action through several runs, restarting it on the same target each time.
 * _completed counts finished runs; once it reaches _times the inner action is already stopped, so
 * stop() leaves it alone.
 */
#include "engine/actions/repeat.h"

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : _inner(action), _times(times) {
    setDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _completed = 0;
    // With zero times the inner action is never started, and advance() hands back all of dt.
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (!isDone() && getTarget() && _completed < _times) _inner->stop();
    FiniteTimeAction::stop();
}

double Repeat::advance(double dt) {
    if (isDone()) return dt;
    double left = dt;
    while (_completed < _times) {
        // With a 0.5 s inner action and dt = 1.2, two runs finish and the third gets 0.2.
        left = _inner->advance(left);
        if (!getTarget()) return 0.0; // the step stopped this action
        if (!_inner->isDone()) return 0.0;
        _inner->stop();
        if (++_completed < _times) _inner->startWithTarget(getTarget());
    }
    markDone();
    return left;
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    return back ? create(back, _times) : nullptr;
}

} // namespace eng
