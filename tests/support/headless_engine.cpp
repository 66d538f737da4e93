/*
 * Drives the engine's singleton director by hand: time passes only when a test calls step() or
 * advance(), and input goes in between frames. The constructor installs a view, and the destructor
 * empties the director, caches and autorelease pool for the next fixture. Touches are turned into
 * window events and go through one tracker, while keys go straight to the dispatcher. Since the
 * director is shared, only one engine should be alive at a time.
 */
#include "tests/support/headless_engine.h"

#include <filesystem>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/backend/backend.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/animation_cache.h"
#include "engine/render/sprite_frame_cache.h"

namespace testing_support {

HeadlessEngine::HeadlessEngine(eng::Size frame)
    : HeadlessEngine(frame, frame, eng::ResolutionPolicy::FixedWidth) {}

HeadlessEngine::HeadlessEngine(eng::Size frame, eng::Size design, eng::ResolutionPolicy policy,
                               Drawing drawing) {
    eng::Director* director = eng::Director::getInstance();
    // Clears whatever an earlier user of the director left before a new view is attached.
    director->reset();
    eng::BackendConfig config;
    config.headless = drawing == Drawing::Headless;
    config.width = static_cast<int>(frame.width);
    config.height = static_cast<int>(frame.height);
    config.resizable = false;
    config.vsync = false;
    // The configuration and the openers must be in place before View::create() below, which opens
    // the view with them.
    eng::View::setDefaultConfig(config);
    eng::View::setBackendOpener(eng::openBackend);
    // Sound stays headless even when Drawing::Window asks for a real window.
    eng::Audio::getInstance()->setDeviceOpener(eng::audioDeviceOpener({.headless = true}));
    eng::View* view = eng::View::create("test");
    director->setView(view);
    if (view) view->setDesignResolutionSize(design.width, design.height, policy);
}

HeadlessEngine::~HeadlessEngine() {
    _touches.clear();
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    eng::AnimationCache::getInstance()->removeAllAnimations();
    director->setView(nullptr);
    // Drained last, so that objects autoreleased during the steps above are freed here too and do
    // not linger into the next test.
    eng::AutoreleasePool::instance().drain();
}

eng::View* HeadlessEngine::view() const {
    return eng::Director::getInstance()->getView();
}

void HeadlessEngine::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        eng::Director::getInstance()->drawFrame(dt);
}

void HeadlessEngine::advance(float seconds, float dt) {
    // Rounds up to whole frames. With dt at 1/60, 0.06 s is 3.6 frames, which becomes 4.599 and is
    // cut to 4. Adding 0.999 instead of 1 keeps an exact 3 at 3.
    const int frames = static_cast<int>(seconds / dt + 0.999f);
    step(frames, dt);
}

eng::Image HeadlessEngine::capture() {
    return eng::Director::getInstance()->snapshot();
}

void HeadlessEngine::touch(eng::EventDispatcher::TouchPhase phase, eng::Vec2 world, int id) {
    using Phase = eng::EventDispatcher::TouchPhase;
    using Kind = eng::InputEvent::Kind;
    eng::View* view = this->view();
    // With no view there is nothing to convert the position with, so the touch is silently
    // dropped.
    if (!view) return;
    // As the backend would report it: window pixels, through the application's own checks.
    const eng::Vec2 window = view->worldToWindow(world);
    eng::InputEvent event;
    // Any phase other than the first three is sent as a cancel.
    event.kind = phase == Phase::Began   ? Kind::PointerDown
                 : phase == Phase::Moved ? Kind::PointerMove
                 : phase == Phase::Ended ? Kind::PointerUp
                                         : Kind::PointerCancel;
    event.pointer = id;
    event.x = window.x;
    event.y = window.y;
    _touches.handle(event);
}

// No frame runs between the two phases. A test that needs the finger held for a while must call
// touch() and step() itself.
void HeadlessEngine::tap(eng::Vec2 world, int id) {
    touch(eng::EventDispatcher::TouchPhase::Began, world, id);
    touch(eng::EventDispatcher::TouchPhase::Ended, world, id);
}

void HeadlessEngine::drag(const std::vector<eng::Vec2>& path, int id) {
    if (path.empty()) return;
    touch(eng::EventDispatcher::TouchPhase::Began, path.front(), id);
    // Only the inner points are moves: a path of a, b, c gives Began a, Moved b, Ended c. Two
    // points give no move, and a single point begins and ends in place like a tap.
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        touch(eng::EventDispatcher::TouchPhase::Moved, path[i], id);
    touch(eng::EventDispatcher::TouchPhase::Ended, path.back(), id);
}

void HeadlessEngine::key(eng::KeyCode key) {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(key, true);
    dispatcher->dispatchKey(key, false);
}

std::string HeadlessEngine::scratchFolder(const std::string& name) {
    // ctest runs the cases of one program in parallel processes: one folder each.
    const std::filesystem::path folder =
        std::filesystem::path(TEST_SCRATCH_ROOT) / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The trailing slash lets callers append a file name directly, as GameWorld does. A second
    // call with the same name in one process empties the folder again, so earlier paths into it go
    // stale.
    return folder.string() + "/";
}

} // namespace testing_support
