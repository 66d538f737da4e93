/*
 * Makes the hammer's body before it starts the spin and then the flight to the target.
 */
#include "actors/hammer_effect.h"

namespace com::zelbo::glyphfury {

HammerEffect* HammerEffect::create() {
    return createWeapon<HammerEffect>("img_weapons_player6.png", false, 3);
}

void HammerEffect::startTo(eng::Vec2 target) {
    createBody();
    runSpin();
    runFlight(target);
}

} // namespace com::zelbo::glyphfury
