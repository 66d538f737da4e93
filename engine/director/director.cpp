/*
 * Runs the frame loop's work and owns the change from one scene to the next. drawFrame() applies a
 * pending scene, advances actions, scheduled work, transitions and physics, then renders and
 * drains the autorelease pool. Scene changes are requested through replaceScene() and carried out
 * by swapScene() at fixed points in the frame. A transition is itself the running scene until it
 * finishes and hands over the incoming one. A view must be set before anything is drawn; without
 * one, sizes read as zero and render() does nothing.
 */
#include "engine/director/director.h"

#include <cassert>

#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/director/transition.h"
#include "engine/director/view.h"
#include "engine/events/event_dispatcher.h"
#include "engine/files/files.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/time/scheduler.h"

namespace eng {

Director* Director::getInstance() {
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()), _textureCache(std::make_unique<TextureCache>()) {}

void Director::setView(View* view) {
    _view = view;
    // The renderer is tied to the view's device, so a new view needs a new one, and a null view
    // drops it.
    _renderer = view ? std::make_unique<Renderer>(view->getBackend().device()) : nullptr;
}

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene() with a null scene");
    assert(!_runningScene && "runWithScene() while a scene runs; use replaceScene()");
    // Stored before onEnter(), so code run from there already finds this scene as the running one.
    _runningScene = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    assert(scene && "replaceScene() with a null scene");
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // Only recorded, because the caller may be code of the running scene, which must not be torn
    // down beneath it. A later call before the swap replaces this request.
    _nextScene = scene;
}

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(_runningScene.get()) != nullptr; }

void Director::swapScene() {
    // Both fields are emptied first, so a replaceScene() made from the callbacks below is kept as
    // a new request and not overwritten.
    RefPtr<Scene> next = std::move(_nextScene);
    RefPtr<Scene> old = std::move(_runningScene);
    if (auto* running = dynamic_cast<TransitionScene*>(old.get())) {
        // A new replacement during a change: finish the change at once, then replace.
        RefPtr<Scene> in(running->takeInScene());
        running->onExit();
        running->cleanup();
        // Must come last: `running` is a bare pointer into `old`, and this assignment can free the
        // transition.
        old = in;
    }
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        // The outgoing scene goes to the transition, which needs it before onEnter(). It is not
        // exited here, unlike in the direct swap below.
        transition->begin(old.get());
        _runningScene = next;
        transition->onEnter();
        return;
    }
    if (old) {
        old->onExit();
        old->cleanup();
    }
    _runningScene = next;
    if (next) next->onEnter();
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size(); }
Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size(); }
Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2(); }

void Director::drawFrame(float dt) {
    // While not animating, the whole frame is skipped, including pending scene swaps and the pool
    // drain.
    if (!_animating) return;
    ++_frames;
    _lastDelta = dt;
    const Scene* runningBefore = _runningScene.get();
    if (_nextScene) swapScene();
    _actionManager->update(dt);
    _scheduler->update(dt);
    if (auto* transition = dynamic_cast<TransitionScene*>(_runningScene.get())) transition->advance(dt);
    if (_runningScene) _runningScene->stepPhysics(dt);
    if (auto* transition = dynamic_cast<TransitionScene*>(_runningScene.get());
        transition && transition->isFinished() && !_nextScene) {
        // Holds the transition alive, since the next assignment drops the director's own
        // reference. The incoming scene becomes the running one without an onEnter() here. If
        // another scene is pending, this block is skipped and swapScene() ends the transition.
        RefPtr<TransitionScene> done(transition);
        _runningScene = done->takeInScene();
        done->onExit();
        done->cleanup();
    }
    // Picks up a replacement requested during the updates above, so the new scene is drawn in this
    // same frame.
    if (_nextScene) swapScene();
    render();
    // Drained before the texture sweep, so that objects kept only by the pool no longer hold on to
    // their textures.
    AutoreleasePool::instance().drain();
    // Pictures of a screen that has gone are let go, so memory stays flat however many
    // different screens a long session shows.
    if (_runningScene.get() != runningBefore) _textureCache->removeUnusedTextures();
}

void Director::render() {
    if (!_view || !_renderer) return;
    RenderDevice& device = _view->getBackend().device();
    const View::Viewport vp = _view->getViewport();
    device.setRenderTarget(nullptr);
    device.clear(Color4B{0, 0, 0, 255});
    _renderer->resetStats();
    _renderer->setWorldToPixels(vp.scale, vp.scale, vp.offsetX, vp.offsetY, vp.windowHeight);
    if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::identity(), 255);
    if (_displayStats) {
        // A bar along the bottom: its width is the frame time against a 60 Hz budget.
        const float width = _lastDelta / 0.0166667f * getVisibleSize().width * 0.25f;
        const Vec2 o = getVisibleOrigin();
        const Vertex v[4] = {{o.x, o.y, {0, 255, 0, 200}, 0, 0}, {o.x + width, o.y, {0, 255, 0, 200}, 0, 0},
                             {o.x, o.y + 8, {0, 255, 0, 200}, 0, 0}, {o.x + width, o.y + 8, {0, 255, 0, 200}, 0, 0}};
        // Two triangles sharing the diagonal between corners 1 and 2 make up the bar.
        const int idx[6] = {0, 1, 2, 2, 1, 3};
        _renderer->drawTriangles(nullptr, v, 4, idx, 6);
    }
    _renderer->flush();
    if (!_captures.empty()) {
        std::vector<Capture> captures;
        // Swapped out so that a callback asking for another capture queues it for the next render
        // instead of growing the list being walked.
        captures.swap(_captures);
        // Read after the flush so the picture holds everything drawn; one read serves all queued
        // captures.
        const Image image = device.readPixels();
        for (auto& capture : captures) {
            const bool ok = !image.empty() && saveImagePng(image, capture.path);
            if (capture.done) capture.done(ok, capture.path);
        }
    }
    device.present();
}

Image Director::snapshot() {
    if (!_view || !_renderer) return {};
    // Draws the current state without advancing time. As a full render, it also serves any queued
    // captures.
    render();
    return _view->getBackend().device().readPixels();
}

void Director::captureScreen(const std::string& fileName, std::function<void(bool, const std::string&)> done) {
    // A leading slash marks a complete path. Other names are appended to the writable path as they
    // are, with no separator added.
    const std::string path = !fileName.empty() && fileName[0] == '/'
                                 ? fileName
                                 : Files::getInstance()->getWritablePath() + fileName;
    _captures.push_back({path, std::move(done)});
}

void Director::reset() {
    // A scene still waiting is dropped without ever being entered.
    _nextScene.reset();
    if (_runningScene) {
        RefPtr<Scene> old = std::move(_runningScene);
        old->onExit();
        old->cleanup();
    }
    // Cleared after the scene's exit, so actions, timers or listeners added by its exit callbacks
    // go as well.
    _actionManager->removeAllActions();
    _scheduler->clear();
    _eventDispatcher->removeAllEventListeners();
    _captures.clear();
    // Comes before the textures are removed, so pooled objects are released while the cache is
    // still filled.
    AutoreleasePool::instance().drain();
    _textureCache->removeAllTextures();
    _animating = true;
    _ending = false;
    _displayStats = false;
}

} // namespace eng
