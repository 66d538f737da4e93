#pragma once
// Hero 2's weapon: a spinning hammer.

#include "actors/weapon_effect.h"

namespace com::zelbo::glyphfury {

class HammerEffect : public WeaponEffect {
public:
    static HammerEffect* create();
    void startTo(eng::Vec2 target) override;

    HammerEffect() = default;
};

} // namespace com::zelbo::glyphfury
