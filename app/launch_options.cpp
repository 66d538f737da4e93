/*
 * Holds the one set of launch options shared by the program and turns a size text into a screen,
 * accepting it only if the whole text matches and both sides fit the limits.
 */
#include "app/launch_options.h"

#include <algorithm>
#include <charconv>

namespace com::zelbo::glyphfury {

LaunchOptions& launchOptions() {
    static LaunchOptions options;
    return options;
}

std::optional<DeviceScreen> parseDeviceScreen(const std::string& text) {
    const char* const end = text.data() + text.size();
    DeviceScreen screen;
    const auto [afterWidth, widthError] = std::from_chars(text.data(), end, screen.width);
    if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return std::nullopt;
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, screen.height);
    if (heightError != std::errc() || afterHeight != end) return std::nullopt;
    const int shorter = std::min(screen.width, screen.height);
    const int longer = std::max(screen.width, screen.height);
    if (shorter < 1 || longer > DeviceScreen::kLargestSide) return std::nullopt;
    // Comparing shorter with longer treats portrait and landscape alike: 300x1200 passes, since 4
    // * 300 = 1200, and 300x1201 does not.
    if (longer > DeviceScreen::kLongestAspect * shorter) return std::nullopt;
    return screen;
}

} // namespace com::zelbo::glyphfury
