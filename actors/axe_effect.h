#pragma once
// Hero 6's weapon: a spinning axe.

#include "actors/weapon_effect.h"

namespace com::zelbo::glyphfury {

class AxeEffect : public WeaponEffect {
public:
    static AxeEffect* create();
    void startTo(eng::Vec2 target) override;

    AxeEffect() = default;
};

} // namespace com::zelbo::glyphfury
