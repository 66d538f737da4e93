/*
 * A root node sized to the director's window, owning a physics world only when set up through
 * initWithPhysics; without one, stepPhysics does nothing.
 */
#include "engine/scene/scene.h"

#include "engine/director/director.h"
#include "engine/physics/physics_world.h"

namespace eng {

// Defined here because unique_ptr needs the complete PhysicsWorld type to destroy it.
Scene::Scene() = default;
Scene::~Scene() {
    // Children leave the world before it goes.
    removeAllChildrenWithCleanup(true);
}

Scene* Scene::create() { return createAutoreleased<Scene>(); }

Scene* Scene::createWithPhysics() {
    auto* scene = new Scene();
    if (scene->initWithPhysics()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Scene::initWithPhysics() {
    if (!init()) return false;
    _physicsWorld = std::make_unique<PhysicsWorld>(*this);
    return true;
}

void Scene::stepPhysics(float dt) {
    if (_physicsWorld) _physicsWorld->step(dt);
}

} // namespace eng
