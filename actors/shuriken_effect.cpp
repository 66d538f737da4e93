/*
 * Starts a thrown sprite by attaching its body, then runs the spin and the flight side by side.
 */
#include "actors/shuriken_effect.h"

namespace com::zelbo::glyphfury {

ShurikenEffect* ShurikenEffect::create() {
    return createWeapon<ShurikenEffect>("img_weapons_player4.png", false, 0);
}

void ShurikenEffect::startTo(eng::Vec2 target) {
    createBody();
    runSpin();
    runFlight(target);
}

} // namespace com::zelbo::glyphfury
