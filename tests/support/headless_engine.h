#pragma once
// The fixture every scene and engine test starts from: a headless view of a chosen
// frame size, stepped frames with a chosen delta, touches injected in world
// coordinates, and a capture of what would be on screen.

#include <string>

#include "engine/base/geometry.h"
#include "engine/director/view.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch_tracker.h"
#include "engine/render/image.h"

namespace testing_support {

// Window: a real window with SDL's accelerated renderer, for comparisons and benchmarks
// on it (needs a display, such as xvfb-run's); view() is null when none opens.
enum class Drawing { Headless, Window };

class HeadlessEngine {
public:
    explicit HeadlessEngine(eng::Size frame = {640, 1136});
    HeadlessEngine(eng::Size frame, eng::Size design, eng::ResolutionPolicy policy,
                   Drawing drawing = Drawing::Headless);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    eng::View* view() const;
    // Runs frames of `dt` seconds each.
    void step(int frames = 1, float dt = 1.0f / 60.0f);
    // Runs whole frames of `dt` until at least `seconds` have passed.
    void advance(float seconds, float dt = 1.0f / 60.0f);
    // Draws a frame of zero length and reads it back.
    eng::Image capture();

    // A finger at a world position, through the same checks as play: a touch that
    // starts in a letterbox bar, while paused or during a scene change is dropped.
    void touch(eng::EventDispatcher::TouchPhase phase, eng::Vec2 world, int id = 1);
    void tap(eng::Vec2 world, int id = 1);
    void drag(const std::vector<eng::Vec2>& path, int id = 1);
    void key(eng::KeyCode key);

    // A folder of this process's own under the build tree, emptied at construction.
    static std::string scratchFolder(const std::string& name);

private:
    eng::TouchTracker _touches;
};

} // namespace testing_support
