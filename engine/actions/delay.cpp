/*
 * Builds autoreleased delays that only take up time; clone and reverse are the same, since waiting
 * has no direction.
 */
#include "engine/actions/delay.h"

namespace eng {

Delay* Delay::create(float duration) {
    auto* action = new Delay(duration);
    action->autorelease();
    return action;
}

Delay* Delay::clone() const {
    return create(getDuration());
}
Delay* Delay::reverse() const {
    return create(getDuration());
}

} // namespace eng
