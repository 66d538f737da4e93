/*
 * Stores a rigid body's settings and mirrors them to Box2D while a simulated body exists. Setters
 * that affect the simulation store the value first and then push it, so they also work on a
 * detached body, whose stored values are used when the world creates its Box2D body.
 */
#include "engine/physics/physics_body.h"

#include <cassert>

#include "engine/physics/physics_body_impl.h"
#include "engine/physics/physics_units.h"

namespace eng {

PhysicsBody::PhysicsBody() : _impl(std::make_unique<Impl>()) {}

PhysicsBody::~PhysicsBody() {
    // PhysicsWorld clears this pointer before it gives up its reference, so finding it set means
    // one release too many.
    assert(!_world && "a body is destroyed while its world still holds it");
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    auto* body = new PhysicsBody();
    body->_size = size;
    body->_material = material;
    body->_offset = offset;
    body->autorelease();
    return body;
}

void PhysicsBody::Impl::applySettings(const PhysicsBody& owner) {
    if (!body) return;
    // Box2D refuses these changes while it is stepping, as in a contact callback. The retry reads
    // the owner's fields afresh, so several changes arrive together.
    if (body->GetWorld()->IsLocked()) {
        settingsPending = true;
        return;
    }
    settingsPending = false;
    body->SetType(owner._dynamic ? b2_dynamicBody : b2_staticBody);
    body->SetGravityScale(owner._gravityEnabled ? 1.0f : 0.0f);
    body->SetFixedRotation(!owner._rotationEnabled);
    // A dynamic body without gravity is moved by its node; a sleeping one would miss contacts.
    body->SetSleepingAllowed(!owner._dynamic || owner._gravityEnabled);
    body->SetAwake(true);
    // Box2D keeps its filter answer for existing contacts until it is told to ask ShouldCollide()
    // again.
    if (fixture) fixture->Refilter();
}

void PhysicsBody::setDynamic(bool dynamic) {
    _dynamic = dynamic;
    _impl->applySettings(*this);
}

void PhysicsBody::setGravityEnable(bool enable) {
    _gravityEnabled = enable;
    _impl->applySettings(*this);
}

void PhysicsBody::setRotationEnable(bool enable) {
    _rotationEnabled = enable;
    _impl->applySettings(*this);
}

void PhysicsBody::setCategoryBitmask(std::uint32_t mask) {
    _category = mask;
    _impl->applySettings(*this);
}

void PhysicsBody::setCollisionBitmask(std::uint32_t mask) {
    _collision = mask;
    _impl->applySettings(*this);
}

void PhysicsBody::setAngularVelocity(float velocity) {
    _impl->angularVelocity = velocity;
    if (_impl->body) _impl->body->SetAngularVelocity(velocity);
}

float PhysicsBody::getAngularVelocity() const {
    // The simulation changes the velocity, so the stored copy counts only while there is no Box2D
    // body.
    return _impl->body ? _impl->body->GetAngularVelocity() : _impl->angularVelocity;
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    _impl->velocity = velocity;
    if (_impl->body) _impl->body->SetLinearVelocity(physics::toMetres(velocity));
}

Vec2 PhysicsBody::getVelocity() const {
    return _impl->body ? physics::toUnits(_impl->body->GetLinearVelocity()) : _impl->velocity;
}

} // namespace eng
