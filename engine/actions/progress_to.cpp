/*
 * Blends a progress indicator's percentage from its value at the start to a fixed end.
 * startWithTarget() finds the indicator that update() then writes to.
 */
#include "engine/actions/progress_to.h"

#include <cassert>

#include "engine/scene/progress_indicator.h"

namespace eng {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo(duration, percentage);
    action->autorelease();
    return action;
}

ProgressTo::ProgressTo(float duration, float percentage) : _end(percentage) {
    initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // With asserts compiled out, a target of another type leaves this null, and update() then
    // changes nothing.
    _indicator = dynamic_cast<ProgressIndicator*>(target);
    assert(_indicator && "ProgressTo runs on a ProgressIndicator only");
    _start = _indicator ? _indicator->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    // The last step sets _end exactly, free of rounding.
    if (_indicator) _indicator->setPercentage(t >= 1.0f ? _end : _start + (_end - _start) * t);
}

ProgressTo* ProgressTo::clone() const {
    return create(getDuration(), _end);
}

} // namespace eng
