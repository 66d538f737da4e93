#pragma once
// The physics world of one scene. Each step: bodies take their pose from their
// nodes' world transforms, the world advances, dynamic bodies with gravity write
// their pose back, then contact-begin listeners hear about new contacts. Bodies
// removed during a step are destroyed only after it.

#include <memory>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {

class PhysicsBody;
class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;
    void step(float dt);
    // A paused world neither moves its bodies nor reports contacts.
    void setPaused(bool paused) { _paused = paused; }
    bool isPaused() const { return _paused; }

    // Called by nodes entering and leaving the running scene.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    const std::vector<PhysicsBody*>& getBodies() const;

    Scene& getScene() const { return _scene; }

    struct Impl;

private:
    Scene& _scene;
    std::unique_ptr<Impl> _impl;
    bool _paused = false;
};

} // namespace eng
