#include "engine/physics/contact_router.h"

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_body_impl.h"
#include "engine/physics/physics_contact.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

bool collisionAllowed(const PhysicsBody& a, const PhysicsBody& b) {
    return (a.getCategoryBitmask() & b.getCollisionBitmask()) != 0 &&
           (b.getCategoryBitmask() & a.getCollisionBitmask()) != 0;
}

bool contactTested(const PhysicsBody& a, const PhysicsBody& b) {
    return (a.getCategoryBitmask() & b.getContactTestBitmask()) != 0 ||
           (b.getCategoryBitmask() & a.getContactTestBitmask()) != 0;
}

} // namespace

PhysicsBody* ContactRouter::liveBody(b2Body* body) const {
    auto* owner = reinterpret_cast<PhysicsBody*>(body->GetUserData().pointer);
    if (!owner || owner->getWorld() != &_world || owner->impl()->body != body) return nullptr;
    return owner;
}

bool ContactRouter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    PhysicsBody* a = liveBody(fixtureA->GetBody());
    PhysicsBody* b = liveBody(fixtureB->GetBody());
    if (!a || !b) return false;
    // A tested pair needs a Box2D contact even when it may not collide: PreSolve disables it.
    return collisionAllowed(*a, *b) || contactTested(*a, *b);
}

void ContactRouter::BeginContact(b2Contact* contact) {
    PhysicsBody* a = liveBody(contact->GetFixtureA()->GetBody());
    PhysicsBody* b = liveBody(contact->GetFixtureB()->GetBody());
    if (!a || !b) {
        _refused.insert(contact);
        return;
    }
    bool process = collisionAllowed(*a, *b);
    if (contactTested(*a, *b)) process = deliver(a, b) && process;
    if (!process) _refused.insert(contact);
}

void ContactRouter::EndContact(b2Contact* contact) {
    _refused.erase(contact);
}

void ContactRouter::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Box2D re-enables every contact each step, so a refusal is repeated until the bodies part.
    if (_refused.count(contact) != 0 || !liveBody(contact->GetFixtureA()->GetBody()) ||
        !liveBody(contact->GetFixtureB()->GetBody())) {
        contact->SetEnabled(false);
    }
}

bool ContactRouter::deliver(PhysicsBody* a, PhysicsBody* b) {
    if (!_listeners) {
        // Gathered once per step: ordering them walks the whole scene.
        _listeners.emplace();
        for (auto& l :
             Director::getInstance()->getEventDispatcher()->activeListeners(EventListener::Type::Contact)) {
            if (l->node && l->node->getScene() != &_world.getScene()) continue;
            _listeners->push_back(l);
        }
    }
    bool answer = true;
    PhysicsContact contact(a, b);
    for (const auto& l : *_listeners) {
        // A callback may have removed (or destroyed) a listener's node: check before touching it.
        if (!l->registered || !l->isEnabled()) continue;
        if (l->node && !l->node->isRunning()) continue;
        auto* listener = static_cast<ContactListener*>(l.get());
        if (!listener->onContactBegin) continue;
        answer = listener->onContactBegin(contact) && answer;
        // Once a body has gone there is nothing left to report about this pair.
        if (a->getWorld() != &_world || b->getWorld() != &_world) break;
    }
    return answer;
}

} // namespace eng
