// Sheets into the sprite-frame cache (good, and every way a sheet can be bad),
// sprites made from sheet frames, animations and the animation cache.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/render/animation_cache.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "tests/engine/drawing_fixture.h"

namespace {
using namespace drawing_test;
using eng::SpriteFrameCache;

// Builds sprite sheets as text, writes them to the test folder beside their pictures, and loads
// them through the sprite-frame cache. Tests then look frames up by name, draw them and count
// pixels, or check that a refused sheet left no frames and one line in the log. The sprite-frame,
// animation and texture caches are reached through shared instances, so what a test puts in stays
// until it is removed. Later tests cover how animations keep frames alive, loading several sheets
// in one call, and how the texture cache follows the search paths.
std::string frameEntry(const std::string& name, const std::string& fields) {
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}
// The numbers go in unchecked, which lets tests write a negative position or a width of 0.
std::string rectFields(int x, int y, int w, int h) {
    return "<key>x</key><integer>" + std::to_string(x) + "</integer><key>y</key><integer>" +
           std::to_string(y) + "</integer><key>w</key><integer>" + std::to_string(w) +
           "</integer><key>h</key><integer>" + std::to_string(h) + "</integer>";
}
// The texture name is relative to the sheet: "pair.png" inside sheets/pair.plist means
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
        // Four bytes per pixel, red first: pixel (32, 0) starts at byte 128. Clearing byte 0 and
        // filling byte 2 turns red into blue and leaves the alpha as it was.
        for (int y = 0; y < 32; ++y) {
            for (int x = 32; x < 64; ++x) {
                image.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4] = 0;
                image.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4 + 2] = 255;
            }
        }
        std::filesystem::create_directories(_folder + "sheets");
        writePng("sheets/pair.png", image);
        _good = sheet("pair.png", frameEntry("left.png", rectFields(0, 0, 32, 32)) +
                                      frameEntry("right.png", rectFields(32, 0, 32, 32)));
    }
    void TearDown() override {
        // The cache outlives the test, so frames left here would be found by the next one.
        cache()->removeAllSpriteFrames();
        DrawingTest::TearDown();
    }
    // Binary mode keeps the bytes as given, which matters because pictures are written through
    // here too. The stream is a temporary, so the file is closed and complete when the call
    // returns.
    void write(const std::string& name, const std::string& text) const {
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
    // Both frames must share one texture; a copy per frame would cost memory and break batches.
    EXPECT_EQ(right->getTexture(), cache()->getSpriteFrameByName("left.png")->getTexture());
    EXPECT_TRUE(_log.empty());

    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("right.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(32, 32));
    sprite->setPosition(eng::Vec2(100, 100));
    _scene->addChild(sprite);
    const eng::Image image = _engine.capture();
    const auto blue = [](eng::Color4B c) { return near(c, kBlue); };
    // The 32x32 frame centred on (100, 100) spans 84 to 116 both ways. Rows run downwards, so
    // row(116) is the upper bound and row(84) the lower one.
    EXPECT_EQ(countPixels(image, 84, row(116), 116, row(84), blue), 32 * 32)
        << "only the right half is shown";
    EXPECT_EQ(countPixels(image, 0, 0, 640, 1136, [](eng::Color4B c) { return near(c, kRed); }), 0);
}

TEST_F(SpriteFrameCacheTest, LoadingASheetTwiceIsHarmlessAndClearingForgetsIt) {
    write("sheets/pair.plist", _good);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/pair.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/pair.plist"));
    cache()->removeAllSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameByName("left.png"), nullptr);
    // Clearing has to drop the record of the sheet along with its frames; otherwise it would still
    // count as loaded with none of its names to be found.
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheets/pair.plist"));
}

TEST_F(SpriteFrameCacheTest, ABadSheetLogsOneLineAndAddsNothing) {
    struct Case {
        const char* name;
        std::string text; // empty: no file at all
    };
    const std::string good = _good;
    // Several cases put a sound left.png next to a faulty right.png, to show that a sheet is taken
    // whole or not at all. The frame beyond the texture ends at 40 + 32 = 72 in a picture 64 wide.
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
        // Removes the previous case's sheet, so that a case with empty text really finds no file.
        std::filesystem::remove(_folder + "sheets/pair.plist");
        if (!c.text.empty()) write("sheets/pair.plist", c.text);
        // Emptied for each case, so that the count below belongs to this sheet alone.
        _log.clear();
        EXPECT_FALSE(cache()->addSpriteFramesWithFile("sheets/pair.plist")) << c.name;
        EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheets/pair.plist")) << c.name;
        EXPECT_EQ(cache()->getSpriteFrameByName("left.png"), nullptr) << c.name;
        EXPECT_EQ(_log.size(), 1u) << c.name << (_log.empty() ? "" : ": " + _log[0]);
    }
}

TEST_F(SpriteFrameCacheTest, AddedFramesReplaceFramesOfTheSameName) {
    eng::Sprite* a = eng::Sprite::create("sheets/pair.png");
    eng::SpriteFrame* whole = a->getSpriteFrame();
    cache()->addSpriteFrame(whole, "x");
    EXPECT_EQ(cache()->getSpriteFrameByName("x"), whole);
    eng::SpriteFrame* part = eng::SpriteFrame::create(whole->getTexture(), eng::Rect(0, 0, 8, 8));
    cache()->addSpriteFrame(part, "x");
    // A name stands for one frame, and the one added last wins.
    EXPECT_EQ(cache()->getSpriteFrameByName("x"), part);
    cache()->removeSpriteFrameByName("x");
    EXPECT_EQ(cache()->getSpriteFrameByName("x"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AnimationsKeepTheirFramesAndTheCacheKeepsAnimations) {
    write("sheets/pair.plist", _good);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/pair.plist"));
    eng::SpriteFrame* left = cache()->getSpriteFrameByName("left.png");
    eng::SpriteFrame* right = cache()->getSpriteFrameByName("right.png");
    // Three frames of 0.2 s remain, so the duration is 0.6 s; the 3 loops are not multiplied into
    // it.
    eng::Animation* walk = eng::Animation::create({left, nullptr, right, left}, 0.2f, 3);
    ASSERT_EQ(walk->getFrames().size(), 3u) << "null frames are skipped";
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.6f);
    EXPECT_EQ(walk->getLoops(), 3u);
    EXPECT_FALSE(walk->getRestoreOriginalFrame());

    eng::AnimationCache* animations = eng::AnimationCache::getInstance();
    animations->addAnimation(walk, "walk");
    // Takes away the cache's hold on the frames before the pool is drained, leaving the animation
    // as what keeps them alive.
    cache()->removeAllSpriteFrames();
    _engine.step(); // drains the pool: only the cache holds the animation, only it the frames
    eng::Animation* kept = animations->getAnimation("walk");
    ASSERT_EQ(kept, walk);
    // The right frame was third in the list and is now at index 1, because the null before it was
    // dropped.
    EXPECT_EQ(kept->getFrames().at(1)->getRect(), eng::Rect(32, 0, 32, 32));
    EXPECT_EQ(animations->getAnimation("run"), nullptr);
    // TearDown empties the sprite-frame cache but not this one, so the test clears it itself.
    animations->removeAllAnimations();
    EXPECT_EQ(animations->getAnimation("walk"), nullptr);
}

// The splash loads its sheets in one call, their pictures decoded side by side: each
// sheet must come out as it would alone, in its own colours, and a sheet whose
// picture is damaged must cost only itself.
TEST_F(SpriteFrameCacheTest, SheetsLoadedTogetherEachShowTheirOwnPicture) {
    const eng::Color4B colours[] = {kRed, kGreen, kBlue};
    std::vector<std::string> plists;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "sheets/solid" + std::to_string(i);
        // The pictures are 40, 48 and 56 pixels wide, so a mixed-up texture shows in its size as
        // well as its colour.
        writePng(name + ".png", solidImage(40 + 8 * i, 24, colours[i]));
        write(name + ".plist",
              sheet("solid" + std::to_string(i) + ".png",
                    frameEntry("solid" + std::to_string(i) + ".png", rectFields(0, 0, 16, 16))));
        plists.push_back(name + ".plist");
    }
    write("sheets/damaged.png", "\x89PNG\r\n\x1a\n not a picture after all");
    write("sheets/damaged.plist", sheet("damaged.png", frameEntry("damaged.png", rectFields(0, 0, 1, 1))));
    // Second in the list, with good sheets on both sides, so a failure must neither stop the later
    // sheets nor shift pictures between them.
    plists.insert(plists.begin() + 1, "sheets/damaged.plist");

    EXPECT_EQ(cache()->addSpriteFramesWithFiles(plists), 3);
    ASSERT_EQ(_log.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(_log[0].rfind("IMAGE: cannot decode ", 0), 0u) << _log[0];
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheets/damaged.plist"));
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("solid" + std::to_string(i) + ".png");
        ASSERT_NE(sprite, nullptr) << i;
        EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 40 + 8 * i);
        sprite->setPosition(eng::Vec2(100.0f + 100.0f * static_cast<float>(i), 100));
        _scene->addChild(sprite);
    }
    const eng::Image image = _engine.capture();
    for (int i = 0; i < 3; ++i) {
        // Each 16x16 frame is centred on its sprite, so it covers 8 pixels either side of x and
        // heights 92 to 108.
        const int x = 100 + 100 * i;
        EXPECT_EQ(countPixels(image, x - 8, row(108), x + 8, row(92),
                              [&](eng::Color4B c) { return near(c, colours[i]); }),
                  16 * 16)
            << "sheet " << i;
    }
}

// A PNG of a few bytes declaring 100000 x 100000 pixels once made the game ask for 40 GB.
TEST_F(SpriteFrameCacheTest, APictureLargerThanAnyTextureIsRefusedBeforeDecoding) {
    const unsigned char huge[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                  0x49, 0x48, 0x44, 0x52, 0x00, 0x01, 0x86, 0xa0, 0x00, 0x01, 0x86, 0xa0,
                                  0x08, 0x06, 0x00, 0x00, 0x00, 0xa8, 0x52, 0x0b, 0xc8, 0x00, 0x00, 0x00,
                                  0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0xa0, 0x0c, 0x00,
                                  0x00, 0x00, 0x40, 0x00, 0x01, 0xb7, 0x34, 0x7c, 0xef, 0x00, 0x00, 0x00,
                                  0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the data contains zero bytes, which would end a
    // plain C string early.
    write("sheets/huge.png", std::string(reinterpret_cast<const char*>(huge), sizeof huge));
    write("sheets/huge.plist", sheet("huge.png", frameEntry("huge.png", rectFields(0, 0, 16, 16))));

    EXPECT_EQ(eng::Sprite::create("sheets/huge.png"), nullptr);
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_EQ(_log[0].rfind("IMAGE: cannot decode ", 0), 0u) << _log[0];
    // The message must give the declared size, which shows that the picture was refused for its
    // dimensions and not as damaged data.
    EXPECT_NE(_log[0].find("100000x100000"), std::string::npos) << _log[0];

    // The sheet must log a line of its own, so the sprite's line is cleared first.
    _log.clear();
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("sheets/huge.plist"));
    EXPECT_EQ(_log.size(), 1u);
    // The decoder is also called directly, to show that the refusal does not depend on the caches
    // above it.
    EXPECT_TRUE(eng::decodeImage({huge, huge + sizeof huge}, "huge").empty());
}

// The cache remembers which texture a name gave, to spare the disk on every sprite;
// what it remembers must follow the search paths and the textures it lets go.
TEST_F(SpriteFrameCacheTest, ANameGivesThePictureOfTheSearchPathsInForce) {
    std::filesystem::create_directories(_folder + "phone");
    std::filesystem::create_directories(_folder + "tablet");
    // The same file name in two folders, 8 and 20 pixels wide, so the width tells which one was
    // loaded.
    writePng("phone/face.png", solidImage(8, 8, kRed));
    writePng("tablet/face.png", solidImage(20, 20, kBlue));
    eng::TextureCache* textures = eng::Director::getInstance()->getTextureCache();

    eng::Files::getInstance()->setSearchPaths({"phone"});
    eng::Texture* phone = textures->addImage("face.png");
    ASSERT_NE(phone, nullptr);
    // While the paths stay the same, asking again must give the same texture object.
    EXPECT_EQ(textures->addImage("face.png"), phone);
    // From here a remembered "face.png" would be the wrong picture, so the new paths must win over
    // what the cache recalls.
    eng::Files::getInstance()->setSearchPaths({"tablet"});
    eng::Texture* tablet = textures->addImage("face.png");
    ASSERT_NE(tablet, nullptr);
    EXPECT_EQ(tablet->getPixelsWide(), 20);

    _engine.step(1); // nothing but the cache holds the textures now
    // The cache may free both textures here, so the pointers phone and tablet must not be used
    // after this.
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->getTextureForKey("face.png"), nullptr);
    // The name has to be looked up and loaded afresh; a remembered pointer would lead to a texture
    // that has been let go.
    eng::Texture* again = textures->addImage("face.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsWide(), 20);
    EXPECT_TRUE(_log.empty());
}

} // namespace
