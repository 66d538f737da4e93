#pragma once
// A short "no" a player sees and hears: the node shakes sideways and back, and the
// refusal sound plays. For a purchase that cannot be made or a button that has
// nothing more to give. And the look of what cannot be bought at all.

namespace eng {
class Node;
class Widget;
} // namespace eng

namespace com::zelbo::glyphfury {

inline constexpr const char* kRefusedSound = "sounds/refused.wav";

// `shaken` may be null (only the sound plays). A shake already running goes on
// unchanged, so quick presses never move the node off its place.
void refuse(eng::Node* shaken);

// What a price label shows for something that has no usable price.
inline constexpr const char* kNotForSale = "-";
// A buy button dimmed, faded with its captions, and deaf to touches.
void showNotForSale(eng::Widget* buyButton);

} // namespace com::zelbo::glyphfury
