/*
 * A window-sized node that forwards key events from a listener it owns to its two virtual
 * handlers, which do nothing unless overridden.
 */
#include "engine/scene/layer.h"

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"

namespace eng {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        if (_keyboardListener) dispatcher->removeEventListener(_keyboardListener.get());
        _keyboardListener.reset();
        return;
    }
    // Tests registration rather than the pointer: after a clean-up the old listener is still held
    // but no longer registered, and enabling must then create a new one.
    if (isKeyboardEnabled()) return;
    _keyboardListener = KeyboardListener::create();
    _keyboardListener->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
    _keyboardListener->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener.get(), this);
}

void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

} // namespace eng
