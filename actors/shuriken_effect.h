#pragma once
// Hero 4's weapon: a spinning shuriken.

#include "actors/weapon_effect.h"

namespace com::zelbo::glyphfury {

class ShurikenEffect : public WeaponEffect {
public:
    static ShurikenEffect* create();
    void startTo(eng::Vec2 target) override;

    ShurikenEffect() = default;
};

} // namespace com::zelbo::glyphfury
