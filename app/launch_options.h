#pragma once
// What the program's caller asks of the launch, set before the application runs:
// the emulated device screen for a window the launch opens, and a fixed seed for
// reproducible runs.

#include <optional>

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

} // namespace com::zelbo::glyphfury
