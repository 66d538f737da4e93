#pragma once
// The Box2D side of a PhysicsBody, shared by the body and its world only.

#include <cstddef>

#include <box2d/box2d.h>

#include "engine/base/geometry.h"
#include "engine/physics/physics_body.h"

namespace eng {

struct PhysicsBody::Impl {
    b2Body* body = nullptr; // set while the body is simulated
    b2Fixture* fixture = nullptr;
    // Kept while detached, handed to Box2D when the body is created.
    Vec2 velocity;
    float angularVelocity = 0.0f;
    // Settings changed while the world was stepping; applied before the next step.
    bool settingsPending = false;
    // Where the world lists the body, so that leaving it costs no search.
    std::size_t worldIndex = 0;

    // Pushes type, gravity, rotation and filter settings into Box2D, or marks them
    // pending when the world is mid-step.
    void applySettings(const PhysicsBody& owner);
};

} // namespace eng
