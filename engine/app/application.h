#pragma once
// The application object: the lifecycle calls a game implements, the device
// language, and the loop that turns backend input into touches and keys and
// drives the director with real or fixed frame deltas.

#include <optional>
#include <string>

#include "engine/app/input_script.h"
#include "engine/backend/backend.h"
#include "engine/events/touch_tracker.h"

namespace eng {

class Touch;

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    static Application* getInstance();

    // --- What the game implements ----------------------------------------------
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Custom events on the director's dispatcher, after the matching lifecycle call, for
    // whatever must react to the application leaving or coming back (a running game pausing,
    // say), and once when the loop has ended for good (the last moment to keep anything).
    static constexpr const char* kDidEnterBackgroundEvent = "application.didEnterBackground";
    static constexpr const char* kWillEnterForegroundEvent = "application.willEnterForeground";
    static constexpr const char* kWillTerminateEvent = "application.willTerminate";

    // Two lower-case ASCII letters from the environment's locale, else "en".
    std::string getCurrentLanguageCode() const;
    void setLanguageOverride(const std::string& code) { _languageOverride = code; }

    struct RunOptions {
        bool fixedStep = false;              // advance by the frame interval, not by real time
        unsigned long long maxFrames = 0;    // 0: until the game ends
        std::string screenshotPath;          // the last frame drawn, saved however the run stops
    };
    // Launches and loops until the director ends, the window closes or maxFrames pass.
    // In a browser the page drives the frames: run() returns once the loop is set up
    // and the application must outlive it.
    int run(const RunOptions& options);

    // --- Pieces of the loop, for tests and tools --------------------------------
    bool launch();
    void processInput();
    void handleInput(const InputEvent& event);
    void tick(float dt);
    bool isInBackground() const { return _background; }

    // --- Recorded input ------------------------------------------------------------
    // Replays the script's touches and keys through handleInput, each in its frame.
    void playScript(const InputScript& script);
    // Records the touches and keys the backend reports; saved when run() returns.
    void recordTo(const std::string& path);
    // Frames drawn by run() so far.
    unsigned long long getFrameIndex() const { return _frameIndex; }
    // Longest delta handed to the director: a stall (a dragged window, a breakpoint)
    // must not let anything jump through anything.
    static constexpr double kMaxFrameDelta = 0.05;

private:
    // One pass of run()'s loop; false once the loop is over.
    bool runFrame();
    // After the loop: the last frame's screenshot, the recording.
    void finishRun();
    void enterBackground();
    void enterForeground();
    void feedScript();
    void record(const InputEvent& event);

    std::string _languageOverride;
    bool _background = false;
    TouchTracker _touches;
    std::optional<InputScript> _script;
    std::size_t _scriptPosition = 0;
    std::string _recordPath;
    InputScript _recording;
    unsigned long long _frameIndex = 0;
    RunOptions _runOptions;
    double _lastFrameTime = 0;
    double _nextFrameTime = 0;
    unsigned long long _framesRun = 0;
};

} // namespace eng
