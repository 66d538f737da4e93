#pragma once
// Hero 7's weapon: a leaf hat that flaps through three pictures.

#include "actors/weapon_effect.h"

namespace com::zelbo::glyphfury {

class LeafHatEffect : public WeaponEffect {
public:
    static LeafHatEffect* create();
    void startTo(eng::Vec2 target) override;

    LeafHatEffect() = default;
};

} // namespace com::zelbo::glyphfury
