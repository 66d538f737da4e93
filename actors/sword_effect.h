#pragma once
// Hero 3's weapon: a sword turned to face where it flies, without spinning.
// `direction` counts the swords started since the caller last set it to 0 and
// picks the angle: a volley goes left, right, up, down in that order.

#include <array>

#include "actors/weapon_effect.h"

namespace com::zelbo::glyphfury {

class SwordEffect : public WeaponEffect {
public:
    static SwordEffect* create();
    void startTo(eng::Vec2 target) override;

    static int direction;
    static constexpr std::array<float, 4> kAngles = {-90.0f, 90.0f, 0.0f, 180.0f};

    SwordEffect() = default;
};

} // namespace com::zelbo::glyphfury
