#pragma once
// Listeners of the event dispatcher. A listener registered with a node receives
// events only while that node is in the running scene, in front-to-back order of
// drawing; it is removed when the node is cleaned up or destroyed.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/events/key_code.h"

namespace eng {

class Node;
class Touch;

// What a handler receives besides its arguments; it can stop further delivery.
class Event {
public:
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventCustom : public Event {
public:
    EventCustom(std::string name, void* userData) : _name(std::move(name)), _userData(userData) {}
    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }

private:
    std::string _name;
    void* _userData;
};

class EventListener : public Ref {
public:
    enum class Type { Touch, Keyboard, Custom, Contact };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Bookkeeping of the dispatcher.
    Node* node = nullptr;
    int fixedPriority = 0;
    bool registered = false;

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    Type _type;
    bool _enabled = true;
};

// One touch at a time: began returns true to claim the touch; only the claiming
// listener hears its moves and end. A swallowing claimer hides the touch from the rest.
class TouchListener : public EventListener {
public:
    static TouchListener* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    std::vector<Touch*> claimed; // dispatcher bookkeeping (not retained; ids are compared)

private:
    TouchListener() : EventListener(Type::Touch) {}
    bool _swallow = false;
};

class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    KeyboardListener() : EventListener(Type::Keyboard) {}
};

class CustomListener : public EventListener {
public:
    static CustomListener* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return _eventName; }
    std::function<void(EventCustom*)> onEvent;

private:
    CustomListener() : EventListener(Type::Custom) {}
    std::string _eventName;
};

} // namespace eng
