// Screen capture to PNG and off-screen rendering of a node tree with its alpha.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/offscreen.h"
#include "engine/scene/sprite.h"
#include "tests/engine/drawing_fixture.h"

namespace {
using namespace drawing_test;
using eng::Vec2;

// Exercises the two ways a picture leaves the engine: a screen capture, which is requested first
// and answered through a callback during a later step, and off-screen rendering, which hands back
// or saves an image straight away. Every test starts from a 40x40 red sprite centred at (100, 200)
// and reads pixels back. row() turns a height measured from the bottom of the screen into an image
// row counted from the top.
class CaptureTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        writePng("red.png", solidImage(40, 40, kRed));
        _sprite = eng::Sprite::create("red.png");
        _sprite->setPosition(Vec2(100, 200));
        _scene->addChild(_sprite);
    }
    eng::Sprite* _sprite = nullptr;
};

TEST_F(CaptureTest, TheNextFrameIsSavedAsAPngInTheWritableFolder) {
    eng::Files::getInstance()->setWritablePath(_folder + "data/");
    bool done = false, succeeded = false;
    std::string path;
    eng::Director::getInstance()->captureScreen("image.png", [&](bool ok, const std::string& where) {
        done = true;
        succeeded = ok;
        path = where;
    });
    EXPECT_FALSE(done);
    _engine.step();
    // Put back before the assertions, because a failed ASSERT leaves the test at once and the
    // Files instance is shared.
    eng::Files::getInstance()->setWritablePath("");
    ASSERT_TRUE(done);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(path, _folder + "data/image.png");

    const eng::Image saved = eng::loadImageFile(path);
    ASSERT_EQ(saved.width, 640);
    ASSERT_EQ(saved.height, 1136);
    EXPECT_TRUE(near(saved.pixel(100, row(200)), kRed));
    EXPECT_TRUE(near(saved.pixel(200, row(200)), kBlack));
}

TEST_F(CaptureTest, ACaptureThatCannotBeWrittenReportsFailure) {
    // Starts out true, so a callback that never runs fails the test as well.
    bool succeeded = true;
    eng::Director::getInstance()->captureScreen(_folder + "no/such/folder/image.png",
                                                [&](bool ok, const std::string&) { succeeded = ok; });
    _engine.step();
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(_log.size(), 1u);
}

TEST_F(CaptureTest, OffScreenRenderingKeepsTheAlpha) {
    eng::Sprite* faint = eng::Sprite::create("red.png");
    faint->setPosition(Vec2(300, 200));
    faint->setOpacity(128);
    _scene->addChild(faint);

    const eng::Image image = eng::renderOffscreen(_scene, 640, 1136);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 1136);
    EXPECT_EQ(image.pixel(10, 10), (eng::Color4B{0, 0, 0, 0})) << "nothing drawn stays transparent";
    EXPECT_TRUE(near(image.pixel(100, row(200)), kRed));
    // Straight alpha leaves red at 255 and puts the 128 in the alpha; on the screen the same
    // sprite blends over black to an opaque 128.
    EXPECT_TRUE(near(image.pixel(300, row(200)), eng::Color4B{255, 0, 0, 128}, 3)) << "straight alpha";

    EXPECT_TRUE(near(_engine.capture().pixel(300, row(200)), eng::Color4B{128, 0, 0, 255}))
        << "the screen is drawn as before";
}

TEST_F(CaptureTest, AnOffScreenPngHasItsAlpha) {
    const std::string path = _folder + "shot.png";
    ASSERT_TRUE(eng::saveOffscreenPng(_scene, 320, 568, path));
    const eng::Image saved = eng::loadImageFile(path);
    ASSERT_EQ(saved.width, 320);
    ASSERT_EQ(saved.height, 568);
    EXPECT_EQ(saved.pixel(5, 5).a, 0);
    // Half of (100, 200) is (50, 100) from the bottom, hence row 568 - 100.
    EXPECT_TRUE(near(saved.pixel(50, 568 - 100), kRed)) << "drawn at half scale";
}

TEST_F(CaptureTest, OffScreenRenderingOfASubtreeUsesItsPlaceInTheScene) {
    eng::Node* holder = eng::Node::create();
    holder->setPosition(Vec2(200, 100));
    _scene->addChild(holder);
    eng::Sprite* inner = eng::Sprite::create("red.png");
    holder->addChild(inner);
    // The sprite has no position of its own, so its holder's (200, 100) is where it must appear.
    const eng::Image image = eng::renderOffscreen(inner, 640, 1136, 1.0f, Vec2());
    EXPECT_TRUE(near(image.pixel(200, row(100)), kRed));
    EXPECT_EQ(image.pixel(100, row(200)).a, 0) << "only the subtree is drawn";
}

} // namespace
