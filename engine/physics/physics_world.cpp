#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <utility>

#include <box2d/box2d.h>

#include "engine/physics/contact_router.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_body_impl.h"
#include "engine/physics/physics_units.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A node within these of its body has not been moved (write-back round trips lose a little).
constexpr float kPositionTolerance = 1e-3f / physics::kUnitsPerMetre;
constexpr float kAngleTolerance = 1e-5f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// Box2D cannot collide a degenerate polygon.
constexpr float kMinHalfExtent = 0.5f / physics::kUnitsPerMetre;

// A parent node's transform to the world's frame and back.
struct ParentPose {
    AffineTransform toFrame;
    AffineTransform toNode;
    float angle = 0.0f; // counter-clockwise radians
};

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner) : router(owner) {
        world.SetContactFilter(&router);
        world.SetContactListener(&router);
    }

    void takeFrame(const Node* frame);
    const ParentPose& parentPose(const Node* parent);
    void createBox2dBody(PhysicsBody* body);
    void takePosesFromNodes(PhysicsWorld& owner);
    void writePosesToNodes(PhysicsWorld& owner);
    void finishRemovals();
    void closeGaps();

    // Default gravity: 980 units/s², roughly Earth's at 100 units to the metre.
    b2World world{b2Vec2(0.0f, -980.0f / physics::kUnitsPerMetre)};
    ContactRouter router;
    // Each retained. A body that leaves leaves a null behind, so that many leaving in one frame
    // cost no more than one pass; the gaps close before the list is read or stepped.
    std::vector<PhysicsBody*> bodies;
    std::size_t gaps = 0;
    bool stepping = false;
    // Removed mid-step: destroyed (and released) once the step is over.
    std::vector<b2Body*> doomed;
    std::vector<PhysicsBody*> releaseAfterStep;
    // From the scene's space to the frame's, as the frame stood when the pass began.
    AffineTransform fromScene;
    std::unordered_map<const Node*, ParentPose> parents;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene), _impl(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    _impl->closeGaps();
    for (PhysicsBody* body : _impl->bodies) {
        body->impl()->body = nullptr;
        body->impl()->fixture = nullptr;
        body->setWorld(nullptr);
        body->release();
    }
    _impl->bodies.clear();
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    _impl->world.SetGravity(physics::toMetres(gravity));
    // Box2D does not wake bodies when gravity changes; without this, resting ones would ignore the
    // new value.
    for (b2Body* b = _impl->world.GetBodyList(); b; b = b->GetNext())
        b->SetAwake(true);
}

Vec2 PhysicsWorld::getGravity() const {
    return physics::toUnits(_impl->world.GetGravity());
}

const std::vector<PhysicsBody*>& PhysicsWorld::getBodies() const {
    _impl->closeGaps();
    return _impl->bodies;
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    assert(body && body->getNode() && "addBody() needs a body attached to a node");
    if (body->getWorld() == this) return;
    assert(!body->getWorld() && "addBody(): the body is still in another world");
    body->retain();
    body->setWorld(this);
    body->impl()->worldIndex = _impl->bodies.size();
    _impl->bodies.push_back(body);
    // Box2D is locked mid-step; the body is then created before the next step.
    if (!_impl->stepping) {
        _impl->takeFrame(_frame.get());
        _impl->createBox2dBody(body);
    }
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->getWorld() != this) return;
    PhysicsBody::Impl& bi = *body->impl();
    _impl->bodies[bi.worldIndex] = nullptr;
    ++_impl->gaps;
    body->setWorld(nullptr);
    if (bi.body) {
        bi.velocity = physics::toUnits(bi.body->GetLinearVelocity());
        bi.angularVelocity = bi.body->GetAngularVelocity();
        if (_impl->stepping) {
            _impl->doomed.push_back(bi.body);
        } else {
            _impl->world.DestroyBody(bi.body);
        }
        bi.body = nullptr;
        bi.fixture = nullptr;
    }
    bi.settingsPending = false;
    if (_impl->stepping) {
        _impl->releaseAfterStep.push_back(body);
    } else {
        body->release();
    }
}

void PhysicsWorld::step(float dt) {
    if (_paused) return;
    Impl& impl = *_impl;
    impl.closeGaps();
    impl.stepping = true;
    impl.takePosesFromNodes(*this);
    impl.world.Step(dt, kVelocityIterations, kPositionIterations);
    impl.router.forgetListeners();
    impl.writePosesToNodes(*this);
    impl.stepping = false;
    impl.finishRemovals();
}

void PhysicsWorld::setFrame(Node* frame) {
    _frame = frame;
}

void PhysicsWorld::Impl::takeFrame(const Node* frame) {
    parents.clear();
    fromScene = frame ? frame->getNodeToWorldTransform().inverse() : AffineTransform();
}

const ParentPose& PhysicsWorld::Impl::parentPose(const Node* parent) {
    auto [it, inserted] = parents.try_emplace(parent);
    if (inserted) {
        it->second.toFrame = parent ? fromScene * parent->getNodeToWorldTransform() : fromScene;
        it->second.toNode = it->second.toFrame.inverse();
        it->second.angle = std::atan2(it->second.toFrame.b, it->second.toFrame.a);
    }
    return it->second;
}

void PhysicsWorld::Impl::createBox2dBody(PhysicsBody* body) {
    const Node* node = body->getNode();
    const AffineTransform toWorld = fromScene * node->getNodeToWorldTransform();
    const Vec2 anchor(node->getAnchorPoint().x * node->getContentSize().width,
                      node->getAnchorPoint().y * node->getContentSize().height);
    PhysicsBody::Impl& bi = *body->impl();

    b2BodyDef def;
    def.type = body->isDynamic() ? b2_dynamicBody : b2_staticBody;
    def.position = physics::toMetres(toWorld.apply(anchor));
    def.angle = std::atan2(toWorld.b, toWorld.a);
    def.linearVelocity = physics::toMetres(bi.velocity);
    def.angularVelocity = bi.angularVelocity;
    def.fixedRotation = !body->isRotationEnabled();
    def.gravityScale = body->isGravityEnabled() ? 1.0f : 0.0f;
    def.allowSleep = !body->isDynamic() || body->isGravityEnabled();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(body);
    bi.body = world.CreateBody(&def);

    b2PolygonShape box;
    const Size& size = body->getBoxSize();
    box.SetAsBox(std::max(std::abs(size.width) * 0.5f / physics::kUnitsPerMetre, kMinHalfExtent),
                 std::max(std::abs(size.height) * 0.5f / physics::kUnitsPerMetre, kMinHalfExtent),
                 physics::toMetres(body->getOffset()), 0.0f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = body->getMaterial().density;
    fixture.friction = body->getMaterial().friction;
    fixture.restitution = body->getMaterial().restitution;
    bi.fixture = bi.body->CreateFixture(&fixture);
    bi.settingsPending = false;
}

void PhysicsWorld::Impl::takePosesFromNodes(PhysicsWorld& owner) {
    takeFrame(owner._frame.get());
    // Callbacks below may add or remove bodies; releases wait until the step is over.
    const std::vector<PhysicsBody*> snapshot = bodies;
    for (PhysicsBody* body : snapshot) {
        if (!body || body->getWorld() != &owner) continue;
        PhysicsBody::Impl& bi = *body->impl();
        if (!bi.body) {
            createBox2dBody(body); // added during the last step
            continue;
        }
        if (bi.settingsPending) bi.applySettings(*body);
        const Node* node = body->getNode();
        const ParentPose& parent = parentPose(node->getParent());
        const AffineTransform toWorld = parent.toFrame * node->getNodeToParentTransform();
        const b2Vec2 position = physics::toMetres(parent.toFrame.apply(node->getPosition()));
        const float bodyAngle = bi.body->GetAngle();
        const float turn = std::remainder(std::atan2(toWorld.b, toWorld.a) - bodyAngle, kTwoPi);
        if ((position - bi.body->GetPosition()).LengthSquared() > kPositionTolerance * kPositionTolerance ||
            std::abs(turn) > kAngleTolerance) {
            // Keep the angle continuous so a spinning body's node sees no jump.
            bi.body->SetTransform(position, bodyAngle + turn);
            bi.body->SetAwake(true);
        }
    }
}

void PhysicsWorld::Impl::writePosesToNodes(PhysicsWorld& owner) {
    // Listeners may have moved parents during the step.
    takeFrame(owner._frame.get());
    const std::vector<PhysicsBody*> snapshot = bodies;
    for (PhysicsBody* body : snapshot) {
        if (!body || body->getWorld() != &owner || !body->isDynamic() || !body->isGravityEnabled()) continue;
        // Asleep or not: a body that fell asleep in this step still moved in it.
        const b2Body* b = body->impl()->body;
        if (!b) continue;
        Node* node = body->getNode();
        const ParentPose& parent = parentPose(node->getParent());
        node->setPosition(parent.toNode.apply(physics::toUnits(b->GetPosition())));
        if (body->isRotationEnabled()) node->setRotation(-(b->GetAngle() - parent.angle) * kDegreesPerRadian);
    }
}

void PhysicsWorld::Impl::closeGaps() {
    if (gaps == 0) return;
    std::erase(bodies, nullptr);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->impl()->worldIndex = i;
    gaps = 0;
}

void PhysicsWorld::Impl::finishRemovals() {
    // Box2D bodies go before their owners are released, because they still point at them. Emptying
    // each list first keeps the loops valid if a release leads back into this world.
    for (b2Body* b : std::exchange(doomed, {}))
        world.DestroyBody(b);
    for (PhysicsBody* body : std::exchange(releaseAfterStep, {}))
        body->release();
}

} // namespace eng
