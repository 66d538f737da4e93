/*
 * Feeds window events, scripted input and time to the Director, one frame after another. run()
 * launches the game and gives the backend a callback that calls runFrame() until it returns false;
 * finishRun() then writes the screenshot and recording if asked for. In each such frame window
 * input comes first, then the script's input, then drawing. Both kinds of input meet in
 * handleInput(). Recording and playback share _frameIndex as their clock.
 */
#include "engine/app/application.h"

#include <cassert>
#include <cctype>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"
#include "engine/render/image.h"

namespace eng {
namespace {
// Set by the constructor and cleared by the destructor, so getInstance() gives null outside an
// Application's lifetime.
Application* currentApplication = nullptr;

bool isLanguageCode(const std::string& code) {
    return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
}
} // namespace

Application::Application() {
    assert(!currentApplication && "only one Application may exist at a time");
    currentApplication = this;
}

Application::~Application() { currentApplication = nullptr; }

Application* Application::getInstance() { return currentApplication; }

std::string Application::getCurrentLanguageCode() const {
    // An override that is not two lower-case letters gives "en"; the environment is not asked.
    if (!_languageOverride.empty()) return isLanguageCode(_languageOverride) ? _languageOverride : "en";
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides. LANG=de_DE.UTF-8 gives "de", but
        // LC_ALL=C gives "en" whatever LANG says.
        if (!value || !*value) continue;
        const std::string code = std::string(value).substr(0, 2);
        return isLanguageCode(code) ? code : "en";
    }
    return "en";
}

bool Application::launch() {
    return applicationDidFinishLaunching();
}

void Application::enterBackground() {
    // Repeated focus losses count once, so the hook and the event come once per pause, the hook
    // first.
    if (_background) return;
    _background = true;
    applicationDidEnterBackground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kDidEnterBackgroundEvent);
}

void Application::enterForeground() {
    if (!_background) return;
    _background = false;
    applicationWillEnterForeground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kWillEnterForegroundEvent);
}

void Application::handleInput(const InputEvent& event) {
    Director* director = Director::getInstance();
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::Quit:
        director->end();
        break;
    case Kind::FocusLost:
        enterBackground();
        break;
    case Kind::FocusGained:
        enterForeground();
        break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        // Keys are dropped, not queued, while the game is paused or a scene transition runs.
        if (!director->isAnimating() || director->isInTransition()) break;
        director->getEventDispatcher()->dispatchKey(event.key, event.kind == Kind::KeyDown);
        break;
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
    case Kind::PointerCancel:
        _touches.handle(event);
        break;
    case Kind::Resized:
        break;
    }
}

void Application::processInput() {
    View* view = Director::getInstance()->getView();
    if (!view) return;
    InputEvent event;
    while (view->getBackend().pollEvent(event)) {
        // Recorded before handling, so the input is noted even if handling it drops it.
        if (!_recordPath.empty()) record(event);
        handleInput(event);
    }
}

void Application::playScript(const InputScript& script) {
    _script = script;
    _scriptPosition = 0;
}

void Application::recordTo(const std::string& path) { _recordPath = path; }

void Application::record(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    ScriptedInput input;
    input.frame = _frameIndex;
    input.pointer = event.pointer;
    switch (event.kind) {
    case Kind::PointerDown: input.kind = ScriptedInput::Kind::Down; break;
    case Kind::PointerMove: input.kind = ScriptedInput::Kind::Move; break;
    case Kind::PointerUp: input.kind = ScriptedInput::Kind::Up; break;
    case Kind::PointerCancel: input.kind = ScriptedInput::Kind::Cancel; break;
    // Only the release of a key is recorded, since feedScript() turns one Key entry into press and
    // release. A key held for 30 frames therefore replays within the frame of its release.
    case Kind::KeyUp:
        input.kind = ScriptedInput::Kind::Key;
        input.key = event.key;
        _recording.add(input);
        return;
    default: return;
    }
    View* view = Director::getInstance()->getView();
    if (!view) return;
    // Positions are stored in world coordinates; feedScript() maps them back to the window through
    // the view it finds then.
    view->windowToWorld(event.x, event.y, input.position);
    _recording.add(input);
}

void Application::feedScript() {
    if (!_script) return;
    View* view = Director::getInstance()->getView();
    const auto& inputs = _script->inputs();
    // Inputs must be in frame order, as a later one holds back those behind it. Overdue ones are
    // not lost: at frame 10, entries for frames 0 and 5 both play at once and one for 12 waits.
    while (_scriptPosition < inputs.size() && inputs[_scriptPosition].frame <= _frameIndex) {
        const ScriptedInput& input = inputs[_scriptPosition++];
        InputEvent event;
        event.pointer = input.pointer;
        if (view) {
            const Vec2 window = view->worldToWindow(input.position);
            event.x = window.x;
            event.y = window.y;
        }
        switch (input.kind) {
        case ScriptedInput::Kind::Down: event.kind = InputEvent::Kind::PointerDown; break;
        case ScriptedInput::Kind::Move: event.kind = InputEvent::Kind::PointerMove; break;
        case ScriptedInput::Kind::Up: event.kind = InputEvent::Kind::PointerUp; break;
        case ScriptedInput::Kind::Cancel: event.kind = InputEvent::Kind::PointerCancel; break;
        case ScriptedInput::Kind::Key:
            // A key press is its press and its release.
            event.key = input.key;
            event.kind = InputEvent::Kind::KeyDown;
            // Sends the press here; the call after the switch sends the release.
            handleInput(event);
            event.kind = InputEvent::Kind::KeyUp;
            break;
        // Ends the run through the same path as a closed window; runFrame() still draws this frame
        // before it sees that the Director is ending.
        case ScriptedInput::Kind::End: event.kind = InputEvent::Kind::Quit; break;
        }
        handleInput(event);
    }
}

// Runs one frame with the caller's time step. It neither plays the script nor moves _frameIndex
// on.
void Application::tick(float dt) {
    processInput();
    Director::getInstance()->drawFrame(dt);
}

int Application::run(const RunOptions& options) {
    if (!launch()) return 1;
    View* view = Director::getInstance()->getView();
    if (!view) {
        log("Application: the game created no window; nothing to run");
        return 1;
    }
    Backend& backend = view->getBackend();
    _runOptions = options;
    _framesRun = 0;
    // Both clocks start after launch(), so loading time does not count towards the first frame.
    _lastFrameTime = _nextFrameTime = backend.seconds();
    // Events the backend passes to the second callback go straight to handleInput() and are not
    // recorded.
    backend.runFrames(
        [this] {
            if (runFrame()) return true;
            finishRun();
            return false;
        },
        [this](const InputEvent& event) { handleInput(event); });
    return 0;
}

bool Application::runFrame() {
    Director* director = Director::getInstance();
    Backend& backend = director->getView()->getBackend();
    const RunOptions& options = _runOptions;
    const double interval = director->getAnimationInterval();
    processInput();
    // A quit found in the window input ends the run before another frame is drawn.
    if (director->isEnding()) return false;
    if (!director->isAnimating()) {
        // In the background: keep listening for the return, without spinning.
        if (!options.fixedStep) backend.sleep(0.05);
        // Moves both clocks along during the pause, so the first frame back does not count the
        // time away.
        _lastFrameTime = _nextFrameTime = backend.seconds();
        // A fixed-step run ends when paused instead of waiting for the return.
        if (options.fixedStep) return false;
        return true;
    }
    double dt = interval;
    if (!options.fixedStep) {
        const double now = backend.seconds();
        // Caps the step, so a long stall does not reach the game as one huge jump.
        dt = std::min(now - _lastFrameTime, kMaxFrameDelta);
        _lastFrameTime = now;
    }
    // Zero means no limit. With maxFrames = 3, this is true once two frames have run, so the third
    // is still drawn.
    const bool lastFrame = options.maxFrames && _framesRun + 1 >= options.maxFrames;
    feedScript();
    director->drawFrame(static_cast<float>(dt));
    ++_framesRun;
    // Goes on across runs, while run() sets _framesRun back to zero.
    ++_frameIndex;
    if (lastFrame || director->isEnding()) return false;
    if (!options.fixedStep && !backend.hasVsync()) {
        // Hold the frame interval without drift; after a stall start afresh.
        _nextFrameTime += interval;
        const double now = backend.seconds();
        // With a 0.02 s interval and a frame due at 1.02, finishing at 1.015 sleeps 0.005.
        // Finishing at 1.03 keeps the schedule so that later frames catch up; at 1.05 the lag
        // exceeds one interval and the schedule restarts from now.
        if (now < _nextFrameTime) {
            backend.sleep(_nextFrameTime - now);
        } else if (now - _nextFrameTime > interval) {
            _nextFrameTime = now;
        }
    }
    return true;
}

void Application::finishRun() {
    // The last frame, however the run stopped: the frame limit, a script's end, the
    // window closed or the game ending itself. Nothing has moved since it was drawn.
    Director* director = Director::getInstance();
    // Without a drawn frame there is nothing to capture, so the screenshot is skipped.
    if (!_runOptions.screenshotPath.empty() && _framesRun > 0) {
        const Image image = director->snapshot();
        const bool ok = !image.empty() && saveImagePng(image, _runOptions.screenshotPath);
        log(ok ? "screenshot saved to %s" : "screenshot to %s failed", _runOptions.screenshotPath.c_str());
    }
    if (!_recordPath.empty() && !_recording.save(_recordPath)) log("SCRIPT: cannot write %s", _recordPath.c_str());
    // Sent last, so listeners that change the scene cannot alter the screenshot.
    director->getEventDispatcher()->dispatchCustomEvent(kWillTerminateEvent);
}

} // namespace eng
