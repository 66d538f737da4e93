/*
 * Plain colour values, white and fully opaque by default, compared channel by channel.
 */
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    // These are only declared here because Color3B is still incomplete inside its own body; the
    // constexpr definitions follow the struct.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr bool operator==(const Color4F&) const = default;
    constexpr Color4B toColor4B() const {
        // Clamps to 0..1, then adds 0.5 so the cast rounds to nearest: 0.5 gives 128.
        auto c = [](float v) { return static_cast<std::uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); };
        return {c(r), c(g), c(b), c(a)};
    }
};

} // namespace eng
