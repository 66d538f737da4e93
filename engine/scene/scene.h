#pragma once
// The root of a node tree that the director runs; optionally with a physics world
// that is stepped once per frame.

#include <memory>

#include "engine/scene/node.h"

namespace eng {

class PhysicsWorld;

class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithPhysics();
    bool init() override;
    bool initWithPhysics();
    ~Scene() override;

    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }
    // Steps this scene's physics world, if any.
    virtual void stepPhysics(float dt);

    Scene();

private:
    std::unique_ptr<PhysicsWorld> _physicsWorld;
};

} // namespace eng
