/*
 * Runs the engine on SDL: open() lets openHeadless() or openWindow() start video and choose a
 * render device, then starts the clock that seconds() reads. Frames go through an accelerated SDL
 * renderer, or through a software device whose finished picture is copied to the window surface
 * or, headless, merely reported as presented. Input passes from pollEvent() to translate(), which
 * drops what the engine ignores and gives positions in pixels. Finger slots live on between
 * events, so presses and releases must reach translate() in the order SDL delivers them.
 */
#include "engine/backend/sdl/sdl_backend.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/backend/sdl/sdl_launch.h"
#include "engine/base/log.h"

namespace eng {
namespace {
// Marks an entry of _fingers that a new finger may take. The entry stays in the vector, so the
// slots after it keep their numbers.
constexpr SDL_FingerID kFreeSlot = -1;

// Unknown makes translate() drop the event, so a key needs a case here before the engine can see
// it.
KeyCode keyFor(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return KeyCode::Back;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::Enter;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_LEFT:
        return KeyCode::Left;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::Right;
    case SDL_SCANCODE_UP:
        return KeyCode::Up;
    case SDL_SCANCODE_DOWN:
        return KeyCode::Down;
    case SDL_SCANCODE_F1:
        return KeyCode::F1;
    case SDL_SCANCODE_F12:
        return KeyCode::F12;
    default:
        return KeyCode::Unknown;
    }
}
} // namespace

std::unique_ptr<Backend> openBackend(const BackendConfig& config) {
    return SdlBackend::open(config);
}

// On failure the half-built backend is destroyed on return, and its destructor undoes just what
// was started, going by _videoStarted and the null pointers. The clock is set last, so seconds()
// counts from the end of opening.
std::unique_ptr<SdlBackend> SdlBackend::open(const BackendConfig& config) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    const bool opened = config.headless ? backend->openHeadless(config) : backend->openWindow(config);
    if (!opened) return nullptr;
    backend->_firstFingerOnly = config.firstFingerOnly;
    backend->_start = SDL_GetPerformanceCounter();
    backend->_ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    return backend;
}

bool SdlBackend::openHeadless(const BackendConfig& config) {
    // SDL does not fall back to these by itself, and the environment must not pick a real display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Stays in force after this returns, for whatever starts audio later; openWindow() resets it.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // An SDL built without the offscreen driver fails the first try.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("SDL: cannot start headless video: %s", SDL_GetError());
            return false;
        }
    }
    // Set before the size check, so that the destructor also shuts video down when that check
    // fails.
    _videoStarted = true;
    if (config.width <= 0 || config.height <= 0) {
        log("SDL: cannot draw a %dx%d screen", config.width, config.height);
        return false;
    }
    _headless = true;
    _headlessWidth = config.width;
    _headlessHeight = config.height;
    // Nothing to show a frame on: presenting it only marks it done.
    auto device = std::make_unique<SoftwareRenderDevice>(config.width, config.height,
                                                         [](const PixelBuffer&) { noteFramePresented(); });
    // Taken before the move empties device; _device owns the object and this pointer only reaches
    // it by its real type.
    _softwareDevice = device.get();
    _device = std::move(device);
    return true;
}

bool SdlBackend::openWindow(const BackendConfig& config) {
    // An earlier headless backend of this process must not keep a window off screen or silent.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // Each press arrives once: no touches made up from the mouse (mouse events made
    // up from touches are dropped in translate()).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("SDL: cannot start video: %s", SDL_GetError());
        return false;
    }
    _videoStarted = true;
    // With high density allowed, a window of 800x600 points may have 1600x1200 pixels, hence
    // toPixels().
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!_window) {
        log("SDL: cannot open a %dx%d window: %s", config.width, config.height, SDL_GetError());
        return false;
    }
    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    _renderer =
        SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsync | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info;
    // A render-driver hint can hand out SDL's software renderer even when asked for an accelerated one.
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        // The renderer has to go before the software path starts: SDL does not allow a window's
        // surface to be used together with a renderer on the same window.
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
        // Gives the log line below a reason to print, as no SDL call has failed in this case.
        SDL_SetError("only a software renderer");
    }
    if (!_renderer) {
        log("SDL: no accelerated renderer (%s); drawing in software", SDL_GetError());
        openSoftwareWindow();
        return true;
    }
    // Asking for vsync does not guarantee it, so the answer comes from the renderer that was
    // actually made.
    _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    _device = std::make_unique<SdlRenderDevice>(_renderer);
    return true;
}

// The callback keeps the bare window pointer, so the window must outlive the device; the
// destructor sees to that.
void SdlBackend::openSoftwareWindow() {
    SDL_Window* window = _window;
    const Size size = windowPixelSize();
    auto device = std::make_unique<SoftwareRenderDevice>(
        static_cast<int>(size.width), static_cast<int>(size.height), [window](const PixelBuffer& screen) {
            // Fetched for each frame, because resizing the window invalidates its surface.
            SDL_Surface* windowSurface = SDL_GetWindowSurface(window);
            // Wraps the pixels without copying them, so freeing the surface leaves them alone. SDL
            // wants the row length in bytes: a stride of 800 pixels gives 3200.
            SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormatFrom(
                screen.pixels, screen.width, screen.height, 32, screen.stride * 4, SDL_PIXELFORMAT_ARGB8888);
            if (!windowSurface || !drawn) {
                log("SDL: cannot show the frame: %s", SDL_GetError());
            } else {
                // SDL would otherwise blend a surface that has alpha over the previous frame.
                SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(drawn, nullptr, windowSurface, nullptr);
                SDL_UpdateWindowSurface(window);
                // Skipped when a surface is missing, so a frame that could not be shown does not
                // count as the first one on screen.
                noteFramePresented();
            }
            SDL_FreeSurface(drawn);
        });
    _softwareDevice = device.get();
    _device = std::move(device);
}

// The order matters: the device may still free textures of the renderer, and the renderer belongs
// to the window. The video subsystem goes last.
SdlBackend::~SdlBackend() {
    _device.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size SdlBackend::windowPixelSize() const {
    int w = 0, h = 0;
    if (_headless) {
        w = _headlessWidth;
        h = _headlessHeight;
    } else {
        SDL_GetWindowSizeInPixels(_window, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The difference is taken in whole ticks before the division: at 1,000,000 ticks a second, 250,000
// ticks since opening read as 0.25.
double SdlBackend::seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _start) / _ticksPerSecond;
}

#ifdef __EMSCRIPTEN__
// A page cannot block: the browser paces the frames.
void SdlBackend::sleep(double) {}

// Returns at once while the browser goes on calling back, so both functions are copied into
// members and this object must outlive the loop.
void SdlBackend::runFrames(const std::function<bool()>& frame,
                           const std::function<void(const InputEvent&)>& now) {
    _frame = frame;
    _now = now;
    // SDL calls watchers as the page's own event arrives, before the event is queued.
    SDL_AddEventWatch(
        [](void* self, SDL_Event* sdlEvent) {
            auto* backend = static_cast<SdlBackend*>(self);
            InputEvent event;
            // Browsers stop animation frames on a hidden page, so the queued event would wait
            // until the page shows again. It is still queued, so pollEvent() can report the same
            // loss of focus a second time.
            if (sdlEvent->type == SDL_WINDOWEVENT && sdlEvent->window.event == SDL_WINDOWEVENT_HIDDEN &&
                backend->translate(*sdlEvent, event)) {
                backend->_now(event);
            }
            return 0;
        },
        this);
    // A rate of 0 selects the browser's own animation frames. The loop ends when the frame
    // function returns false.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* backend = static_cast<SdlBackend*>(self);
            if (!backend->_frame()) emscripten_cancel_main_loop();
        },
        this, 0, false);
}
#else
void SdlBackend::sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
#endif

// Ignored events are skipped within the same call, so false means that SDL's queue is empty.
bool SdlBackend::pollEvent(InputEvent& event) {
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent)) {
        if (translate(sdlEvent, event)) return true;
    }
    return false;
}

// Scales each axis by pixels over points: in a window of 800x600 points and 1600x1200 pixels,
// (100, 50) becomes (200, 100). Without a window, or with a size of zero, the scale stays 1 and
// nothing is divided by zero.
void SdlBackend::toPixels(int x, int y, InputEvent& event) const {
    float sx = 1.0f, sy = 1.0f;
    if (_window) {
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(_window, &pointsW, &pointsH);
        const Size pixels = windowPixelSize();
        if (pointsW > 0 && pointsH > 0) {
            sx = pixels.width / static_cast<float>(pointsW);
            sy = pixels.height / static_cast<float>(pointsH);
        }
    }
    event.x = static_cast<float>(x) * sx;
    event.y = static_cast<float>(y) * sy;
}

// Looks for the finger first, then reuses a free slot, then grows the vector. With A in slot 0 and
// B in slot 1, lifting A and pressing C puts C in slot 0 while B keeps 1. Without claim an unknown
// finger gives -1.
int SdlBackend::fingerSlot(SDL_FingerID finger, bool claim) {
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == finger) return static_cast<int>(i);
    }
    if (!claim) return -1;
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == kFreeSlot) {
            _fingers[i] = finger;
            return static_cast<int>(i);
        }
    }
    _fingers.push_back(finger);
    return static_cast<int>(_fingers.size() - 1);
}

// The event is reset even when the result is false, so use it only after true.
bool SdlBackend::translate(const SDL_Event& sdlEvent, InputEvent& event) {
    using Kind = InputEvent::Kind;
    event = InputEvent();
    switch (sdlEvent.type) {
    case SDL_QUIT:
        event.kind = Kind::Quit;
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
        event.kind = Kind::FocusLost;
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        event.kind = Kind::FocusGained;
        return true;
    case SDL_WINDOWEVENT:
        switch (sdlEvent.window.event) {
        // One action can raise several of these, so the engine may get FocusLost twice in a row.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            event.kind = Kind::FocusLost;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            event.kind = Kind::FocusGained;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            event.kind = Kind::Resized;
            const Size pixels = windowPixelSize();
            // The software screen has a fixed size until told otherwise, so it is resized before
            // the engine hears of the change. A headless screen keeps its configured size.
            if (_softwareDevice && !_headless)
                _softwareDevice->resizeScreen(static_cast<int>(pixels.width),
                                              static_cast<int>(pixels.height));
            event.x = pixels.width;
            event.y = pixels.height;
            return true;
        }
        default:
            return false;
        }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (sdlEvent.button.which == SDL_TOUCH_MOUSEID || sdlEvent.button.button != SDL_BUTTON_LEFT)
            return false;
        event.kind = sdlEvent.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
        toPixels(sdlEvent.button.x, sdlEvent.button.y, event);
        return true;
    case SDL_MOUSEMOTION:
        // Movement counts only while the left button is held; hovering is not reported.
        if (sdlEvent.motion.which == SDL_TOUCH_MOUSEID || !(sdlEvent.motion.state & SDL_BUTTON_LMASK))
            return false;
        event.kind = Kind::PointerMove;
        toPixels(sdlEvent.motion.x, sdlEvent.motion.y, event);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (sdlEvent.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        // Only a press claims a slot, so a move or release whose press was never seen is dropped.
        const int slot = fingerSlot(sdlEvent.tfinger.fingerId, sdlEvent.type == SDL_FINGERDOWN);
        if (slot < 0) return false;
        // Later fingers hold their slots although they are ignored, so lifting the first does not
        // promote the second. The next new finger takes slot 0 and is reported.
        if (_firstFingerOnly && slot > 0) {
            if (sdlEvent.type == SDL_FINGERUP) _fingers[static_cast<std::size_t>(slot)] = kFreeSlot;
            return false;
        }
        event.kind = sdlEvent.type == SDL_FINGERDOWN ? Kind::PointerDown
                     : sdlEvent.type == SDL_FINGERUP ? Kind::PointerUp
                                                     : Kind::PointerMove;
        // The local slot number survives this, so the release still carries the pointer number of
        // its press.
        if (sdlEvent.type == SDL_FINGERUP) _fingers[static_cast<std::size_t>(slot)] = kFreeSlot;
        event.pointer = 1 + slot;
        const Size pixels = windowPixelSize();
        // Touch positions are fractions of the window, so they scale straight to pixels: 0.5 of a
        // width of 1600 is 800.
        event.x = sdlEvent.tfinger.x * pixels.width;
        event.y = sdlEvent.tfinger.y * pixels.height;
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (sdlEvent.key.repeat) return false;
        event.key = keyFor(sdlEvent.key.keysym.scancode);
        if (event.key == KeyCode::Unknown) return false;
        event.kind = sdlEvent.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
        return true;
    default:
        return false;
    }
}

} // namespace eng
