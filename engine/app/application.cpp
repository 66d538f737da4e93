#include "engine/app/application.h"

#include <cassert>
#include <cctype>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"

namespace eng {
namespace {
Application* currentApplication = nullptr;

SurfaceAttributes& surfaceAttributes() {
    static SurfaceAttributes attributes;
    return attributes;
}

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

void Application::setSurfaceAttributes(const SurfaceAttributes& attributes) { surfaceAttributes() = attributes; }
const SurfaceAttributes& Application::getSurfaceAttributes() { return surfaceAttributes(); }

std::string Application::getCurrentLanguageCode() const {
    if (!_languageOverride.empty()) return isLanguageCode(_languageOverride) ? _languageOverride : "en";
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string code = std::string(value).substr(0, 2);
        return isLanguageCode(code) ? code : "en";
    }
    return "en";
}

bool Application::launch() {
    initSurfaceAttributes();
    return applicationDidFinishLaunching();
}

void Application::enterBackground() {
    if (_background) return;
    _background = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!_background) return;
    _background = false;
    applicationWillEnterForeground();
}

void Application::handleInput(const InputEvent& event) {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    View* view = director->getView();
    using Kind = InputEvent::Kind;
    using Phase = EventDispatcher::TouchPhase;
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
        if (!director->isAnimating() || director->isInTransition()) break;
        dispatcher->dispatchKey(event.key, event.kind == Kind::KeyDown);
        break;
    case Kind::PointerDown: {
        Vec2 world;
        // Touches starting in a letterbox bar, while paused or during a scene change are dropped.
        if (!view || !view->windowToWorld(event.x, event.y, world)) break;
        if (!director->isAnimating() || director->isInTransition() || _touches.count(event.pointer)) break;
        Touch* touch = Touch::create(event.pointer, world);
        _touches[event.pointer] = touch;
        dispatcher->dispatchTouch(Phase::Began, touch);
        break;
    }
    case Kind::PointerMove:
    case Kind::PointerUp:
    case Kind::PointerCancel: {
        auto it = _touches.find(event.pointer);
        if (it == _touches.end() || !view) break;
        RefPtr<Touch> touch = it->second;
        Vec2 world;
        view->windowToWorld(event.x, event.y, world);
        touch->moveTo(world);
        if (event.kind != Kind::PointerMove) _touches.erase(it);
        const Phase phase = event.kind == Kind::PointerMove ? Phase::Moved
                            : event.kind == Kind::PointerUp ? Phase::Ended
                                                            : Phase::Cancelled;
        dispatcher->dispatchTouch(phase, touch.get());
        break;
    }
    case Kind::Resized:
        break;
    }
}

void Application::processInput() {
    View* view = Director::getInstance()->getView();
    if (!view) return;
    InputEvent event;
    while (view->getBackend().pollEvent(event)) handleInput(event);
}

void Application::tick(float dt) {
    processInput();
    Director::getInstance()->drawFrame(dt);
}

int Application::run(const RunOptions& options) {
    if (!launch()) return 1;
    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!view) {
        log("Application: the game created no window; nothing to run");
        return 1;
    }
    Backend& backend = view->getBackend();
    double last = backend.seconds();
    double nextFrame = last;
    unsigned long long frames = 0;
    while (!director->isEnding()) {
        const double interval = director->getAnimationInterval();
        processInput();
        if (director->isEnding()) break;
        if (!director->isAnimating()) {
            // In the background: keep listening for the return, without spinning.
            if (!options.fixedStep) backend.sleep(0.05);
            last = nextFrame = backend.seconds();
            if (options.fixedStep) break;
            continue;
        }
        double dt = interval;
        if (!options.fixedStep) {
            const double now = backend.seconds();
            dt = std::min(now - last, kMaxFrameDelta);
            last = now;
        }
        const bool lastFrame = options.maxFrames && frames + 1 >= options.maxFrames;
        if (lastFrame && !options.screenshotPath.empty()) {
            director->captureScreen(options.screenshotPath, [](bool ok, const std::string& path) {
                log(ok ? "screenshot saved to %s" : "screenshot to %s failed", path.c_str());
            });
        }
        director->drawFrame(static_cast<float>(dt));
        ++frames;
        if (lastFrame) break;
        if (!options.fixedStep && !backend.hasVsync()) {
            // Hold the frame interval without drift; after a stall start afresh.
            nextFrame += interval;
            const double now = backend.seconds();
            if (now < nextFrame) {
                backend.sleep(nextFrame - now);
            } else if (now - nextFrame > interval) {
                nextFrame = now;
            }
        }
    }
    return 0;
}

} // namespace eng
