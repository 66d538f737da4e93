#include "engine/actions/repeat_forever.h"

namespace eng {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (getTarget()) _inner->stop();
    Action::stop();
}

double RepeatForever::advance(double dt) {
    double left = dt;
    for (;;) {
        left = _inner->advance(left);
        if (!getTarget()) return 0.0; // the step stopped this action
        if (!_inner->isDone()) return 0.0;
        _inner->stop();
        _inner->startWithTarget(getTarget());
        // The next run starts now; it goes on in this frame only if it takes time and time is left.
        if (left <= 0.0 || _inner->getDuration() <= 0.0f) return 0.0;
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    return back ? create(back) : nullptr;
}

} // namespace eng
