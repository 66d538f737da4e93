/*
 * Starts a thrown sprite that loops three sheet frames while it flies; its type of 40 becomes the
 * body's tag.
 */
#include "actors/tornado_effect.h"
#include "actors/physics_tags.h"

namespace com::zelbo::glyphfury {

TornadoEffect* TornadoEffect::create() {
    return createWeapon<TornadoEffect>("storm_1.png", true, tags::kTornado);
}

void TornadoEffect::startTo(eng::Vec2 target) {
    runFrames("storm_1.png", "storm_2.png", "storm_3.png", true);
    createBody();
    runFlight(target);
}

} // namespace com::zelbo::glyphfury
