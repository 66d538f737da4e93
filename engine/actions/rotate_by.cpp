/*
 * Turns the target by a share of an angle per axis, counting turns made by others as part of the
 * start. A flag chosen by the create() overload decides whether the result is set as one plane
 * angle or as three.
 */
#include "engine/actions/rotate_by.h"

#include "engine/scene/node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy(duration, Vec3{0.0f, 0.0f, degrees}, false);
    action->autorelease();
    return action;
}

RotateBy* RotateBy::create(float duration, Vec3 degrees) {
    auto* action = new RotateBy(duration, degrees, true);
    action->autorelease();
    return action;
}

RotateBy::RotateBy(float duration, Vec3 delta, bool threeAxis) : _delta(delta), _threeAxis(threeAxis) {
    initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = _previous = target->getRotation3D();
}

void RotateBy::update(float t) {
    Node* target = getTarget();
    const Vec3 current = target->getRotation3D();
    // Adds whatever changed since the last update. With a delta of 90 from 0, t = 0.5 gives 45; if
    // something turns the target to 55, _start becomes 10 and the end is 100.
    _start = Vec3{_start.x + current.x - _previous.x, _start.y + current.y - _previous.y,
                  _start.z + current.z - _previous.z};
    _previous = Vec3{_start.x + _delta.x * t, _start.y + _delta.y * t, _start.z + _delta.z * t};
    // The plane form goes through setRotation, which node kinds may refine.
    if (_threeAxis) {
        target->setRotation3D(_previous);
    } else {
        target->setRotation(_previous.z);
    }
}

RotateBy* RotateBy::clone() const {
    // Uses the constructor because each create() overload fixes the flag, which the copy must
    // keep.
    auto* action = new RotateBy(getDuration(), _delta, _threeAxis);
    action->autorelease();
    return action;
}

RotateBy* RotateBy::reverse() const {
    auto* action = new RotateBy(getDuration(), Vec3{-_delta.x, -_delta.y, -_delta.z}, _threeAxis);
    action->autorelease();
    return action;
}

} // namespace eng
