/*
 * Moves the target between the position stored at the start and a fixed point. Each update sets
 * the position outright, so moves made by others meanwhile are overwritten.
 */
#include "engine/actions/move_to.h"

#include "engine/scene/node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, Vec2 destination) {
    auto* action = new MoveTo(duration, destination);
    action->autorelease();
    return action;
}

MoveTo::MoveTo(float duration, Vec2 destination) : _destination(destination) {
    initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    // At the end the destination itself is used, so float rounding cannot leave the target
    // slightly off.
    getTarget()->setPosition(t >= 1.0f ? _destination : _start + (_destination - _start) * t);
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), _destination);
}

} // namespace eng
