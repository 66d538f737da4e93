/*
 * Creates listeners and touches as autoreleased objects, so a caller must retain one, or register
 * a listener with the dispatcher, to keep it past the next pool drain.
 */
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"

namespace eng {

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

KeyboardListener* KeyboardListener::create() {
    auto* listener = new KeyboardListener();
    listener->autorelease();
    return listener;
}

CustomListener* CustomListener::create(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    auto* listener = new CustomListener();
    listener->_eventName = eventName;
    listener->onEvent = std::move(callback);
    listener->autorelease();
    return listener;
}

Touch* Touch::create(int id, Vec2 location) {
    auto* touch = new Touch();
    touch->_id = id;
    // Equal positions mean a new touch shows no movement until its first moveTo.
    touch->_location = touch->_previous = touch->_start = location;
    touch->autorelease();
    return touch;
}

} // namespace eng
