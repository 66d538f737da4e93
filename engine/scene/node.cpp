/*
 * Keeps a tree of retained children, turns each node's placement into transforms, and passes
 * enter, exit, cleanup and drawing down the tree. Adding a child to a running parent enters it at
 * once; detaching one exits it, optionally cleans it up, then releases it. Removal only blanks a
 * slot in the child list, so code here either skips nulls or closes the gaps before reading.
 * Actions, timers and listeners live in the director's managers keyed by node, where exit pauses
 * actions and timers and cleanup or destruction removes them. Drawing sorts lazily, then
 * multiplies transform and opacity from parent to child.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/time/scheduler.h"

namespace eng {
namespace {
// Shared by all parents, so a child that is removed and added again gets a higher number and goes
// behind its equals in the list, hence is drawn after them.
unsigned nextOrderOfArrival = 1;
// Compared only for change. Moving, hiding or recolouring a node does not bump it, so a cache
// keyed on it must not depend on those.
unsigned long long treeRevision = 0;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
} // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

// Children that someone else still holds outlive this node, so their parent pointer is cleared
// before the release. The same goes for the physics body, which leaves its world and forgets this
// node first. Removing the node from the managers also drops the callbacks that captured it.
Node::~Node() {
    for (Node* child : _children) {
        if (!child) continue;
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    if (_physicsBody) {
        if (PhysicsWorld* world = _physicsBody->getWorld()) world->removeBody(_physicsBody);
        _physicsBody->setNode(nullptr);
        _physicsBody->release();
    }
}

// --- Transform -------------------------------------------------------------

void Node::setPosition(const Vec2& position) { _position = position; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
void Node::setContentSize(const Size& size) { _contentSize = size; }
void Node::setScale(float scale) { _scaleX = _scaleY = scale; }
void Node::setScale(float sx, float sy) {
    _scaleX = sx;
    _scaleY = sy;
}
void Node::setScaleX(float sx) { _scaleX = sx; }
void Node::setScaleY(float sy) { _scaleY = sy; }
void Node::setRotation(float degrees) { _rotation3D.z = degrees; }
void Node::setRotation3D(const Vec3& degrees) { _rotation3D = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
    // Turning about a screen axis shows the node foreshortened along the other axis.
    const float sx = _scaleX * std::cos(radians(_rotation3D.y));
    const float sy = _scaleY * std::cos(radians(_rotation3D.x));
    // Negated because angles are clockwise while y points up. At 90 degrees and scale 1, cosR is 0
    // and sinR is -1, so the node's x axis (1, 0) maps to (0, -1), straight down.
    const float r = -radians(_rotation3D.z);
    const float cosR = std::cos(r), sinR = std::sin(r);
    AffineTransform t;
    t.a = cosR * sx;
    t.b = sinR * sx;
    t.c = -sinR * sy;
    t.d = cosR * sy;
    // The translation is chosen so that the anchor lands exactly on the position. With size 100 x
    // 50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the anchor offset is
    // (50, 25), scaled to (100, 50), and the origin goes to (100, 50).
    const float ax = _anchorPoint.x * _contentSize.width;
    const float ay = _anchorPoint.y * _contentSize.height;
    t.tx = _position.x - (t.a * ax + t.c * ay);
    t.ty = _position.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies on the left, so a point passes through the nearest parent first and
    // the root last. Nothing is cached: every call walks the whole chain.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// Covers this node's own content size only; children that stick out do not enlarge it.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = _opacity;
    // Each step truncates: 128 under a parent of 128 gives 16384 / 255 = 64. The product is held
    // in an unsigned, as it would overflow eight bits.
    for (const Node* p = _parent; p; p = p->_parent) opacity = opacity * p->_opacity / 255;
    return static_cast<std::uint8_t>(opacity);
}

// --- Hierarchy -------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child->_localZOrder); }

void Node::addChild(Node* child, int localZOrder) {
    assert(child && "addChild() with a null child");
    assert(child->_parent == nullptr && "addChild(): the child already has a parent; remove it first");
    assert(child != this && "addChild(): a node cannot be its own child");
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival++;
    // The slot the child is about to take, gaps included, which makes it a valid upper bound from
    // the start.
    child->_indexBound = _children.size();
    _children.push_back(child);
    _childrenSorted = false;
    ++treeRevision;
    // Comes last because entering a child walks up its parent links to find the scene and its
    // physics world.
    if (_running) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before adding, so the child already carries its tag when onEnter runs.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// The child leaves a gap, closed the next time the list is read whole: a stroke removes
// hundreds of children from a layer of thousands in one frame, and erasing each would
// move the rest every time.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    RefPtr<Node> keep(child); // onExit or cleanup may release other references
    // The slot is blanked before any callback runs, so a lookup from onExit no longer finds the
    // child. The index must not be used after this point, because a callback that calls
    // getChildren() closes the gaps and shifts the slots.
    _children[index] = nullptr;
    ++_gaps;
    ++treeRevision;
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    // Kept until now so that onExit and cleanup can still reach the parent and the scene.
    child->_parent = nullptr;
    child->release();
}

// Searched down from the child's bound: a stroke removes hundreds of children from
// a layer of thousands in one frame, most often later ones first.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this || _children.empty()) return;
    // The bound can exceed the last index once gaps have closed. If the second of four children is
    // gone, the last has bound 3 but index 2; the search starts at min(3, 2) and finds it at once.
    // A repeated removal from within the child's own onExit meets only the blank slot and does
    // nothing.
    for (std::size_t i = std::min(child->_indexBound, _children.size() - 1) + 1; i-- > 0;) {
        if (_children[i] == child) {
            detachChild(child, i, cleanup);
            return;
        }
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The last slot must not be null when it is detached, hence closing gaps here and after each
    // removal. The size is read afresh each round, so children added or removed by callbacks are
    // accounted for.
    closeGaps();
    while (!_children.empty()) {
        detachChild(_children.back(), _children.size() - 1, cleanup);
        closeGaps();
    }
}

// Looks at direct children only. Among duplicates the first in the list wins, and sorting for
// drawing can change which one that is.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child && child->_name == name) return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child && child->_tag == tag) return child;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    // Starts at this node, so a scene answers itself.
    for (const Node* n = this; n; n = n->_parent) {
        if (auto* scene = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(scene);
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    _localZOrder = z;
    ++treeRevision;
    // Sorting waits until the next draw or other request for the order. The arrival number is
    // kept, so the node takes its old place among children of equal z.
    if (_parent) _parent->_childrenSorted = false;
}

std::size_t Node::sortChildrenForDrawing() {
    // The comparison reads through every pointer, so no null may remain when the sort begins.
    closeGaps();
    if (!_childrenSorted) {
        std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
            if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
            return a->_orderOfArrival < b->_orderOfArrival;
        });
        // Sorting can move a child above its old bound, where removeChild would miss it, so the
        // bounds are set anew.
        for (std::size_t i = 0; i < _children.size(); ++i)
            _children[i]->_indexBound = i;
        _childrenSorted = true;
    }
    // Negative z-orders now form a prefix: for -2, -1, 0, 3 the answer is 2.
    std::size_t behind = 0;
    while (behind < _children.size() && _children[behind]->_localZOrder < 0)
        ++behind;
    return behind;
}

// Children only move down, so every child's index bound still holds.
void Node::closeGaps() const {
    // Callable from const readers because the list and gap count are mutable. Closing shifts later
    // children, so indices taken earlier no longer hold.
    if (_gaps == 0) return;
    std::erase(_children, nullptr);
    _gaps = 0;
}

unsigned long long Node::getTreeRevision() {
    return treeRevision;
}

// --- Life in the running scene ---------------------------------------------

void Node::onEnter() {
    // Set before the children are entered, so a child added by a callback is entered by addChild
    // itself; the running check in the loop below then keeps it from entering twice.
    _running = true;
    ++treeRevision;
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    if (_physicsBody && !_physicsBody->getWorld()) {
        Scene* scene = getScene();
        if (scene && scene->getPhysicsWorld()) scene->getPhysicsWorld()->addBody(_physicsBody);
    }
    // A copy, since a child's onEnter may add or remove siblings and so change the list being
    // walked.
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->_parent == this && !child->_running) child->onEnter();
    }
}

void Node::onExit() {
    // Children leave before their parent, the reverse of onEnter.
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
    _running = false;
    ++treeRevision;
    Director* director = Director::getInstance();
    // Paused rather than removed, so timers and actions carry on if the node enters again without
    // a cleanup in between.
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    if (_physicsBody && _physicsBody->getWorld()) _physicsBody->getWorld()->removeBody(_physicsBody);
}

// Leaves the tree itself intact: children stay attached, and running flags are untouched.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) child->cleanup();
}

// --- Actions ---------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction() with a null action");
    // The last argument is true outside the running scene, so an action given to a node not yet
    // added waits for onEnter to resume it.
    Director::getInstance()->getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
// Finds the action without reference to this node, unlike the lookups by tag.
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Schedules -------------------------------------------------------------

void Node::schedule(ScheduleCallback callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(callback), interval, repeat, delay,
                                                      !_running);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    // A repeat of 0 means one call in all. The key is shared with schedule(), so an existing timer
    // under it is replaced.
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(this, key);
}

void Node::scheduleUpdate() {
    // The callback holds a bare pointer to this node, which is why the destructor must unschedule
    // it.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, [this](float dt) { update(dt); }, !_running);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void Node::update(float) {}

// --- Physics ---------------------------------------------------------------

void Node::setPhysicsBody(PhysicsBody* body) {
    // Retained before the old body is released, so setting the same body again cannot destroy it.
    // Null just detaches the current one.
    if (body) body->retain();
    if (_physicsBody) {
        if (PhysicsWorld* world = _physicsBody->getWorld()) world->removeBody(_physicsBody);
        _physicsBody->setNode(nullptr);
        _physicsBody->release();
    }
    _physicsBody = body;
    if (!body) return;
    body->setNode(this);
    // Otherwise onEnter adds the body once the node is in a running scene.
    if (_running) {
        Scene* scene = getScene();
        if (scene && scene->getPhysicsWorld()) scene->getPhysicsWorld()->addBody(body);
    }
}

// --- Drawing ---------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    // Hides the whole subtree, since the children are visited only from here.
    if (!_visible) return;
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const auto opacity = static_cast<std::uint8_t>(unsigned(parentOpacity) * _opacity / 255);
    const std::size_t behind = sortChildrenForDrawing();
    std::size_t i = 0;
    // A child removed while its siblings are drawn leaves a gap until the next frame.
    for (; i < behind && i < _children.size(); ++i) {
        if (_children[i]) _children[i]->visit(renderer, toWorld, opacity);
    }
    draw(renderer, toWorld, opacity);
    // Continues where the first loop stopped, so the node's own content lies between negative and
    // other children. The size is read each time, so a child appended during drawing is still
    // visited this frame.
    for (; i < _children.size(); ++i) {
        if (_children[i]) _children[i]->visit(renderer, toWorld, opacity);
    }
}

void Node::draw(Renderer&, const AffineTransform&, std::uint8_t) {}

} // namespace eng
