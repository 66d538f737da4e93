// Draw nodes: dots and round-capped segments land where their node puts them.

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/draw_node.h"
#include "tests/engine/drawing_fixture.h"

namespace {
using namespace drawing_test;
using eng::DrawNode;
using eng::Vec2;

// Float colour for the draw calls; the pixel checks compare bytes, so they use kRed instead.
constexpr eng::Color4F kRedF{1, 0, 0, 1};

class DrawNodeTest : public DrawingTest {
protected:
    // Shapes are later given in the node's own coordinates, so a shape at p shows at world
    // position at + p. The scene is the parent, which is what makes a capture include the node.
    DrawNode* add(Vec2 at) {
        DrawNode* node = DrawNode::create();
        node->setPosition(at);
        _scene->addChild(node);
        return node;
    }
    // One world unit is one pixel across; row() turns the upward world y into an image row counted
    // from the top.
    eng::Color4B at(const eng::Image& image, Vec2 world) const {
        return image.pixel(static_cast<int>(world.x), row(world.y));
    }
};

TEST_F(DrawNodeTest, ARedDotIsDrawnWhereItsNodePutsIt) {
    add(Vec2(100, 100))->drawDot(Vec2(200, 300), 10, kRedF);
    const eng::Image image = _engine.capture();
    EXPECT_TRUE(near(at(image, Vec2(300, 400)), kRed));
    // These points lie 7 from the centre of a dot of radius 10, which leaves 3 units of margin for
    // softened edge pixels.
    for (Vec2 inside : {Vec2(307, 400), Vec2(293, 400), Vec2(300, 407), Vec2(300, 393)}) {
        EXPECT_TRUE(near(at(image, inside), kRed)) << inside.x << "," << inside.y;
    }
    // The first four points are 13 from the centre. The last is 9 off on both axes, about 12.7
    // away, so it would be red only if the dot were drawn as a square.
    for (Vec2 outside : {Vec2(313, 400), Vec2(287, 400), Vec2(300, 413), Vec2(300, 387), Vec2(309, 409)}) {
        EXPECT_TRUE(near(at(image, outside), kBlack)) << outside.x << "," << outside.y;
    }
    const int area = countPixels(image, 0, 0, 640, 1136, [](eng::Color4B c) { return c.r > 128; });
    EXPECT_NEAR(area, 314, 30) << "about pi r squared";
}

TEST_F(DrawNodeTest, ASegmentHasRoundEndsAndItsWidth) {
    add(Vec2())->drawSegment(Vec2(100, 500), Vec2(300, 500), 10, kRedF);
    const eng::Image image = _engine.capture();
    // The width argument acts as a radius: 507 is 7 off the axis and still red. 95 and 305 lie 5
    // beyond the end points, inside the round caps.
    for (Vec2 inside : {Vec2(200, 500), Vec2(200, 507), Vec2(95, 500), Vec2(305, 500), Vec2(104, 506)}) {
        EXPECT_TRUE(near(at(image, inside), kRed)) << inside.x << "," << inside.y;
    }
    // Just outside the stroke's sides, beyond its ends, and in the corners a square cap would fill.
    for (Vec2 outside :
         {Vec2(200, 513), Vec2(200, 487), Vec2(313, 500), Vec2(87, 500), Vec2(308, 508), Vec2(92, 492)}) {
        EXPECT_TRUE(near(at(image, outside), kBlack)) << outside.x << "," << outside.y;
    }
}

TEST_F(DrawNodeTest, ATranslucentSegmentIsBlendedOnceEverywhere) {
    add(Vec2())->drawSegment(Vec2(100, 500), Vec2(300, 520), 10, eng::Color4F{1, 0, 0, 0.5f});
    const eng::Image image = _engine.capture();
    // Half red over black gives 128. A place blended twice would reach about 191, so comparing
    // points near both ends with the middle exposes any overlap.
    const eng::Color4B middle = at(image, Vec2(200, 510));
    EXPECT_TRUE(near(middle, eng::Color4B{128, 0, 0, 255}));
    EXPECT_TRUE(near(at(image, Vec2(101, 500)), middle)) << "the cap and the body do not overlap";
    EXPECT_TRUE(near(at(image, Vec2(299, 520)), middle));
}

TEST_F(DrawNodeTest, ADegenerateSegmentIsADot) {
    // Equal end points give the segment no direction, so what remains is a dot of radius 8, and a
    // point 5 away is still red.
    add(Vec2())->drawSegment(Vec2(200, 200), Vec2(200, 200), 8, kRedF);
    const eng::Image image = _engine.capture();
    EXPECT_TRUE(near(at(image, Vec2(200, 200)), kRed));
    EXPECT_TRUE(near(at(image, Vec2(205, 200)), kRed));
}

TEST_F(DrawNodeTest, ClearRemovesTheShapesAndOpacityAndColourApply) {
    DrawNode* node = add(Vec2());
    node->drawDot(Vec2(200, 200), 10, eng::Color4F{1, 1, 1, 1});
    node->setOpacity(128);
    node->setColor(eng::Color3B{0, 255, 0});
    // White times the green node colour leaves green only, and opacity 128 over black halves it to
    // 128.
    EXPECT_TRUE(near(at(_engine.capture(), Vec2(200, 200)), eng::Color4B{0, 128, 0, 255}));
    node->clear();
    // With a tolerance of 0, even a faint leftover pixel counts as drawn.
    EXPECT_EQ(
        countPixels(_engine.capture(), 0, 0, 640, 1136, [](eng::Color4B c) { return !near(c, kBlack, 0); }),
        0);
}

TEST_F(DrawNodeTest, ManyStrokesStayInOneDrawCall) {
    DrawNode* node = add(Vec2());
    for (int i = 0; i < 100; ++i) {
        node->drawSegment(Vec2(10.0f + i, 10), Vec2(20.0f + i, 400), 3, kRedF);
    }
    _engine.capture();
    // The count is read after the capture because drawing is what produces it. All 100 segments
    // sit in one node and must share a single call.
    EXPECT_EQ(eng::Director::getInstance()->getRenderer()->getDrawCalls(), 1u);
}

} // namespace
