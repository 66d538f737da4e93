// The SDL backend headless, and how SDL's input becomes the engine's.

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_backend.h"

namespace {
using eng::InputEvent;
using Kind = InputEvent::Kind;

class BackendInputTest : public ::testing::Test {
protected:
    void SetUp() override { open(false); }

    void open(bool firstFingerOnly) {
        // Destroys the old backend first. Assigning the new one alone would open it while the old
        // one was still alive.
        _backend.reset();
        eng::BackendConfig config;
        config.headless = true;
        config.width = 400;
        config.height = 800;
        config.firstFingerOnly = firstFingerOnly;
        _backend = eng::SdlBackend::open(config);
        ASSERT_NE(_backend, nullptr);
    }

    // The helpers start from a zeroed event and fill in what a case needs. Here which tells a real
    // mouse (0) from SDL_TOUCH_MOUSEID, the mark SDL puts on mouse events it makes from touches.
    static SDL_Event mouseButton(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // state is the mask of buttons held during the motion. With 0 it is a hover, which the engine
    // does not get.
    static SDL_Event mouseMotion(Uint32 which, Uint32 state, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.state = state;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
    static SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A nonzero repeat marks the key presses that the system generates while a key is held.
    static SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    std::unique_ptr<eng::SdlBackend> _backend;
};

TEST_F(BackendInputTest, HeadlessDrawsIntoASurfaceOfTheConfiguredSize) {
    EXPECT_TRUE(_backend->isHeadless());
    EXPECT_FALSE(_backend->hasVsync());
    EXPECT_EQ(_backend->windowPixelSize(), eng::Size(400, 800));
    EXPECT_EQ(_backend->device().outputSize(), eng::Size(400, 800));
    const double a = _backend->seconds();
    // Equal is allowed, since two readings may fall within the same tick of the clock.
    EXPECT_GE(_backend->seconds(), a);
}

TEST_F(BackendInputTest, SdlEventsBecomeEngineEventsOnce) {
    // One SDL event and what should come of it. When delivered is false the fields after it are
    // not compared.
    struct Case {
        const char* name;
        SDL_Event event;
        bool delivered;
        Kind kind;
        int pointer;
        float x, y;
        eng::KeyCode key;
    };
    const Uint8 left = SDL_BUTTON_LEFT;
    // The order matters, because the backend remembers which fingers are down. The mouse is
    // pointer 0 and fingers count from 1: finger 901 gets 1 and 555 gets 2, then 901 lifts and
    // finger 42 takes the freed 1 rather than 3. Positions are scaled to the 400 x 800 window, so
    // (0.5, 0.25) becomes (200, 200). The resize event carries no size of its own, so its 400 x
    // 800 must come from the backend.
    const Case cases[] = {
        {"mouse down",
         mouseButton(SDL_MOUSEBUTTONDOWN, 0, left, 10, 20),
         true,
         Kind::PointerDown,
         0,
         10,
         20,
         {}},
        {"mouse drag", mouseMotion(0, SDL_BUTTON_LMASK, 15, 25), true, Kind::PointerMove, 0, 15, 25, {}},
        {"mouse up", mouseButton(SDL_MOUSEBUTTONUP, 0, left, 16, 26), true, Kind::PointerUp, 0, 16, 26, {}},
        {"hover", mouseMotion(0, 0, 15, 25), false, {}, 0, 0, 0, {}},
        {"right button", mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 1, 1), false, {}, 0, 0, 0, {}},
        {"mouse made up for a touch",
         mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, left, 1, 1),
         false,
         {},
         0,
         0,
         0,
         {}},
        {"motion made up for a touch",
         mouseMotion(SDL_TOUCH_MOUSEID, SDL_BUTTON_LMASK, 1, 1),
         false,
         {},
         0,
         0,
         0,
         {}},
        {"first finger",
         finger(SDL_FINGERDOWN, 3, 901, 0.5f, 0.25f),
         true,
         Kind::PointerDown,
         1,
         200,
         200,
         {}},
        {"second finger",
         finger(SDL_FINGERDOWN, 3, 555, 0.25f, 0.5f),
         true,
         Kind::PointerDown,
         2,
         100,
         400,
         {}},
        {"first finger moves",
         finger(SDL_FINGERMOTION, 3, 901, 1.0f, 1.0f),
         true,
         Kind::PointerMove,
         1,
         400,
         800,
         {}},
        {"first finger lifts",
         finger(SDL_FINGERUP, 3, 901, 1.0f, 1.0f),
         true,
         Kind::PointerUp,
         1,
         400,
         800,
         {}},
        {"a new finger takes the free place",
         finger(SDL_FINGERDOWN, 3, 42, 0, 0),
         true,
         Kind::PointerDown,
         1,
         0,
         0,
         {}},
        {"an unknown finger moves", finger(SDL_FINGERMOTION, 3, 7, 0, 0), false, {}, 0, 0, 0, {}},
        {"a touch made up for the mouse",
         finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0, 0),
         false,
         {},
         0,
         0,
         0,
         {}},
        {"escape", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), true, Kind::KeyDown, 0, 0, 0, eng::KeyCode::Back},
        {"android back", key(SDL_KEYUP, SDL_SCANCODE_AC_BACK), true, Kind::KeyUp, 0, 0, 0,
         eng::KeyCode::Back},
        {"held key repeating", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1), false, {}, 0, 0, 0, {}},
        {"a key the engine does not know", key(SDL_KEYDOWN, SDL_SCANCODE_Q), false, {}, 0, 0, 0, {}},
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), true, Kind::FocusLost, 0, 0, 0, {}},
        {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), true, Kind::FocusLost, 0, 0, 0, {}},
        {"hidden (a browser tab put away)", window(SDL_WINDOWEVENT_HIDDEN), true, Kind::FocusLost, 0, 0, 0, {}},
        {"restored", window(SDL_WINDOWEVENT_RESTORED), true, Kind::FocusGained, 0, 0, 0, {}},
        {"shown again", window(SDL_WINDOWEVENT_SHOWN), true, Kind::FocusGained, 0, 0, 0, {}},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), true, Kind::FocusGained, 0, 0, 0, {}},
        {"resized", window(SDL_WINDOWEVENT_SIZE_CHANGED), true, Kind::Resized, 0, 400, 800, {}},
        {"moved window", window(SDL_WINDOWEVENT_MOVED), false, {}, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        // A new event for each case, so that a field left over from the case before cannot make a
        // check pass.
        InputEvent event;
        // Fatal, as the later rows build on the fingers that the earlier ones put down or lifted.
        ASSERT_EQ(_backend->translate(c.event, event), c.delivered) << c.name;
        if (!c.delivered) continue;
        EXPECT_EQ(event.kind, c.kind) << c.name;
        EXPECT_EQ(event.pointer, c.pointer) << c.name;
        EXPECT_FLOAT_EQ(event.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(event.y, c.y) << c.name;
        EXPECT_EQ(event.key, c.key) << c.name;
    }
}

TEST_F(BackendInputTest, PolledEventsSkipWhatTheEngineIgnores) {
    // Pushed first, so that the first poll has to step over an ignored event and still return the
    // touch behind it. Returning false at that point would end the loop below with the touch and
    // the quit unread.
    SDL_Event fake = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 5, 5);
    SDL_Event touch = finger(SDL_FINGERDOWN, 3, 8, 0.5f, 0.5f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL returns 1 when the event was queued, and 0 or a negative number when it was filtered out
    // or failed.
    ASSERT_EQ(SDL_PushEvent(&fake), 1);
    ASSERT_EQ(SDL_PushEvent(&touch), 1);
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    std::vector<Kind> kinds;
    InputEvent event;
    while (_backend->pollEvent(event))
        kinds.push_back(event.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PointerDown, Kind::Quit}));
}

// A phone's view takes one finger at a time: while the first is down the others
// come and go unreported, and the next first finger is pointer 1 again.
TEST_F(BackendInputTest, FirstFingerOnlyReportsOneFingerAtATime) {
    // SetUp has opened a backend that takes several fingers, so it is replaced by one with the
    // limit before any event is sent.
    open(true);
    // Steps on one backend, in order. Finger 10 holds pointer 1, so finger 11 is ignored from down
    // to up, and its lift must not free the place: the move of 10 before it and the lift after it
    // are both still reported. Once 10 is up, finger 12 becomes pointer 1. The mouse press comes
    // while 12 is down and is delivered as pointer 0, so the limit applies to fingers alone.
    const struct Step {
        SDL_Event event;
        bool delivered;
        Kind kind;
        int pointer;
    } steps[] = {
        {finger(SDL_FINGERDOWN, 3, 10, 0.5f, 0.5f), true, Kind::PointerDown, 1},
        {finger(SDL_FINGERDOWN, 3, 11, 0.2f, 0.2f), false, {}, 0},
        {finger(SDL_FINGERMOTION, 3, 11, 0.3f, 0.2f), false, {}, 0},
        {finger(SDL_FINGERMOTION, 3, 10, 0.6f, 0.5f), true, Kind::PointerMove, 1},
        {finger(SDL_FINGERUP, 3, 11, 0.3f, 0.2f), false, {}, 0},
        {finger(SDL_FINGERUP, 3, 10, 0.6f, 0.5f), true, Kind::PointerUp, 1},
        {finger(SDL_FINGERDOWN, 3, 12, 0.1f, 0.1f), true, Kind::PointerDown, 1},
        {mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 5, 5), true, Kind::PointerDown, 0},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        InputEvent event;
        // Each step depends on the state left by the one before, so the first wrong answer ends
        // the test.
        ASSERT_EQ(_backend->translate(steps[i].event, event), steps[i].delivered) << "step " << i;
        if (!steps[i].delivered) continue;
        EXPECT_EQ(event.kind, steps[i].kind) << "step " << i;
        EXPECT_EQ(event.pointer, steps[i].pointer) << "step " << i;
    }
}

} // namespace
