/*
 * Turns raw touches into highlight changes, touch reports and clicks, and gives derived controls
 * the means to load, tint and draw their parts. A listener is created on the first
 * setTouchEnabled(true) and kept for reuse; its handlers claim a touch through canClaim and then
 * follow it to its release or cancellation. State changes reach derived classes through
 * onLookChanged, and a release inside reaches them through onReleasedInside. The touch handlers
 * hold a reference to the widget while callbacks run.
 */
#include "engine/ui/widget.h"

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"
#include "engine/scene/sprite.h"

namespace eng {

Widget* Widget::create() {
    return createAutoreleased<Widget>();
}

// The listener's handlers capture a raw this, so they are emptied here as well as unregistered; a
// listener that outlives the widget must not call into it.
Widget::~Widget() {
    if (_touchListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        // The dispatcher may still hold the listener for a delivery in progress.
        _touchListener->onTouchBegan = nullptr;
        _touchListener->onTouchMoved = nullptr;
        _touchListener->onTouchEnded = nullptr;
        _touchListener->onTouchCancelled = nullptr;
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        // Only the registration is dropped. The listener object stays for the next enable.
        if (_touchListener) dispatcher->removeEventListener(_touchListener.get());
        setHighlighted(false);
        return;
    }
    // The handlers are set once; later enables only register the same listener again, and the
    // registered flag prevents a second registration.
    if (!_touchListener) {
        _touchListener = TouchListener::create();
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = [this](Touch* touch, Event*) {
            // Returning false leaves the touch unclaimed, so it is not swallowed and can go on to
            // other listeners.
            if (!canClaim(touch->getLocation())) return false;
            touchBegan(touch);
            return true;
        };
        _touchListener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
        _touchListener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
        _touchListener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    }
    if (!_touchListener->registered)
        dispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::onEnter() {
    Node::onEnter();
    // A clean-up on the way out dropped the listener; a widget added again gets it back.
    if (_touchEnabled && _touchListener && !_touchListener->registered) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            _touchListener.get(), this);
    }
}

void Widget::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Set directly rather than through setHighlighted, so onLookChanged runs once, after both
    // flags have their new values.
    if (!enabled) _highlighted = false;
    onLookChanged();
}

void Widget::setBright(bool bright) {
    if (bright == _bright) return;
    _bright = bright;
    onLookChanged();
}

void Widget::setColor(const Color3B& color) {
    Node::setColor(color);
    onLookChanged();
}

Color3B Widget::getLookColor() const {
    const Color3B c = getColor();
    if (_bright) return c;
    // Integer division rounds down: 255 becomes 127 and 1 becomes 0.
    auto half = [](std::uint8_t v) { return static_cast<std::uint8_t>(v / 2); };
    return {half(c.r), half(c.g), half(c.b)};
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in node space makes the box follow the node's own position, scale and rotation.
    const Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p);
}

bool Widget::canClaim(const Vec2& worldPoint) const {
    if (!_touchEnabled || !_enabled) return false;
    // Visibility is checked up the whole parent chain, since a hidden ancestor hides a widget
    // whose own flag is still set.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return hitTest(worldPoint);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    onLookChanged();
}

void Widget::report(TouchEventType type) {
    if (!_touchCallback) return;
    // The callback may replace itself.
    const TouchCallback callback = _touchCallback;
    callback(this, type);
}

void Widget::touchBegan(Touch* touch) {
    RefPtr<Widget> keep(this); // a callback may remove the widget
    _touchBegan = _touchMoved = _touchEnded = touch->getLocation();
    setHighlighted(true);
    report(TouchEventType::Began);
}

void Widget::touchMoved(Touch* touch) {
    RefPtr<Widget> keep(this);
    _touchMoved = touch->getLocation();
    // Sliding out of the box drops the highlight and sliding back restores it, but the touch stays
    // claimed throughout.
    setHighlighted(_enabled && hitTest(_touchMoved));
    report(TouchEventType::Moved);
}

void Widget::touchEnded(Touch* touch) {
    RefPtr<Widget> keep(this);
    _touchEnded = touch->getLocation();
    // Cleared before any report, so callbacks already see the widget as released.
    setHighlighted(false);
    // Disabled while held: the release no longer counts.
    if (!_enabled || !hitTest(_touchEnded)) {
        report(TouchEventType::Canceled);
        return;
    }
    // The enabled and inside checks are not repeated after this report: a callback that disables
    // the widget on Ended does not stop the click.
    report(TouchEventType::Ended);
    onReleasedInside();
    if (_clickCallback) {
        const ClickCallback callback = _clickCallback;
        callback(this);
    }
}

void Widget::touchCancelled() {
    RefPtr<Widget> keep(this);
    setHighlighted(false);
    report(TouchEventType::Canceled);
}

void Widget::drawPart(Node* part, Renderer& renderer, const AffineTransform& nodeToWorld,
                      std::uint8_t opacity) {
    if (part) part->visit(renderer, nodeToWorld, opacity);
}

Sprite* Widget::loadPart(const std::string& name, ImageSource source) {
    if (name.empty()) return nullptr;
    return source == ImageSource::File ? Sprite::create(name) : Sprite::createWithSpriteFrameName(name);
}

bool Widget::loadPartInto(RefPtr<Sprite>& part, const std::string& name, ImageSource source) {
    Sprite* sprite = loadPart(name, source);
    if (!sprite) return false;
    // Assigned only after a successful load, so a failure keeps the previous picture.
    part = sprite;
    placeParts();
    onLookChanged();
    return true;
}

} // namespace eng
