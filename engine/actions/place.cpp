/*
 * Sets the target's position in a single execute() call; a clone carries the same point and needs
 * no start state.
 */
#include "engine/actions/place.h"

#include "engine/scene/node.h"

namespace eng {

Place* Place::create(Vec2 position) {
    auto* action = new Place(position);
    action->autorelease();
    return action;
}

void Place::execute() {
    getTarget()->setPosition(_position);
}

Place* Place::clone() const {
    return create(_position);
}

} // namespace eng
