/*
 * Launches an axe through shared weapon steps: the body first, then its spin and flight.
 */
#include "actors/axe_effect.h"

namespace com::zelbo::glyphfury {

AxeEffect* AxeEffect::create() {
    return createWeapon<AxeEffect>("img_weapons_player2.png", false, 1);
}

void AxeEffect::startTo(eng::Vec2 target) {
    createBody();
    runSpin();
    runFlight(target);
}

} // namespace com::zelbo::glyphfury
