// Sprites: creation from files, textures and frames, texture swap, transform,
// flips, tint, opacity and a fade seen on screen.

#include <gtest/gtest.h>

#include "engine/actions/fade.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "tests/engine/drawing_fixture.h"

namespace {
using namespace drawing_test;
using eng::Sprite;
using eng::Vec2;

// Left half red, right half blue; top half of each column darker in green: a
// picture whose orientation shows.
eng::Image twoColourImage(int w, int h) {
    eng::Image image = solidImage(w, h, kRed);
    for (int y = 0; y < h; ++y) {
        for (int x = w / 2; x < w; ++x) {
            // Four bytes a pixel, rows from the top: at w = 100, pixel (50, 1) starts at byte (1 *
            // 100 + 50) * 4 = 600. Clearing red and filling blue leaves green and alpha as they
            // were.
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = 0;
            p[2] = 255;
        }
    }
    // Full green in the upper rows makes four different quarters: yellow and cyan on top, red and
    // blue below. Any flip or turn therefore changes which colour a corner shows.
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < w; ++x)
            image.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 1] = 255;
    }
    return image;
}

class SpriteTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        writePng("white.png", solidImage(100, 60, kWhite));
        writePng("small.png", solidImage(20, 10, kWhite));
        writePng("two.png", twoColourImage(100, 100));
    }
    // The position is in scene units with y upwards, while captured pictures count rows downwards,
    // so the tests pass scene heights through row().
    Sprite* show(const std::string& file, Vec2 at) {
        Sprite* sprite = Sprite::create(file);
        EXPECT_NE(sprite, nullptr);
        sprite->setPosition(at);
        _scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(SpriteTest, FromAFileItIsCentredOnItsPositionAndAsLargeAsThePicture) {
    Sprite* sprite = show("white.png", Vec2(300, 400));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(100, 60));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const eng::Image image = _engine.capture();
    const auto white = [](eng::Color4B c) { return near(c, kWhite); };
    // Centred on (300, 400), a 100 x 60 picture spans x 250 to 350 and y 370 to 430, which is 6000
    // pixels. The same count over the whole screen then shows that no white falls outside that
    // box.
    EXPECT_EQ(countPixels(image, 250, row(430), 350, row(370), white), 100 * 60);
    EXPECT_EQ(countPixels(image, 0, 0, 640, 1136, white), 100 * 60);
}

TEST_F(SpriteTest, AMissingPictureGivesNullAndOneLogLine) {
    EXPECT_EQ(Sprite::create("nothere.png"), nullptr);
    // ASSERT stops the test here when the log is empty, since the next line reads _log[0].
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log[0].find("nothere.png"), std::string::npos);
}

TEST_F(SpriteTest, ABrokenPictureGivesNullAndOneLogLine) {
    // The file exists and begins with the first four bytes of a PNG signature, so neither a check
    // for existence nor a glance at those bytes is enough to reject it.
    std::FILE* f = std::fopen((_folder + "broken.png").c_str(), "wb");
    std::fputs("\x89PNG not really", f);
    std::fclose(f);
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log[0].find("broken.png"), std::string::npos);
}

TEST_F(SpriteTest, AMissingFrameNameGivesNullAndOneLogLine) {
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log[0].find("nothing.png"), std::string::npos);
}

TEST_F(SpriteTest, TheTextureSwapCarriesTheContentSize) {
    Sprite* sprite = show("white.png", Vec2(300, 400));
    sprite->setTexture("small.png");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(20, 10));
    const auto white = [](eng::Color4B c) { return near(c, kWhite); };
    EXPECT_EQ(countPixels(_engine.capture(), 0, 0, 640, 1136, white), 20 * 10);

    // The sprite keeps its 20 x 10 picture, and the single log line belongs to this call: the good
    // swap before it logged nothing.
    sprite->setTexture("nothere.png");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(20, 10)) << "a failed swap keeps the picture";
    EXPECT_EQ(_log.size(), 1u);

    // The overload that takes a texture must resize the sprite too, here from 20 x 10 back to 100
    // x 60.
    sprite->setTexture(eng::Director::getInstance()->getTextureCache()->addImage("white.png"));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(100, 60));
}

TEST_F(SpriteTest, AFileSpriteHasAFrameCoveringItsTextureThatOtherSpritesCanShow) {
    // This sprite never joins the scene, so any white seen below is drawn by the other sprite
    // through the shared frame.
    Sprite* white = Sprite::create("white.png");
    eng::SpriteFrame* frame = white->getSpriteFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), eng::Rect(0, 0, 100, 60));
    EXPECT_EQ(frame->getTexture(), white->getTexture());

    Sprite* other = show("two.png", Vec2(300, 400));
    other->setSpriteFrame(frame);
    EXPECT_EQ(other->getContentSize(), eng::Size(100, 60));
    // Forty left of the centre lies in the half where two.png is yellow or red, so white there can
    // only come from the new frame.
    EXPECT_TRUE(near(_engine.capture().pixel(300 - 40, row(400)), kWhite));
}

TEST_F(SpriteTest, UprightFlippedAndTurnedPicturesLandTheRightWayRound) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        float rotation;
        // Colours seen at the top-left and bottom-right quarter of the sprite's box on screen.
        eng::Color4B topLeft, bottomRight;
    };
    const eng::Color4B yellow{255, 255, 0, 255}, blue = kBlue;
    const eng::Color4B cyan{0, 255, 255, 255}, red = kRed;
    // Positive rotation is clockwise: a quarter turn brings the bottom-left red to the top left
    // and the top-right cyan to the bottom right.
    const Case cases[] = {
        {"upright", false, false, 0, yellow, blue},
        {"flipped x", true, false, 0, cyan, red},
        {"flipped y", false, true, 0, red, cyan},
        {"half a turn", false, false, 180, blue, yellow},
        {"a quarter turn clockwise", false, false, 90, red, cyan},
    };
    Sprite* sprite = show("two.png", Vec2(300, 400));
    for (const Case& c : cases) {
        // Each case sets both flips and the rotation, so nothing is left over from the case before
        // it.
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setRotation(c.rotation);
        const eng::Image image = _engine.capture();
        // The box spans x 250 to 350 and y 350 to 450. Both sample points are centres of quarters,
        // 25 pixels from the nearest colour border, so smoothing at the edges cannot disturb them.
        EXPECT_TRUE(near(image.pixel(275, row(425)), c.topLeft)) << c.name;
        EXPECT_TRUE(near(image.pixel(325, row(375)), c.bottomRight)) << c.name;
    }
}

TEST_F(SpriteTest, ColourTintsAndOpacityMultipliesDownTheTree) {
    Sprite* parent = show("white.png", Vec2(300, 400));
    // A child's position counts from its parent's lower left corner, here (250, 370), so (50, -70)
    // lands clear of the parent and is seen against black alone.
    Sprite* child = Sprite::create("small.png");
    child->setPosition(Vec2(50, -70)); // below the parent, in its space: world (300, 300)
    parent->addChild(child);
    parent->setColor(eng::Color3B{255, 0, 0});
    parent->setOpacity(128);
    child->setOpacity(128);
    const eng::Image image = _engine.capture();
    EXPECT_TRUE(near(image.pixel(300, row(400)), eng::Color4B{128, 0, 0, 255}))
        << "tinted red at half opacity";
    // Opacities multiply: 128 * 128 / 255 is about 64, over black. Equal red, green and blue also
    // show that the parent's red tint does not pass to the child.
    EXPECT_TRUE(near(image.pixel(300, row(300)), eng::Color4B{64, 64, 64, 255})) << "a quarter through both";
}

TEST_F(SpriteTest, AFadeIsHalfWayAtItsMidpoint) {
    Sprite* sprite = show("white.png", Vec2(300, 400));
    sprite->runAction(eng::FadeOut::create(1.0f));
    // Thirty steps of 1/60 s are half of the one-second fade, so white over black should be near
    // 128, with 6 levels allowed either way.
    _engine.step(30, 1.0f / 60.0f);
    const eng::Color4B mid = _engine.capture().pixel(300, row(400));
    EXPECT_TRUE(near(mid, eng::Color4B{128, 128, 128, 255}, 6)) << int(mid.r);
    _engine.step(30, 1.0f / 60.0f);
    // A tolerance of 0 demands pure black: the finished fade may leave no faint trace.
    EXPECT_TRUE(near(_engine.capture().pixel(300, row(400)), kBlack, 0));
}

TEST_F(SpriteTest, AnEmptySpriteDrawsNothing) {
    Sprite* sprite = Sprite::create();
    sprite->setPosition(Vec2(300, 400));
    _scene->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), eng::Size());
    // Counts every pixel that differs from black at all, over the whole screen.
    EXPECT_EQ(
        countPixels(_engine.capture(), 0, 0, 640, 1136, [](eng::Color4B c) { return !near(c, kBlack, 0); }),
        0);
}

} // namespace
