/*
 * Runs the splash screen on an engine without a window and moves its clock by hand, checking what
 * the director shows at chosen moments. The fixture writes tiny pictures and one-frame sheets into
 * the test's own resource folder, applies the app's launch resolutions and starts the scene. The
 * tests then follow it from the centred picture through the loading of the sheets and the slide to
 * the menu. Results are read back from the shared director, the sprite frame cache and the log.
 */
#include "screens/splash_scene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_helper.h"
#include "app/launch_tables.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/files/files.h"
#include "engine/render/image.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/menu_scene.h"
#include "tests/support/fresh_state.h"
#include "tests/support/headless_engine.h"
#include "tests/support/recording_host.h"

namespace {
using com::zelbo::glyphfury::MenuScene;
using com::zelbo::glyphfury::SplashScene;

class SplashTest : public testing::Test {
protected:
    void SetUp() override {
        addPicture("bg_flash_scene.png", 64, 64);
        for (const char* sheet : SplashScene::kSheets)
            addSheet(sheet);
        com::zelbo::AppHelper::getInstance()->setDesignResolutionSizesWithAspectRatios(
            com::zelbo::glyphfury::launchDesignSizes());
        com::zelbo::AppHelper::getInstance()->setDesignResolutionDirectories(
            com::zelbo::glyphfury::launchDirectories());
        eng::Director::getInstance()->runWithScene(SplashScene::createScene());
        engine.step();
    }

    void addPicture(const std::string& name, int width, int height) {
        eng::Image image;
        image.width = width;
        image.height = height;
        image.rgba.assign(static_cast<std::size_t>(width * height * 4), 200);
        state.addResource(name);
        // ASSERT_TRUE returns from this helper only, so a failed write is reported but SetUp
        // carries on with the next picture.
        ASSERT_TRUE(eng::saveImagePng(image, state.folder() + "resources/" + name));
    }
    // A one-frame sheet: "<stem>.png" and its frame list, frame "<stem>_frame.png".
    void addSheet(const std::string& plist) {
        // Drops the six characters of ".plist": "key.plist" gives the stem "key", hence "key.png"
        // and "key_frame.png".
        const std::string stem = plist.substr(0, plist.size() - 6);
        addPicture(stem + ".png", 4, 4);
        state.addResource(plist, "<plist version=\"1.0\"><dict><key>texture</key><string>" + stem +
                                     ".png</string><key>frames</key><dict><key>" + stem +
                                     "_frame.png</key><dict><key>x</key><integer>0</integer><key>y</key>"
                                     "<integer>0</integer><key>w</key><integer>4</integer><key>h</key>"
                                     "<integer>4</integer></dict></dict></dict></plist>");
    }

    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
    // Only direct children are searched, and null stands both for no scene and for no such layer.
    template <class T> static T* layerOf(eng::Scene* scene) {
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    static bool sheetsLoaded() {
        for (const char* sheet : SplashScene::kSheets)
            if (!eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet)) return false;
        return true;
    }

    // Members are built in this order before SetUp and destroyed in reverse, so the engine
    // outlives the state and the host.
    testing_support::HeadlessEngine engine{{640, 1136}};
    testing_support::FreshState state{"splash"};
    testing_support::RecordingHost host; // the menu's banner call goes nowhere
};

TEST_F(SplashTest, ShowsThePictureCentredInTheVisibleArea) {
    SplashScene* splash = layerOf<SplashScene>(running());
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<eng::Sprite*>(splash->getChildren()[0]);
    ASSERT_NE(picture, nullptr);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(picture->getPosition(), eng::Vec2(visible.width * 0.5f, visible.height * 0.5f));
}

TEST_F(SplashTest, LoadsTheSheetsAfterTwoAndAHalfSecondsThenSlidesToTheMenu) {
    engine.advance(2.4f);
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("key.plist"));
    engine.advance(0.2f);
    EXPECT_TRUE(sheetsLoaded());
    EXPECT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("enemy_slashed_frame.png"), nullptr);
    EXPECT_NE(layerOf<SplashScene>(running()), nullptr);

    engine.advance(0.8f);
    EXPECT_NE(layerOf<SplashScene>(running()), nullptr);
    engine.advance(0.2f);
    // During the slide the running scene is the transition itself, so the menu has to be looked up
    // in its incoming scene.
    auto* transition = dynamic_cast<eng::TransitionScene*>(running());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getKind(), eng::TransitionScene::Kind::SlideInFromTop);
    EXPECT_FLOAT_EQ(transition->getDuration(), 0.5f);
    // The menu is built only now, with every sheet already in the cache.
    EXPECT_NE(layerOf<MenuScene>(transition->getInScene()), nullptr);

    engine.advance(0.55f);
    EXPECT_NE(layerOf<MenuScene>(running()), nullptr);
}

TEST_F(SplashTest, SheetsLoadInTheirOrder) {
    // Missing sheets report themselves, one line each, in load order; the menu still follows.
    eng::Files::getInstance()->setResourceRoot(state.folder() + "nothing");
    engine.advance(2.6f);
    std::vector<std::string> reported;
    for (const std::string& line : state.log) {
        for (const char* sheet : SplashScene::kSheets) {
            // A sheet named by several lines in a row counts once, but one named again after
            // another sheet is listed twice and fails the comparison.
            if (line.find(sheet) != std::string::npos && (reported.empty() || reported.back() != sheet))
                reported.push_back(sheet);
        }
    }
    EXPECT_EQ(reported,
              std::vector<std::string>(std::begin(SplashScene::kSheets), std::end(SplashScene::kSheets)));
    engine.advance(1.6f);
    EXPECT_NE(layerOf<MenuScene>(running()), nullptr);
}

TEST_F(SplashTest, TouchesAndBackChangeNothing) {
    // Four rounds of 0.5 s and the later 2.1 s make 4.1 s, so a tap or Back that ended the game or
    // held up the slide would show.
    for (int i = 0; i < 4; ++i) {
        engine.tap({320, 568});
        engine.key(eng::KeyCode::Back);
        engine.advance(0.5f);
    }
    EXPECT_FALSE(eng::Director::getInstance()->isEnding());
    engine.advance(2.1f);
    EXPECT_FALSE(eng::Director::getInstance()->isEnding());
    EXPECT_NE(layerOf<MenuScene>(running()), nullptr);
}

} // namespace
