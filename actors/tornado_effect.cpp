#include "actors/tornado_effect.h"

namespace com::zelbo::glyphfury {

TornadoEffect* TornadoEffect::create() {
    return createWeapon<TornadoEffect>("storm_1.png", true, 40);
}

void TornadoEffect::startTo(eng::Vec2 target) {
    runFrames("storm_1.png", "storm_2.png", "storm_3.png", true);
    createBody();
    runFlight(target);
}

} // namespace com::zelbo::glyphfury
