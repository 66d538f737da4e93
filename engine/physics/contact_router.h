#pragma once
// Box2D's filter and contact callbacks for one PhysicsWorld. It applies our 32-bit
// bitmasks (Box2D's own filter bits are 16-bit), hands contact-begin to the scene's
// listeners, and keeps the contacts they refused disabled until the bodies part.

#include <optional>
#include <unordered_set>
#include <vector>

#include <box2d/box2d.h>

#include "engine/base/ref_ptr.h"
#include "engine/events/event_listener.h"

namespace eng {

class PhysicsBody;
class PhysicsWorld;

class ContactRouter : public b2ContactFilter, public b2ContactListener {
public:
    explicit ContactRouter(PhysicsWorld& world) : _world(world) {}

    // Listeners are gathered once per step; this forgets them.
    void forgetListeners() { _listeners.reset(); }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    // The body behind a Box2D body, or null once it has left this world.
    PhysicsBody* liveBody(b2Body* body) const;
    bool deliver(PhysicsBody* a, PhysicsBody* b);

    PhysicsWorld& _world;
    std::optional<std::vector<RefPtr<EventListener>>> _listeners;
    std::unordered_set<const b2Contact*> _refused;
};

} // namespace eng
