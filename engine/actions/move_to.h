#pragma once
// Moves the target in a straight line from wherever it is to a point, over a time.

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace eng {

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, Vec2 destination);
    const Vec2& getDestination() const { return _destination; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    // Null: the way back depends on where the target started.
    MoveTo* reverse() const override { return nullptr; }

private:
    MoveTo(float duration, Vec2 destination);
    Vec2 _destination;
    Vec2 _start;
};

} // namespace eng
