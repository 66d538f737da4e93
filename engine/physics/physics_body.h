#pragma once
// A rigid body attached to a node. Created detached; the node that gets it with
// Node::setPhysicsBody puts it into its scene's world while the node is running.

#include <cstdint>
#include <memory>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace eng {

class Node;
class PhysicsWorld;

struct PhysicsMaterial {
    float density = 1.0f;
    float restitution = 0.0f;
    float friction = 1.0f;
};

class PhysicsBody : public Ref {
public:
    // A box of `size` world units centred `offset` from the node's anchor point (the
    // body's origin), turning with the node; the node's scale does not resize it.
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = {},
                                  const Vec2& offset = {});
    ~PhysicsBody() override;

    void setDynamic(bool dynamic);
    bool isDynamic() const { return _dynamic; }
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return _gravityEnabled; }
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return _rotationEnabled; }
    // Radians per second, counter-clockwise.
    void setAngularVelocity(float velocity);
    float getAngularVelocity() const;
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setCategoryBitmask(std::uint32_t mask);
    std::uint32_t getCategoryBitmask() const { return _category; }
    void setCollisionBitmask(std::uint32_t mask);
    std::uint32_t getCollisionBitmask() const { return _collision; }
    void setContactTestBitmask(std::uint32_t mask) { _contactTest = mask; }
    std::uint32_t getContactTestBitmask() const { return _contactTest; }

    const Size& getBoxSize() const { return _size; }
    const Vec2& getOffset() const { return _offset; }
    const PhysicsMaterial& getMaterial() const { return _material; }

    Node* getNode() const { return _node; }
    PhysicsWorld* getWorld() const { return _world; }

    // Bookkeeping of Node and PhysicsWorld.
    void setNode(Node* node) { _node = node; }
    void setWorld(PhysicsWorld* world) { _world = world; }
    struct Impl;
    Impl* impl() const { return _impl.get(); }

private:
    PhysicsBody();
    Size _size;
    Vec2 _offset;
    PhysicsMaterial _material;
    bool _dynamic = true;
    bool _gravityEnabled = true;
    bool _rotationEnabled = true;
    int _tag = 0;
    std::uint32_t _category = 0xffffffffu;
    std::uint32_t _collision = 0xffffffffu;
    std::uint32_t _contactTest = 0xffffffffu;
    Node* _node = nullptr;
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<Impl> _impl;
};

} // namespace eng
