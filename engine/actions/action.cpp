/*
 * Keeps time for actions: starting one resets its state, and advance() turns frame deltas into
 * progress and leftover time. An interval action finishes with update(1); an instant one uses no
 * time.
 */
#include "engine/actions/action.h"

#include <algorithm>

namespace eng {
namespace {
constexpr double kEpsilon = 1e-7; // see the scheduler: summed frame deltas must reach whole durations
}

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
    _done = false;
}

void Action::stop() { _target = nullptr; }

bool IntervalAction::initWithDuration(float duration) {
    setDuration(std::max(duration, 0.0f));
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
}

double IntervalAction::advance(double dt) {
    if (isDone()) return dt;
    _elapsed += dt;
    const auto duration = static_cast<double>(getDuration());
    if (_elapsed + kEpsilon >= duration) {
        update(1.0f);
        markDone();
        // At 0.9 s of a 1 s action, a step of 0.25 s hands on 0.15 s.
        return std::max(0.0, _elapsed - duration);
    }
    update(static_cast<float>(_elapsed / duration));
    return 0.0;
}

void InstantAction::startWithTarget(Node* target) { Action::startWithTarget(target); }

double InstantAction::advance(double dt) {
    if (!isDone()) {
        // Marked first, so a nested advance() from execute() cannot run it twice.
        markDone();
        execute();
    }
    return dt;
}

} // namespace eng
