#pragma once
// The thin contract between the engine and a platform: a window (or an off-screen
// surface), its render device, raw input, and a clock; and the sound device. The
// engine's core is handed them (View, Audio); the program opens them with the
// functions below, which the build's backend folder implements (backend/sdl/).

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/base/geometry.h"
#include "engine/events/key_code.h"
#include "engine/render/render_device.h"

namespace eng {

struct BackendConfig {
    std::string title = "Game";
    int width = 640;  // window pixels
    int height = 1136;
    bool headless = false; // off-screen surface, software renderer, dummy audio
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    // Only the first finger down is reported while it stays down, as on a phone
    // whose view takes one touch at a time; the mouse is unaffected.
    bool firstFingerOnly = false;
};

struct InputEvent {
    enum class Kind {
        Quit,
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        KeyDown,
        KeyUp,
        FocusLost,
        FocusGained,
        Resized,
    };
    Kind kind = Kind::Quit;
    int pointer = 0;       // 0 the mouse, 1 + n the n-th finger
    float x = 0, y = 0;    // window pixels, y down
    KeyCode key = KeyCode::Unknown;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool pollEvent(InputEvent& event) = 0;
    virtual RenderDevice& device() = 0;
    virtual Size windowPixelSize() const = 0;
    virtual bool isHeadless() const = 0;
    virtual bool hasVsync() const = 0;
    virtual double seconds() const = 0;
    virtual void sleep(double seconds) = 0;

    // Calls frame() once a frame until it returns false. Where the platform drives
    // the frames itself (a browser page) this returns at once, the frames come from
    // the platform, and `now` gets the events that must be handled before the
    // platform stops the frames without warning (the page hidden): no later frame
    // may come to poll them.
    virtual void runFrames(const std::function<bool()>& frame,
                           const std::function<void(const InputEvent&)>& now) {
        (void)now;
        while (frame()) {
        }
    }
};

// A program's launch, called as soon as it knows it is going to run (its command line
// read), with the time its main began. Once the first frame is on screen the backend
// logs one line, "START: first frame on screen N ms after main (steady clock T ms)",
// and starts loading the libraries of sound and text on a worker thread, so that they
// load while the first screen shows (their first use waits for them). Without it they
// load at their first use and no such line is logged.
void beginLaunch(std::chrono::steady_clock::time_point mainBegan);

// A window, or headless an off-screen surface with a software renderer; null (and
// a log line) when the platform gives neither.
std::unique_ptr<Backend> openBackend(const BackendConfig& config);
// Opens the platform's sound device; headless (or when the video goes nowhere) one
// that mixes but reaches no sound card.
AudioDeviceOpener audioDeviceOpener(const AudioDeviceOptions& options);

} // namespace eng
