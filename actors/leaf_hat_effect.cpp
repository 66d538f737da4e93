/*
 * Sets the hat's three pictures going first, then makes the body and starts the flight.
 */
#include "actors/leaf_hat_effect.h"

namespace com::zelbo::glyphfury {

LeafHatEffect* LeafHatEffect::create() {
    return createWeapon<LeafHatEffect>("leafhat1.png", false, 0);
}

void LeafHatEffect::startTo(eng::Vec2 target) {
    runFrames("leafhat1.png", "leafhat2.png", "leafhat3.png", false);
    createBody();
    runFlight(target);
}

} // namespace com::zelbo::glyphfury
