#pragma once

namespace eng {

// Keys the engine reports; Escape and a phone's back key both arrive as Back.
enum class KeyCode {
    Unknown,
    Back,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    F1,
    F12,
};

} // namespace eng
