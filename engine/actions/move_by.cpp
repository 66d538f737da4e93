/*
 * Moves the target by a share of a distance, folding any outside change of position into its own
 * starting point.
 */
#include "engine/actions/move_by.h"

#include "engine/scene/node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

MoveBy::MoveBy(float duration, Vec2 delta) : _delta(delta) {
    initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    // Keeps moves made by others. With delta 100 from 0, t = 0.5 puts the target at 50; if
    // something shifts it to 60, _start becomes 10 and the end is 110.
    _start += target->getPosition() - _previous;
    _previous = _start + _delta * t;
    target->setPosition(_previous);
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), _delta);
}
MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -_delta);
}

} // namespace eng
