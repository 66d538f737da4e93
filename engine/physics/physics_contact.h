#pragma once
// Contact-begin events of the physics world, delivered to listeners attached to
// nodes of the same scene. A listener's answer decides whether the contact is
// processed (false lets the bodies pass through each other).

#include <functional>

#include "engine/events/event_listener.h"

namespace eng {

class PhysicsBody;

class PhysicsContact {
public:
    PhysicsContact(PhysicsBody* a, PhysicsBody* b) : _a(a), _b(b) {}
    PhysicsBody* getBodyA() const { return _a; }
    PhysicsBody* getBodyB() const { return _b; }

private:
    PhysicsBody* _a;
    PhysicsBody* _b;
};

class ContactListener : public EventListener {
public:
    static ContactListener* create();
    std::function<bool(PhysicsContact&)> onContactBegin;

private:
    ContactListener() : EventListener(Type::Contact) {}
};

} // namespace eng
