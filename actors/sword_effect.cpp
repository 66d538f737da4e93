#include "actors/sword_effect.h"

namespace com::zelbo::glyphfury {

int SwordEffect::direction = 0;

SwordEffect* SwordEffect::create() {
    return createWeapon<SwordEffect>("img_weapons_player3.png", false, 2);
}

void SwordEffect::startTo(eng::Vec2 target) {
    // A fifth sword without a reset in between would read past the table; it
    // wraps round instead.
    const auto entry = static_cast<std::size_t>(direction) % kAngles.size();
    setRotation(kAngles[entry]);
    ++direction;
    createBody();
    runFlight(target);
}

} // namespace com::zelbo::glyphfury
