// The scene graph: draw order by z-order then insertion, lookup by name and tag,
// entering and leaving the running scene, and conversions between world and node
// space with the bounding box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "tests/engine/core_fixture.h"

namespace {

using namespace eng;
using core_test::ProbeNode;
using core_test::SceneTest;

// Records its name when drawn.
class Recorder : public Node {
public:
    // The pool owns the returned node until a parent takes it. The log is only borrowed, so the
    // vector must outlive the last frame that draws this node.
    static Recorder* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = createAutoreleased<Recorder>();
        node->setName(name);
        node->_log = log;
        return node;
    }
    // Logs this node alone and never visits its children, so the order of names in the log is the
    // order in which the scene walk calls draw.
    void draw(Renderer&, const AffineTransform&, std::uint8_t) override { _log->push_back(getName()); }

private:
    // Null until create sets it. draw does not check it, so a Recorder made in another way must
    // not be drawn.
    std::vector<std::string>* _log = nullptr;
};

class NodeTest : public SceneTest {};

TEST_F(NodeTest, ChildrenDrawByZOrderThenInsertionAroundTheirParent) {
    std::vector<std::string> drawn;
    Recorder* parent = Recorder::create("parent", &drawn);
    scene->addChild(parent);
    // Added out of order on purpose. Negative z draws before the parent (b, f), then the parent
    // itself, then z 0 (c, e) and z 1 (a, d), with ties in order of arrival.
    parent->addChild(Recorder::create("a", &drawn), 1);
    parent->addChild(Recorder::create("b", &drawn), -1);
    parent->addChild(Recorder::create("c", &drawn), 0);
    parent->addChild(Recorder::create("d", &drawn), 1);
    parent->addChild(Recorder::create("e", &drawn), 0);
    parent->addChild(Recorder::create("f", &drawn), -1);
    engine.capture();
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "f", "parent", "c", "e", "a", "d"}));

    // The log grows with each captured frame, so it is emptied before the second one.
    drawn.clear();
    parent->getChildByName("c")->setLocalZOrder(5);
    // Joins e at z 0 and must draw after it, because f was added later. A stable sort of the
    // previous drawing order by z alone would put f first, so this case tells the two tie rules
    // apart.
    parent->getChildByName("f")->setLocalZOrder(0);
    engine.capture();
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "parent", "e", "f", "a", "d", "c"}));
}

TEST_F(NodeTest, InvisibleNodeHidesItsSubtree) {
    std::vector<std::string> drawn;
    Recorder* parent = Recorder::create("parent", &drawn);
    scene->addChild(parent);
    parent->addChild(Recorder::create("child", &drawn));
    parent->setVisible(false);
    engine.capture();
    EXPECT_TRUE(drawn.empty());
}

TEST_F(NodeTest, ChildLookupByNameAndTag) {
    Node* parent = addNode();
    Layer* layer = Layer::create();
    parent->addChild(layer, 2, "SpriteEnergy");
    Node* tagged = Node::create();
    // The type of the third argument picks the overload: a string gives the child a name, an
    // integer gives it a tag.
    parent->addChild(tagged, 0, 40);
    Node* grandchild = Node::create();
    grandchild->setName("deep");
    layer->addChild(grandchild);

    EXPECT_EQ(parent->getChildByName("SpriteEnergy"), layer);
    EXPECT_EQ(parent->getChildByName<Layer*>("SpriteEnergy"), layer);
    // The typed lookup checks the kind of the node it finds, so a name match of another class
    // gives null instead of a badly cast pointer.
    EXPECT_EQ(parent->getChildByName<ProbeNode*>("SpriteEnergy"), nullptr) << "wrong kind";
    EXPECT_EQ(parent->getChildByName("deep"), nullptr) << "only direct children";
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(parent->getChildByTag(40), tagged);
    EXPECT_EQ(layer->getLocalZOrder(), 2);

    parent->removeChildByName("SpriteEnergy");
    EXPECT_EQ(parent->getChildByName("SpriteEnergy"), nullptr);
    parent->removeChildByTag(40);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, NodesEnterAndLeaveTheRunningSceneWithTheirSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getScene(), nullptr);
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->getScene(), scene);
    // Holds a reference of the test's own, so parent and the child below it outlive the removal
    // and can still be queried.
    RefPtr<Node> keep(parent);
    parent->removeFromParent();
    // The child is still attached to its parent, but it stops running because leaving the scene is
    // passed down the subtree.
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTest, RemovedChildrenAreFreedAndTheirParentPointerCleared) {
    bool aFreed = false, bFreed = false;
    Node* parent = addNode();
    parent->addChild(ProbeNode::create(&aFreed));
    parent->addChild(ProbeNode::create(&bFreed));
    engine.step(); // the autorelease pool lets go
    // After the step the parent holds the last references, so both probes are destroyed during
    // this call and their flags can be read straight away.
    parent->removeAllChildren();
    EXPECT_TRUE(aFreed);
    EXPECT_TRUE(bFreed);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// Removal finds each child wherever earlier removals, additions and re-sorting left it.
TEST_F(NodeTest, RemovalsInAnyOrderTakeExactlyTheirChild) {
    Node* parent = addNode();
    // Raw pointers, used even after removal. No frame is stepped in this test, so the autorelease
    // pool still keeps the removed nodes alive.
    std::vector<Node*> nodes;
    for (int i = 0; i < 8; ++i) {
        nodes.push_back(Node::create());
        nodes.back()->setName(std::string(1, static_cast<char>('a' + i)));
        // The z-orders repeat 0, 1, 2: a, d, g get 0; b, e, h get 1; c, f get 2.
        parent->addChild(nodes.back(), i % 3);
    }
    const auto names = [&] {
        std::string out;
        for (Node* child : parent->getChildren())
            out += child->getName();
        return out;
    };
    parent->removeChild(nodes[2]);
    parent->removeChild(nodes[7]);
    parent->removeChild(nodes[0]);
    // Still in order of arrival, as reading the children does not sort them.
    EXPECT_EQ(names(), "bdefg");
    parent->sortChildrenForDrawing();
    EXPECT_EQ(names(), "dgbef") << "by z-order 0, 1, 2, then arrival";
    parent->removeChild(nodes[6]);
    parent->removeChild(nodes[4]);
    Node* late = Node::create();
    late->setName("z");
    parent->addChild(late);
    parent->removeChild(nodes[3]);
    // From "dgbef", g and e go, z is appended, then d goes. The new node has the default z-order,
    // yet stands last because nothing has sorted the list since.
    EXPECT_EQ(names(), "bfz");

    Node* stranger = Node::create();
    parent->removeChild(stranger);
    parent->removeChild(nodes[3]);
    parent->removeChild(nullptr);
    EXPECT_EQ(names(), "bfz") << "a node that is not a child changes nothing";
    parent->removeChild(late);
    parent->removeChild(nodes[5]);
    parent->removeChild(nodes[1]);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// A removed child leaves a gap until the list is next read whole: meanwhile it is neither
// counted, nor found by name or tag, nor drawn, even when a sibling removes it mid-draw.
TEST_F(NodeTest, ChildrenRemovedBeforeTheListIsReadAgainAreGoneAtOnce) {
    std::vector<std::string> drawn;
    Recorder* parent = Recorder::create("parent", &drawn);
    scene->addChild(parent);
    // The first letter of each name doubles as its tag, so the same child can be found either way.
    for (const char* name : {"a", "b", "c", "d"})
        parent->addChild(Recorder::create(name, &drawn), 0, name[0]);
    parent->removeChild(parent->getChildByName("b"));
    parent->removeChild(parent->getChildByTag('d'));
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(parent->getChildByName("b"), nullptr);
    EXPECT_EQ(parent->getChildByTag('d'), nullptr);
    EXPECT_EQ(parent->getChildByName("c")->getName(), "c");

    // "a" removes "c" while the parent's children are being drawn.
    class Remover : public Node {
    public:
        Node* victim = nullptr;
        void draw(Renderer&, const AffineTransform&, std::uint8_t) override {
            if (victim) victim->removeFromParent();
            // Cleared so that the removal happens once and no pointer is kept to a node that may
            // since have been freed.
            victim = nullptr;
        }
    };
    auto* remover = createAutoreleased<Remover>();
    remover->victim = parent->getChildByName("c");
    // As a child of "a", the remover is drawn after "a" but before the walk reaches "c", which
    // must then be skipped. It logs nothing itself.
    parent->getChildByName("a")->addChild(remover);
    engine.capture();
    EXPECT_EQ(drawn, (std::vector<std::string>{"parent", "a"}));
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    ASSERT_EQ(parent->getChildren().size(), 1u);
    EXPECT_EQ(parent->getChildren()[0]->getName(), "a");
}

TEST_F(NodeTest, DisplayedOpacityMultipliesAncestors) {
    Node* parent = addNode();
    parent->setOpacity(128);
    Node* child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);
    EXPECT_EQ(child->getOpacity(), 128);
    // 128 * 128 / 255 is about 64.25, shown as 64, while the child's own opacity stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, ConversionsFollowPositionAnchorScaleAndParents) {
    Node* parent = addNode({100, 200});
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({40, 30});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 20);
    parent->addChild(child);

    // The child's origin is its bottom-left corner: half its size below and left of its position.
    expectNear(child->convertToWorldSpace({0, 0}), {80, 210});
    // The middle of the child is its anchor, so it lands on its position: (10, 20) doubled by the
    // parent's scale and moved by (100, 200) gives (120, 240).
    expectNear(child->convertToWorldSpace({20, 15}), {120, 240});
    expectNear(child->convertToNodeSpace({120, 240}), {20, 15});
    expectNear(parent->convertToNodeSpace({120, 240}), {10, 20});
}

TEST_F(NodeTest, RotationIsClockwiseInDegrees) {
    Node* node = addNode({50, 50});
    node->setRotation(90);
    // With y pointing up, a clockwise quarter turn takes (10, 0) to (0, -10), and adding the
    // position gives (50, 40).
    expectNear(node->convertToWorldSpace({10, 0}), {50, 40});
    expectNear(node->convertToWorldSpace({0, 10}), {60, 50});
}

TEST_F(NodeTest, WorldAndNodeSpaceRoundTripThroughADeepTree) {
    Node* a = addNode({300, -20});
    a->setRotation(33);
    // Unequal scales above a rotated child skew the combined transform, so undoing it takes a true
    // matrix inverse, not just reversed angles and scales.
    a->setScale(1.5f, 0.5f);
    Node* b = Node::create();
    b->setPosition(-40, 70);
    b->setRotation(-120);
    b->setAnchorPoint({0.2f, 0.9f});
    b->setContentSize({80, 10});
    a->addChild(b);
    Node* c = Node::create();
    c->setPosition(5, 5);
    c->setScale(3);
    b->addChild(c);
    for (const Vec2 world : {Vec2(0, 0), Vec2(123, -45), Vec2(640, 960)}) {
        expectNear(c->convertToWorldSpace(c->convertToNodeSpace(world)), world);
    }
}

TEST_F(NodeTest, BoundingBoxIsTheContentBoxInTheParentsSpace) {
    struct Case {
        const char* name;
        float rotation;
        Vec2 scale;
        Vec3 rotation3D;
        Rect expected;
    };
    // The anchor at the centre keeps each box centred on (200, 300). Scaled gives 200 by 25, so
    // its origin is (200 - 100, 300 - 12.5). The quarter turn swaps width and height, and 60
    // degrees about the vertical axis narrows the width to 100 * cos 60 = 50.
    const Case cases[] = {
        {"plain", 0, {1, 1}, {}, Rect(150, 275, 100, 50)},
        {"scaled", 0, {2, 0.5f}, {}, Rect(100, 287.5f, 200, 25)},
        {"turned a quarter", 90, {1, 1}, {}, Rect(175, 250, 50, 100)},
        {"turned 60 degrees about the vertical axis", 0, {1, 1}, {0, 60, 0}, Rect(175, 275, 50, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode({200, 300});
        node->setContentSize({100, 50});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setScale(c.scale.x, c.scale.y);
        // A case uses one kind of rotation: when rotation3D is not zero, its flat rotation is
        // ignored.
        if (c.rotation3D == Vec3{}) {
            node->setRotation(c.rotation);
        } else {
            node->setRotation3D(c.rotation3D);
        }
        const Rect box = node->getBoundingBox();
        expectNear(box.origin, c.expected.origin);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
    }
}

} // namespace
