#pragma once
// Turns the target by an angle in degrees over a time: clockwise in the plane, or
// about the screen's three axes (x horizontal, y vertical, z the plane's own turn).
// Turns running together add up, as do turns made by anything else meanwhile.

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace eng {

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, Vec3 degrees);
    const Vec3& getDelta() const { return _delta; }
    bool isThreeAxis() const { return _threeAxis; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    RotateBy(float duration, Vec3 delta, bool threeAxis);
    Vec3 _delta;
    Vec3 _start;
    Vec3 _previous; // the rotation this action last gave the target
    bool _threeAxis;
};

} // namespace eng
