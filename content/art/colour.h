// Colours of the art and the one palette every picture draws from, so that the game reads as one
// style: flat colours, a soft shade, bold dark outlines.
#pragma once

#include <cstdint>

namespace content::art {

struct Colour {
    double r = 0.0, g = 0.0, b = 0.0;
};

constexpr Colour hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// Towards black (amount 0..1), keeping some saturation.
Colour darker(Colour c, double amount);
// Towards white.
Colour lighter(Colour c, double amount);
Colour mix(Colour a, Colour b, double t);

namespace palette {
inline constexpr Colour outline = hex(0x2b2233);
inline constexpr Colour white = hex(0xffffff);
inline constexpr Colour cream = hex(0xfff6df);
inline constexpr Colour skin = hex(0xffd3a8);
inline constexpr Colour blush = hex(0xff9f9a);
inline constexpr Colour gold = hex(0xffc933);
inline constexpr Colour coinEdge = hex(0xe8951c);
inline constexpr Colour fire = hex(0xff6a2c);
inline constexpr Colour flameCore = hex(0xffe45c);
inline constexpr Colour ice = hex(0x5fd0f6);
inline constexpr Colour iceDeep = hex(0x2f8fd8);
inline constexpr Colour slow = hex(0xf4c542);
inline constexpr Colour sand = hex(0xf9e3a1);
inline constexpr Colour storm = hex(0x9d74f2);
inline constexpr Colour stormDeep = hex(0x6a48c9);
inline constexpr Colour leaf = hex(0x6cc24a);
inline constexpr Colour leafDeep = hex(0x3e8f3a);
inline constexpr Colour plainBody = hex(0x7fc35c);
inline constexpr Colour coinBody = hex(0xc48a58);
inline constexpr Colour energy = hex(0xffe14d);
inline constexpr Colour energyGlow = hex(0x7ff6ff);
inline constexpr Colour buttonGreen = hex(0x58c94f);
inline constexpr Colour buttonOrange = hex(0xff9b2f);
inline constexpr Colour buttonBlue = hex(0x3ea6ff);
inline constexpr Colour buttonRed = hex(0xf25555);
inline constexpr Colour buttonPurple = hex(0x9b6cf0);
inline constexpr Colour panel = hex(0xfff1d0);
inline constexpr Colour panelEdge = hex(0xd9a45b);
inline constexpr Colour wood = hex(0xb9773f);
inline constexpr Colour stone = hex(0xb8b2a7);
inline constexpr Colour steel = hex(0xd7e0ea);
} // namespace palette

} // namespace content::art
