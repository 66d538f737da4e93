#pragma once
// The storm power-up's tornado (body tag 40): the contact handler lets it carry
// an enemy away instead of killing it.

#include "actors/weapon_effect.h"

namespace com::zelbo::glyphfury {

class TornadoEffect : public WeaponEffect {
public:
    static TornadoEffect* create();
    void startTo(eng::Vec2 target) override;

    TornadoEffect() = default;
};

} // namespace com::zelbo::glyphfury
