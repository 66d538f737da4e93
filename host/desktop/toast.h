#pragma once
// A short line of text near the bottom of the running scene that fades away by
// itself: how the desktop stand-ins tell the player what they did.

#include <string>

namespace host {

// Shown for `seconds`, then faded out and removed; nothing when no scene runs.
void showToast(const std::string& text, float seconds = 3.0f);

} // namespace host
