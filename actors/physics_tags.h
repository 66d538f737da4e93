#pragma once
// The physics tags by which the game scene's contact handler tells bodies apart.

namespace com::zelbo::glyphfury::tags {

inline constexpr int kHero = 100;
inline constexpr int kEnemy = 200;
inline constexpr int kWeapon = 10;
inline constexpr int kTornado = 40;

} // namespace com::zelbo::glyphfury::tags
