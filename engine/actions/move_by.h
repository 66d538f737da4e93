#pragma once
// Moves the target by a distance over a time. Movers running together add up:
// a change of position made by anything else while it runs is kept.

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace eng {

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    const Vec2& getDelta() const { return _delta; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    MoveBy(float duration, Vec2 delta);
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous; // where this action last put the target
};

} // namespace eng
