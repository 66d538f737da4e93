#pragma once
// The physics tags by which the game scene's contact handler tells bodies apart, and the
// contact-test bitmasks that decide which contacts it hears of at all: every category is left
// at all bits, so a body with a non-zero test mask is reported touching any other body.

namespace com::zelbo::glyphfury::tags {

inline constexpr int kHero = 100;
inline constexpr int kEnemy = 200;
inline constexpr int kWeapon = 10;
inline constexpr int kTornado = 40;

inline constexpr unsigned kHeroContactTest = 4;
inline constexpr unsigned kEnemyContactTest = 2;
inline constexpr unsigned kWeaponContactTest = 1; // tornadoes too

} // namespace com::zelbo::glyphfury::tags
