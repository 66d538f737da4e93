/*
 * Drives callbacks from two lists, per-frame updates and keyed timers, which update() walks in
 * that order, handing each entry due for a turn to fire(). Cancelling only flags an entry and sets
 * _dirty; compact() erases flagged ones after the walk, so that positions hold while callbacks
 * run. Pausing belongs to the target, not to a single timer.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Absorbs rounding of summed frame deltas, so that 90 frames of 1/60 s reach 1.5 s.
constexpr double kEpsilon = 1e-7;
} // namespace

void Scheduler::add(const TimerPtr& timer, bool paused) {
    // Passing false does not resume a target that is already paused.
    if (paused) _paused.insert(timer->target);
    // A timer added during update() carries the current frame number and waits for the next frame.
    // Otherwise it gets 0, which matches no frame, as counting starts at 1.
    timer->addedInFrame = _updating ? _frame : 0;
    (timer->isUpdate ? _updates : _timers).push_back(timer);
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    unschedule(target, key);
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = repeat;
    timer->delayDone = delay <= 0.0f;
    add(timer, paused);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto& timer : _timers) {
        if (!timer->cancelled && timer->target == target && timer->key == key) {
            timer->cancelled = true;
            _dirty = true;
        }
    }
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const TimerPtr& t) {
        return !t->cancelled && t->target == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(const void* target, Callback callback, bool paused) {
    unscheduleUpdate(target);
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->callback = std::move(callback);
    timer->repeat = kRepeatForever;
    timer->delayDone = true;
    timer->isUpdate = true;
    add(timer, paused);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& timer : _updates) {
        if (!timer->cancelled && timer->target == target) {
            timer->cancelled = true;
            _dirty = true;
        }
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto* list : {&_updates, &_timers}) {
        for (auto& timer : *list) {
            if (timer->target == target && !timer->cancelled) {
                timer->cancelled = true;
                _dirty = true;
            }
        }
    }
    // Forgets the pause as well, so a new object at the same address does not start out paused.
    _paused.erase(target);
}

void Scheduler::pauseTarget(const void* target) { _paused.insert(target); }
void Scheduler::resumeTarget(const void* target) { _paused.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return _paused.count(target) != 0; }

void Scheduler::fire(Timer& timer, float dt) {
    if (timer.isUpdate) {
        timer.callback(dt);
        return;
    }
    timer.elapsed += static_cast<double>(dt);
    if (!timer.delayDone) {
        if (timer.elapsed + kEpsilon < timer.delay) return;
        // The excess counts towards the interval: with a delay of 1.0, two frames of 0.6 leave
        // 0.2.
        timer.elapsed -= timer.delay;
        timer.delayDone = true;
        if (timer.interval <= 0.0) timer.elapsed = timer.interval; // fires now
    }
    // A long frame may fire a short timer several times; each firing gets the interval.
    while (!timer.cancelled && timer.elapsed + kEpsilon >= timer.interval) {
        const float passed = timer.interval > 0.0 ? static_cast<float>(timer.interval) : dt;
        // With an interval of 0.1, a frame of 0.25 fires twice and carries 0.05 over.
        timer.elapsed = timer.interval > 0.0 ? timer.elapsed - timer.interval : 0.0;
        ++timer.timesFired;
        // With a repeat of 2, the third firing is the last, since 3 > 2.
        const bool last = timer.repeat != kRepeatForever && timer.timesFired > timer.repeat;
        if (last) {
            // Flagged before the callback, which therefore finds the key free and can schedule it
            // anew.
            timer.cancelled = true;
            _dirty = true;
        }
        Callback callback = timer.callback; // the callback may replace or drop this timer
        callback(passed);
        // With an interval of 0 the loop condition would stay true forever.
        if (timer.interval <= 0.0) break;
    }
}

void Scheduler::update(float dt) {
    ++_frame;
    _updating = true;
    for (auto* list : {&_updates, &_timers}) {
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count && i < list->size(); ++i) {
            // A copy of the pointer, because a callback that schedules may reallocate the list and
            // leave a reference dangling.
            TimerPtr timer = (*list)[i];
            if (timer->cancelled || timer->addedInFrame == _frame || isTargetPaused(timer->target)) continue;
            fire(*timer, dt);
        }
    }
    _updating = false;
    if (_dirty) compact();
}

void Scheduler::compact() {
    for (auto* list : {&_updates, &_timers}) {
        list->erase(std::remove_if(list->begin(), list->end(), [](const TimerPtr& t) { return t->cancelled; }),
                    list->end());
    }
    _dirty = false;
}

void Scheduler::clear() {
    for (auto* list : {&_updates, &_timers}) {
        // The flag also stops a timer that is firing right now, as fire() tests it before each
        // further round.
        for (auto& timer : *list) timer->cancelled = true;
    }
    if (!_updating) compact();
    _paused.clear();
}

} // namespace eng
