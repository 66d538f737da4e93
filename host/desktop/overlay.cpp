/*
 * Covers the running scene with a dimmed node that catches touches and keys. show() attaches the
 * node, init() builds the dimming and the two input listeners tied to it, and addLine() places
 * labels on top. Closing goes through dismiss(), which only queues a removal action, so the node
 * stays in the scene until that action runs.
 */
#include "host/desktop/overlay.h"

#include <climits>

#include "engine/actions/remove_self.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"

namespace host {
namespace {
// One below INT_MAX, the order showToast() uses, so a toast still appears above an overlay.
constexpr int kOverlayZOrder = INT_MAX - 1;
// Lines sit on one grid, whatever their font sizes: a pitch of 1.6 body lines, a body
// line being a sixteenth of the overlay's width.
constexpr float kLineSpacing = 1.6f;
constexpr float kBodyLinesPerWidth = 16.0f;
} // namespace

Overlay* Overlay::show(const std::string& name) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    Overlay* overlay = eng::createAutoreleased<Overlay>();
    if (!overlay) return nullptr;
    overlay->setName(name);
    scene->addChild(overlay, kOverlayZOrder);
    return overlay;
}

bool Overlay::init() {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    setContentSize(director->getWinSize());

    // One wide segment covers the visible area; its round caps fall outside it.
    eng::DrawNode* dim = eng::DrawNode::create();
    // For an 800 by 600 area at the origin, the segment runs from x = -600 to 1400 at y = 300 with
    // radius 301. The rounded ends begin beyond both sides, and the extra unit covers the top and
    // bottom edges.
    const float midY = origin.y + visible.height * 0.5f;
    dim->drawSegment(eng::Vec2(origin.x - visible.height, midY),
                     eng::Vec2(origin.x + visible.width + visible.height, midY), visible.height * 0.5f + 1.0f,
                     eng::Color4F{0.0f, 0.0f, 0.0f, 0.82f});
    addChild(dim);

    eng::EventDispatcher* dispatcher = director->getEventDispatcher();
    eng::TouchListener* touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch, which swallowing then withholds from the listeners behind
    // it.
    touches->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    touches->onTouchEnded = [this](eng::Touch*, eng::Event*) {
        // The flag is read when the touch ends, so setDismissible() works at any time after
        // creation.
        if (_dismissible) dismiss();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);

    eng::KeyboardListener* keys = eng::KeyboardListener::create();
    keys->onKeyPressed = [](eng::KeyCode, eng::Event* event) { event->stopPropagation(); };
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) {
        event->stopPropagation();
        // Back closes on release, not on press, so the overlay takes both halves of the keystroke.
        if (key == eng::KeyCode::Back && _dismissible) dismiss();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void Overlay::dismiss() {
    // A repeated tap must not queue a second removal.
    if (_dismissed) return;
    _dismissed = true;
    runAction(eng::RemoveSelf::create());
}

eng::Label* Overlay::addLine(const std::string& text, int line, float fontSize) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    eng::Label* label = eng::Label::createWithSystemFont(text, "sans", fontSize);
    if (!label) return nullptr;
    const float pitch = getContentSize().width / kBodyLinesPerWidth * kLineSpacing;
    label->setPosition(origin.x + visible.width * 0.5f,
                       origin.y + visible.height * 0.7f - static_cast<float>(line) * pitch);
    addChild(label);
    return label;
}

} // namespace host
