#pragma once
// The scene-graph node: transform, children ordered by z-order then insertion,
// actions, keyed schedules, and an optional physics body that follows it.
//
// Coordinates: y up; a child's position is in its parent's space, whose origin is
// the parent's bottom-left corner (the anchor point only moves the content box).
// Rotation is in degrees, clockwise on screen.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/relative_layout.h"

namespace eng {

class Action;
class PhysicsBody;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- Transform -------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    void setScale(float scale);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation3D.z; }
    // x and y turn the node about the screen's horizontal and vertical axes (drawn
    // as an orthographic projection); z is the ordinary 2-D rotation.
    void setRotation3D(const Vec3& degrees);
    const Vec3& getRotation3D() const { return _rotation3D; }

    // Parent space <- node space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content box in the parent's space.
    Rect getBoundingBox() const;

    // --- Look --------------------------------------------------------------
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    virtual void setOpacity(std::uint8_t opacity) { _opacity = opacity; }
    std::uint8_t getOpacity() const { return _opacity; }
    // Opacity after multiplying in every ancestor's opacity.
    std::uint8_t getDisplayedOpacity() const;

    // --- Hierarchy -----------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    Node* getParent() const { return _parent; }
    const std::vector<Node*>& getChildren() const {
        closeGaps();
        return _children;
    }
    std::size_t getChildrenCount() const { return _children.size() - _gaps; }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    template <class T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    // The scene this node is in, or null.
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // --- Life in the running scene ------------------------------------------
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops actions, schedules and listeners of this node and all its children.
    virtual void cleanup();

    // --- Actions ---------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Schedules (keyed timers driven by the director's frame delta) -----------
    using ScheduleCallback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xfffffffe;
    // Calls `callback` every `interval` seconds (every frame when 0) after `delay`,
    // `repeat` + 1 times in all, or forever. Re-scheduling a key replaces its timer.
    void schedule(ScheduleCallback callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);

    // --- Physics ------------------------------------------------------------
    // The node retains its body; the body is added to the scene's world while the
    // node is in a running physics scene and leaves it when the node leaves.
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }

    // --- Drawing -------------------------------------------------------------
    // Draws this node and its children, children with negative z first.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint8_t parentOpacity);
    // Sorts the children into drawing order (z-order, then arrival) and answers how
    // many of them, those of negative z, come before this node. Drawing and touch
    // delivery (front-most first) both follow this order.
    std::size_t sortChildrenForDrawing();
    // Changes whenever any node is added, removed, re-ordered, enters or leaves the
    // running scene: what caches of the tree's order compare against.
    static unsigned long long getTreeRevision();
    // Draws this node's own content; `nodeToWorld` maps its content space to world.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity);

    // --- Layout ---------------------------------------------------------------
    // Where the layout pass puts this node once its parent's size is known.
    void setRelativeLayout(const RelativeLayout& layout) { _relativeLayout = layout; }
    const std::optional<RelativeLayout>& getRelativeLayout() const { return _relativeLayout; }

    // Insertion counter used to order children of equal z-order.
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

    Node() = default;

protected:
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void closeGaps() const;

private:
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Vec3 _rotation3D;
    bool _visible = true;
    Color3B _color;
    std::uint8_t _opacity = 255;

    Node* _parent = nullptr;
    // Each retained; null where a child left since the list was last read whole (closeGaps).
    mutable std::vector<Node*> _children;
    mutable std::size_t _gaps = 0;
    bool _childrenSorted = true;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;
    // At or above this node's index among its parent's children: children are only
    // appended, sorted (which sets it) or removed (which leaves a gap that closing moves
    // later ones down into).
    std::size_t _indexBound = 0;
    int _tag = -1;
    std::string _name;
    bool _running = false;
    PhysicsBody* _physicsBody = nullptr; // retained
    std::optional<RelativeLayout> _relativeLayout;
};

} // namespace eng
