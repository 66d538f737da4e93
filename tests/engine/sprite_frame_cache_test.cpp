// Sheets into the sprite-frame cache (good, and every way a sheet can be bad),
// sprites made from sheet frames, animations and the animation cache.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/animation_cache.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/sprite.h"
#include "tests/engine/drawing_fixture.h"

namespace {
using namespace drawing_test;
using eng::SpriteFrameCache;

// The parts are joined as they are, without escaping, so a name must not hold characters that mean
// something in XML. The fields may be incomplete on purpose, which is how the bad sheets are made.
std::string frameEntry(const std::string& name, const std::string& fields) {
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}
std::string rectFields(int x, int y, int w, int h) {
    return "<key>x</key><integer>" + std::to_string(x) + "</integer><key>y</key><integer>" +
           std::to_string(y) + "</integer><key>w</key><integer>" + std::to_string(w) +
           "</integer><key>h</key><integer>" + std::to_string(h) + "</integer>";
}
// The texture is named relative to the sheet's own folder: "pair.png" in sheets/pair.plist means
// sheets/pair.png.
std::string sheet(const std::string& texture, const std::string& frames) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>texture</key><string>" +
           texture + "</string><key>frames</key><dict>" + frames + "</dict></dict></plist>\n";
}

class SpriteFrameCacheTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // 64 x 32: left half red, right half blue.
        eng::Image image = solidImage(64, 32, kRed);
        for (int y = 0; y < 32; ++y) {
            for (int x = 32; x < 64; ++x) {
                // Clearing red and filling blue turns the pixel blue; green and alpha stay as
                // solidImage set them.
                image.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4] = 0;
                image.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4 + 2] = 255;
            }
        }
        std::filesystem::create_directories(_folder + "sheets");
        writePng("sheets/pair.png", image);
        // Two 32 x 32 frames side by side cover the 64 x 32 texture exactly, one per colour, so a
        // wrong rectangle shows up as a wrong colour.
        _good = sheet("pair.png", frameEntry("left.png", rectFields(0, 0, 32, 32)) +
                                      frameEntry("right.png", rectFields(32, 0, 32, 32)));
    }
    void TearDown() override {
        // The cache is one instance shared by all tests. Without this, a frame such as left.png
        // would still be found by the next test, and the checks that a bad sheet adds nothing
        // would fail.
        cache()->removeAllSpriteFrames();
        DrawingTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) const {
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the cache reads it. Binary mode keeps bytes such as those of the junk case unchanged.
        std::ofstream(_folder + name, std::ios::binary) << text;
    }
    static SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
    std::string _good;
};

TEST_F(SpriteFrameCacheTest, AGoodSheetGivesNamedFramesOfItsTexture) {
    write("sheets/pair.plist", _good);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/pair.plist"));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("sheets/pair.plist"));
    eng::SpriteFrame* right = cache()->getSpriteFrameByName("right.png");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getRect(), eng::Rect(32, 0, 32, 32));
    EXPECT_EQ(right->getOriginalSize(), eng::Size(32, 32));
    // Both frames point to the same texture object; the picture is not loaded once per frame.
    EXPECT_EQ(right->getTexture(), cache()->getSpriteFrameByName("left.png")->getTexture());
    EXPECT_TRUE(_log.empty());

    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("right.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(32, 32));
    sprite->setPosition(eng::Vec2(100, 100));
    _scene->addChild(sprite);
    const eng::Image image = _engine.capture();
    const auto blue = [](eng::Color4B c) { return near(c, kBlue); };
    // Centred on (100, 100), the frame spans 84 to 116 both ways: 32 * 32 = 1024 blue pixels. The
    // check for red that follows covers the whole screen, so nothing of the left half may leak in.
    EXPECT_EQ(countPixels(image, 84, row(116), 116, row(84), blue), 32 * 32)
        << "only the right half is shown";
    EXPECT_EQ(countPixels(image, 0, 0, 640, 1136, [](eng::Color4B c) { return near(c, kRed); }), 0);
}

TEST_F(SpriteFrameCacheTest, LoadingASheetTwiceIsHarmlessAndClearingForgetsIt) {
    write("sheets/pair.plist", _good);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/pair.plist"));
    // A repeated load reports success, not failure.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/pair.plist"));
    // Clearing must drop the record of loaded sheets along with the frames; otherwise the sheet
    // would count as loaded while its names are gone.
    cache()->removeAllSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameByName("left.png"), nullptr);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheets/pair.plist"));
}

TEST_F(SpriteFrameCacheTest, ABadSheetLogsOneLineAndAddsNothing) {
    struct Case {
        const char* name;
        std::string text; // empty: no file at all
    };
    const std::string good = _good;
    // The cases go from unreadable text, through a wrong structure, to wrong values. Several put a
    // good left.png beside a bad right.png, so a loader that added frames as it read them would be
    // caught. The frame beyond the texture ends at 40 + 32 = 72, past the width of 64; the last
    // case names the sheet itself as its picture.
    const Case cases[] = {
        {"missing", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not xml", "\x01\x02 binary junk \xff\xfe"},
        {"not a dictionary", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
        {"no texture", "<plist version=\"1.0\"><dict><key>frames</key><dict/></dict></plist>"},
        {"frames not a dictionary",
         "<plist version=\"1.0\"><dict><key>texture</key><string>pair.png</string><key>frames</key>"
         "<array/></dict></plist>"},
        {"a field missing",
         sheet("pair.png", frameEntry("left.png", rectFields(0, 0, 32, 32)) +
                               frameEntry("right.png", "<key>x</key><integer>32</integer>"))},
        {"a field not a number",
         sheet("pair.png",
               frameEntry("left.png", rectFields(0, 0, 32, 32)) +
                   frameEntry("right.png",
                              "<key>x</key><string>a</string><key>y</key><integer>0</integer>"
                              "<key>w</key><integer>1</integer><key>h</key><integer>1</integer>"))},
        {"a negative position", sheet("pair.png", frameEntry("left.png", rectFields(-1, 0, 32, 32)))},
        {"an empty frame", sheet("pair.png", frameEntry("left.png", rectFields(0, 0, 0, 32)))},
        {"a frame beyond the texture",
         sheet("pair.png", frameEntry("left.png", rectFields(0, 0, 32, 32)) +
                               frameEntry("right.png", rectFields(40, 0, 32, 32)))},
        {"texture missing", sheet("gone.png", frameEntry("left.png", rectFields(0, 0, 32, 32)))},
        {"texture not a picture", sheet("pair.plist", frameEntry("left.png", rectFields(0, 0, 32, 32)))},
    };
    for (const Case& c : cases) {
        // Removing the previous case's sheet gives the "missing" case no file at all.
        std::filesystem::remove(_folder + "sheets/pair.plist");
        if (!c.text.empty()) write("sheets/pair.plist", c.text);
        // Cleared for each case, so the count below is that of one load.
        _log.clear();
        EXPECT_FALSE(cache()->addSpriteFramesWithFile("sheets/pair.plist")) << c.name;
        EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheets/pair.plist")) << c.name;
        // The whole sheet is refused, even when this frame was described correctly.
        EXPECT_EQ(cache()->getSpriteFrameByName("left.png"), nullptr) << c.name;
        EXPECT_EQ(_log.size(), 1u) << c.name << (_log.empty() ? "" : ": " + _log[0]);
    }
}

TEST_F(SpriteFrameCacheTest, AddedFramesReplaceFramesOfTheSameName) {
    // A sprite made from a file brings a frame of the full 64 x 32 picture, a handy first holder
    // of the name.
    eng::Sprite* a = eng::Sprite::create("sheets/pair.png");
    eng::SpriteFrame* whole = a->getSpriteFrame();
    cache()->addSpriteFrame(whole, "x");
    EXPECT_EQ(cache()->getSpriteFrameByName("x"), whole);
    eng::SpriteFrame* part = eng::SpriteFrame::create(whole->getTexture(), eng::Rect(0, 0, 8, 8));
    cache()->addSpriteFrame(part, "x");
    // Pointers are compared, so the name must lead to the very frame added last, not to the first
    // one or to a copy.
    EXPECT_EQ(cache()->getSpriteFrameByName("x"), part);
    cache()->removeSpriteFrameByName("x");
    EXPECT_EQ(cache()->getSpriteFrameByName("x"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AnimationsKeepTheirFramesAndTheCacheKeepsAnimations) {
    write("sheets/pair.plist", _good);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/pair.plist"));
    eng::SpriteFrame* left = cache()->getSpriteFrameByName("left.png");
    eng::SpriteFrame* right = cache()->getSpriteFrameByName("right.png");
    // The null is dropped and the others keep their order, leaving left, right, left. The duration
    // is that of one pass, 3 * 0.2 = 0.6 s; the three loops do not multiply it.
    eng::Animation* walk = eng::Animation::create({left, nullptr, right, left}, 0.2f, 3);
    ASSERT_EQ(walk->getFrames().size(), 3u) << "null frames are skipped";
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.6f);
    EXPECT_EQ(walk->getLoops(), 3u);
    EXPECT_FALSE(walk->getRestoreOriginalFrame());

    eng::AnimationCache* animations = eng::AnimationCache::getInstance();
    animations->addAnimation(walk, "walk");
    // The frames lose their place in the frame cache before the pool drains, so from then on they
    // live only if the animation holds on to them.
    cache()->removeAllSpriteFrames();
    _engine.step(); // drains the pool: only the cache holds the animation, only it the frames
    eng::Animation* kept = animations->getAnimation("walk");
    ASSERT_EQ(kept, walk);
    // Index 1 is right.png because the null before it was skipped; reading its rectangle also
    // shows that the frame is still alive.
    EXPECT_EQ(kept->getFrames().at(1)->getRect(), eng::Rect(32, 0, 32, 32));
    EXPECT_EQ(animations->getAnimation("run"), nullptr);
    // The animation cache is shared between tests too, and TearDown empties only the frame cache.
    animations->removeAllAnimations();
    EXPECT_EQ(animations->getAnimation("walk"), nullptr);
}

} // namespace
