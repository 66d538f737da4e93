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
    _start = target->getRotation3D();
}

void RotateBy::update(float t) {
    if (_threeAxis) {
        getTarget()->setRotation3D(
            Vec3{_start.x + _delta.x * t, _start.y + _delta.y * t, _start.z + _delta.z * t});
    } else {
        getTarget()->setRotation(_start.z + _delta.z * t);
    }
}

RotateBy* RotateBy::clone() const {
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
