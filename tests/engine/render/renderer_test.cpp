// Batching of draws and the order in which a tree is drawn, read off captures.

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/sprite.h"
#include "tests/engine/drawing_fixture.h"

namespace {
using namespace drawing_test;
using eng::Sprite;
using eng::Vec2;

// Draws small scenes of solid 40x40 sprites and checks two results: how many draw calls a frame
// took, and which sprite ends up on top. Sprites are stacked on one spot, so the colour of a
// single pixel tells which was drawn last. A capture renders the tree as it stands, so tests
// change the tree and capture again to see the effect.
class RendererTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        writePng("red.png", solidImage(40, 40, kRed));
        writePng("blue.png", solidImage(40, 40, kBlue));
        writePng("green.png", solidImage(40, 40, kGreen));
    }

    Sprite* add(eng::Node* parent, const std::string& file, Vec2 at, int z = 0) {
        Sprite* sprite = Sprite::create(file);
        EXPECT_NE(sprite, nullptr) << file;
        sprite->setPosition(at);
        parent->addChild(sprite, z);
        return sprite;
    }

    // The capture has to come first: it draws the frame whose calls the renderer then reports.
    unsigned drawCalls() {
        _engine.capture();
        return eng::Director::getInstance()->getRenderer()->getDrawCalls();
    }
};

TEST_F(RendererTest, ConsecutiveDrawsOfOneTextureShareADrawCall) {
    struct Case {
        std::vector<std::string> files;
        unsigned drawCalls;
    };
    // Only neighbours in drawing order can be joined. Red, blue, red takes 3 calls although it
    // uses two textures, since merging the reds would change what covers what.
    const Case cases[] = {
        {{"red.png", "red.png", "red.png"}, 1},
        {{"red.png", "red.png", "blue.png"}, 2},
        {{"red.png", "blue.png", "red.png"}, 3},
        {{"red.png", "", "red.png"}, 3}, // "" is a draw node: flat colour breaks the batch
    };
    for (const Case& c : cases) {
        // Sprites left from the previous case would add to this one's count.
        _scene->removeAllChildren();
        float x = 50;
        for (const std::string& file : c.files) {
            if (file.empty()) {
                auto* dots = eng::DrawNode::create();
                dots->drawDot(Vec2(x, 50), 5, eng::Color4F{0, 1, 0, 1});
                _scene->addChild(dots);
            } else {
                add(_scene, file, Vec2(x, 100));
            }
            x += 60;
        }
        EXPECT_EQ(drawCalls(), c.drawCalls) << c.files[0] << " " << c.files[1] << " " << c.files[2];
    }
}

TEST_F(RendererTest, ManySpritesOfOneSheetAreOneDrawCall) {
    // Sixteen sprites to a row: number 499 is in column 3 of row 31, at (120, 930).
    for (int i = 0; i < 500; ++i)
        add(_scene, "red.png", Vec2(static_cast<float>(i % 16) * 40, static_cast<float>(i / 16) * 30));
    EXPECT_EQ(drawCalls(), 1u);
}

TEST_F(RendererTest, LaterSiblingsAndHigherZAreDrawnOnTop) {
    struct Case {
        const char* name;
        int redZ, blueZ;
        bool redFirst;
        eng::Color4B expected;
    };
    const Case cases[] = {
        {"insertion order: blue added last", 0, 0, true, kBlue},
        {"insertion order: red added last", 0, 0, false, kRed},
        {"z beats insertion", 1, 0, true, kRed},
        {"negative z goes below", 0, -1, false, kRed},
    };
    // In "z beats insertion" red goes in first with z 1 and blue second with z 0, so red must
    // still show.
    for (const Case& c : cases) {
        _scene->removeAllChildren();
        if (c.redFirst) {
            add(_scene, "red.png", Vec2(100, 100), c.redZ);
            add(_scene, "blue.png", Vec2(100, 100), c.blueZ);
        } else {
            add(_scene, "blue.png", Vec2(100, 100), c.blueZ);
            add(_scene, "red.png", Vec2(100, 100), c.redZ);
        }
        EXPECT_TRUE(near(_engine.capture().pixel(100, row(100)), c.expected)) << c.name;
    }
}

TEST_F(RendererTest, ChildrenWithNegativeZAreDrawnBeforeTheirParent) {
    Sprite* parent = add(_scene, "green.png", Vec2(200, 200));
    // The child's position counts from the parent's bottom left corner, so (20, 20) is the centre
    // of the 40x40 parent and both cover world (200, 200).
    Sprite* below = add(parent, "red.png", Vec2(20, 20), -1);
    EXPECT_TRUE(near(_engine.capture().pixel(200, row(200)), kGreen));
    below->setLocalZOrder(0);
    EXPECT_TRUE(near(_engine.capture().pixel(200, row(200)), kRed));
}

TEST_F(RendererTest, ReorderingAfterAChangeOfZ) {
    Sprite* red = add(_scene, "red.png", Vec2(100, 100), 2);
    add(_scene, "blue.png", Vec2(100, 100), 1);
    EXPECT_TRUE(near(_engine.capture().pixel(100, row(100)), kRed));
    // The first capture has already drawn the children in their old order, so a change of z alone,
    // with no child added or removed, must bring about a new sort.
    red->setLocalZOrder(0);
    EXPECT_TRUE(near(_engine.capture().pixel(100, row(100)), kBlue));
}

TEST_F(RendererTest, AnEmptySceneClearsToBlack) {
    const eng::Image image = _engine.capture();
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 1136);
    // With a tolerance of 0 even a pixel one step away from black is counted.
    EXPECT_EQ(countPixels(image, 0, 0, 640, 1136, [](eng::Color4B c) { return !near(c, kBlack, 0); }), 0);
}

} // namespace
