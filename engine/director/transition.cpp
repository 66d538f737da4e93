/*
 * Plays the change between two scenes on a clock of its own. begin exits the old scene and enters
 * the new one, advance moves the clock on and visit draws both for the time reached. takeInScene
 * then cleans up the old scene and gives the new one away, so it belongs at the very end. The
 * slide works by moving the incoming scene itself, while the fade is worked out wholly while
 * drawing.
 */
#include "engine/director/transition.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {
TransitionScene* makeTransition(TransitionScene* t) {
    t->init();
    t->autorelease();
    return t;
}
} // namespace

TransitionScene* TransitionScene::createFade(float duration, Scene* next) {
    auto* t = makeTransition(new TransitionScene());
    t->_kind = Kind::Fade;
    t->_duration = duration;
    t->_in = next;
    return t;
}

TransitionScene* TransitionScene::createSlideInFromTop(float duration, Scene* next) {
    auto* t = makeTransition(new TransitionScene());
    t->_kind = Kind::SlideInFromTop;
    t->_duration = duration;
    t->_in = next;
    return t;
}

void TransitionScene::begin(Scene* outgoing) {
    _out = outgoing;
    _elapsed = 0.0;
    // The old scene is exited but not yet cleaned up, because visit goes on drawing it until
    // takeInScene.
    if (_out) _out->onExit();
    if (_in) {
        if (_kind == Kind::SlideInFromTop) _in->setPosition(0, Director::getInstance()->getWinSize().height);
        _in->onEnter();
    }
}

void TransitionScene::advance(float dt) {
    // The clock stops at the duration, so a long last frame cannot carry the slide past y = 0.
    _elapsed = std::min(static_cast<double>(_duration), _elapsed + static_cast<double>(dt));
    if (_in && _kind == Kind::SlideInFromTop) {
        const float t = _duration > 0 ? static_cast<float>(_elapsed) / _duration : 1.0f;
        // With a height of 800 and a quarter of the time gone, y is 800 * 0.75 = 600.
        _in->setPosition(0, Director::getInstance()->getWinSize().height * (1.0f - t));
    }
}

Scene* TransitionScene::takeInScene() {
    RefPtr<Scene> in = std::move(_in);
    if (_out) {
        _out->cleanup();
        _out.reset();
    }
    if (in) in->setPosition(0, 0);
    // The caller takes over the reference through its own RefPtr before the pool drains.
    if (in) {
        in->retain();
        in->autorelease();
    }
    return in.get();
}

void TransitionScene::stepPhysics(float dt) {
    if (_in) _in->stepPhysics(dt);
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    const float t = _duration > 0 ? static_cast<float>(_elapsed) / _duration : 1.0f;
    if (_kind == Kind::SlideInFromTop) {
        if (_out) _out->visit(renderer, parentToWorld, parentOpacity);
        if (_in) _in->visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    // Fade: the old scene darkens to black over the first half, the new one appears over the second.
    Scene* shown = t < 0.5f ? _out.get() : _in.get();
    if (shown) shown->visit(renderer, parentToWorld, parentOpacity);
    // Darkness peaks at the middle: t = 0.25 and t = 0.75 both give 0.5, an alpha of 127.
    const float darkness = t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
    const auto alpha = static_cast<std::uint8_t>(std::clamp(darkness, 0.0f, 1.0f) * 255.0f);
    const Size s = Director::getInstance()->getWinSize();
    const Color4B black{0, 0, 0, alpha};
    const Vertex v[4] = {{0, 0, black, 0, 0}, {s.width, 0, black, 0, 0}, {0, s.height, black, 0, 0},
                         {s.width, s.height, black, 0, 0}};
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(nullptr, v, 4, idx, 6);
}

} // namespace eng
