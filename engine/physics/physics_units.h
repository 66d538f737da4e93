#pragma once
// World units to Box2D metres. Design-sized objects (50 to 300 units) become 1.5 to
// 10 m boxes, the sizes Box2D's tolerances are tuned for.

#include <box2d/box2d.h>

#include "engine/base/geometry.h"

namespace eng::physics {

inline constexpr float kUnitsPerMetre = 32.0f;

inline b2Vec2 toMetres(const Vec2& v) {
    return {v.x / kUnitsPerMetre, v.y / kUnitsPerMetre};
}
inline Vec2 toUnits(const b2Vec2& v) {
    return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}

} // namespace eng::physics
