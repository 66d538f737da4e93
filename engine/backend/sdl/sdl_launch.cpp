#include "engine/backend/sdl/sdl_launch.h"

#include <optional>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_media_libraries.h"
#include "engine/base/log.h"

namespace eng {
namespace {
using Clock = std::chrono::steady_clock;

// Set from the launch until the first frame is on screen.
std::optional<Clock::time_point> mainBegan;
} // namespace

void beginLaunch(Clock::time_point began) {
    mainBegan = began;
}

void noteFramePresented() {
    if (!mainBegan) return;
    const Clock::time_point now = Clock::now();
    const double afterMain = std::chrono::duration<double, std::milli>(now - *mainBegan).count();
    mainBegan.reset();
    // The clock's own reading too: one that started this process can tell the whole start-up from it.
    const double reading = std::chrono::duration<double, std::milli>(now.time_since_epoch()).count();
    log("START: first frame on screen %.1f ms after main (steady clock %.3f ms)", afterMain, reading);
    // Only now: a library opening on another thread holds the loader's lock, and SDL
    // opens libraries of its own on the way to the first frame.
    startLoadingMediaLibraries();
}

} // namespace eng
