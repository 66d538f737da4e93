#pragma once
// One finger (or the mouse) on the screen, in world coordinates.

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace eng {

class Touch : public Ref {
public:
    static Touch* create(int id, Vec2 location);
    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    void moveTo(Vec2 location) {
        _previous = _location;
        _location = location;
    }

private:
    Touch() = default;
    int _id = 0;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

} // namespace eng
