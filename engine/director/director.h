#pragma once
// Runs one scene at a time and drives every frame: actions, schedules, physics,
// scene replacement, drawing, capture and the autorelease pool. All game time
// comes from the delta handed to drawFrame: real time in play, chosen in tests.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class View;

class Director {
public:
    // Created on first use and never destroyed.
    static Director* getInstance();

    void setView(View* view);
    View* getView() const { return _view.get(); }

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }

    void runWithScene(Scene* scene);
    // Takes effect after the current frame's updates and physics step.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene.get(); }
    bool isInTransition() const;

    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // A stopped loop runs no updates, no schedules and draws nothing.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Asks the application loop to finish.
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }

    // One frame of dt seconds.
    void drawFrame(float dt);
    unsigned long long getFrameCount() const { return _frames; }

    // Saves the next drawn frame as a PNG (path relative to the writable folder
    // unless absolute), then calls back with success and the full path.
    void captureScreen(const std::string& fileName, std::function<void(bool, const std::string&)> done);

    // Draws the running scene now (no time passes) and reads the picture back.
    Image snapshot();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    TextureCache* getTextureCache() const { return _textureCache.get(); }
    Renderer* getRenderer() const { return _renderer.get(); }

    // Drops every scene, action, schedule, listener and cached texture (between tests).
    void reset();

private:
    Director();
    void swapScene();
    void render();

    RefPtr<View> _view;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<TextureCache> _textureCache;
    std::unique_ptr<Renderer> _renderer;
    double _animationInterval = 1.0 / 60.0;
    bool _displayStats = false;
    bool _animating = true;
    bool _ending = false;
    unsigned long long _frames = 0;
    float _lastDelta = 0.0f;
    struct Capture {
        std::string path;
        std::function<void(bool, const std::string&)> done;
    };
    std::vector<Capture> _captures;
};

} // namespace eng
