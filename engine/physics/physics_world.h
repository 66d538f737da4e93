#pragma once
// The physics world of one scene. Each step: bodies take their pose from their
// nodes' transforms in the world's frame (the scene's space, or a frame node's), the world advances, dynamic
// bodies with gravity write their pose back, then contact-begin listeners hear about new contacts. Bodies
// removed during a step are destroyed only after it.

#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"

namespace eng {

class Node;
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

    // Bodies are posed in this node's space (retained; null: the scene's). A layer that
    // holds every body and moves as a whole, as a shaken screen does, then moves none of
    // them, and the world does no work for it. Gravity turns with the frame.
    void setFrame(Node* frame);

    struct Impl;

private:
    Scene& _scene;
    RefPtr<Node> _frame;
    std::unique_ptr<Impl> _impl;
    bool _paused = false;
};

} // namespace eng
