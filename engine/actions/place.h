#pragma once
// Puts the target at a point at once.

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace eng {

class Place : public InstantAction {
public:
    static Place* create(Vec2 position);
    const Vec2& getPlacePosition() const { return _position; }

    void execute() override;
    Place* clone() const override;
    // Null: where the target was before is not known.
    Place* reverse() const override { return nullptr; }

private:
    explicit Place(Vec2 position) : _position(position) {}
    Vec2 _position;
};

} // namespace eng
