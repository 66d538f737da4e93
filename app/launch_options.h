#pragma once
// What the program's caller asks of the launch, set before the application runs:
// the emulated device screen for a window the launch opens, and a fixed seed for
// reproducible runs; and the shapes of screen the program accepts.

#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace com::zelbo::glyphfury {

struct LaunchOptions {
    // The device screen a window opened by the launch stands for; zero keeps the
    // window's own size.
    eng::Size frameSize;
    // Seeds the random generator instead of the time in seconds.
    std::optional<long> seed;
};

LaunchOptions& launchOptions();

// The screens a device can have: no side beyond 8192 pixels, none shorter than a quarter
// of the other. Anything else is a typing slip that would take minutes a frame.
struct DeviceScreen {
    static constexpr int kLargestSide = 8192;
    static constexpr int kLongestAspect = 4;
    int width = 0;
    int height = 0;
};
// "WxH" in pixels; null for any other text or a shape no device has.
std::optional<DeviceScreen> parseDeviceScreen(const std::string& text);

} // namespace com::zelbo::glyphfury
