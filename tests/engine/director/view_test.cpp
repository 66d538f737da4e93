// The design space on screen: the fixed-width policy's design height, and the
// letterbox when the window's shape differs from the frame's.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/backend.h"
#include "engine/base/log.h"
#include "engine/director/view.h"
#include "engine/scene/sprite.h"
#include "tests/engine/drawing_fixture.h"

namespace {
using namespace drawing_test;
using testing_support::HeadlessEngine;

// A white picture covering the whole design space.
void fillDesignSpace(HeadlessEngine& engine, const std::string& folder) {
    // Taken from the view after the policy has worked on it, so the picture has the height really
    // in use and not the one asked for.
    const eng::Size design = engine.view()->getDesignResolutionSize();
    const auto w = static_cast<int>(design.width), h = static_cast<int>(design.height);
    ASSERT_TRUE(eng::saveImagePng(solidImage(w, h, kWhite), folder + "full.png"));
    // Must come before the sprite is created, as the sprite finds the picture by its bare file
    // name. The caller sets the root back.
    eng::Files::getInstance()->setResourceRoot(folder);
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* sprite = eng::Sprite::create("full.png");
    // With the anchor at the bottom-left corner and the position left at the origin, the picture
    // covers the design space from (0, 0) up.
    sprite->setAnchorPoint(eng::Vec2());
    scene->addChild(sprite);
    eng::Director::getInstance()->runWithScene(scene);
}

TEST(ViewTest, FixedWidthKeepsTheWidthAndTheHeightFollowsTheFrame) {
    struct Case {
        eng::Size frame;
        float designWidth;
        float designHeight;
    };
    const Case cases[] = {
        {{720, 1280}, 640, 1138}, // 1280 / 1.125 = 1137.8, rounded up
        {{1536, 2048}, 1536, 2048},
        {{640, 1136}, 640, 1136},
        {{1080, 1920}, 640, 1138},
    };
    for (const Case& c : cases) {
        // The height of 1136 is a request that fixed width overrides: a 1080 x 1920 frame has
        // scale 1.6875, and 1920 / 1.6875 = 1137.8 becomes 1138.
        HeadlessEngine engine(c.frame, {c.designWidth, 1136}, eng::ResolutionPolicy::FixedWidth);
        const eng::Size design = engine.view()->getDesignResolutionSize();
        EXPECT_EQ(design, eng::Size(c.designWidth, c.designHeight)) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(engine.view()->getVisibleSize(), design);
        EXPECT_EQ(engine.view()->getVisibleOrigin(), eng::Vec2());

        fillDesignSpace(engine, HeadlessEngine::scratchFolder("view_fixed_width"));
        const eng::Image image = engine.capture();
        ASSERT_EQ(image.width, static_cast<int>(c.frame.width));
        // Rounding the height up is what keeps the last pixel row covered: 1138 * 1.125 = 1280.25,
        // while 1137 would reach just 1279.1 of 1280. The tolerance of 40 allows for blending at
        // the edges.
        const int black = countPixels(image, 0, 0, image.width, image.height,
                                      [](eng::Color4B p) { return !near(p, kWhite, 40); });
        EXPECT_EQ(black, 0) << "the design space covers the window";
        // The resource root belongs to a shared object that outlives this engine, so it is put
        // back for the tests that follow.
        eng::Files::getInstance()->setResourceRoot("");
    }
}

TEST(ViewTest, ALandscapeWindowShowsThePortraitDesignBetweenBars) {
    HeadlessEngine engine({1136, 640});
    // The window stays 1136 x 640; what changes is the device frame the view pretends to have. The
    // design size comes second because its height is worked out from the frame.
    engine.view()->setFrameSize({640, 1136});
    engine.view()->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FixedWidth);
    fillDesignSpace(engine, HeadlessEngine::scratchFolder("view_letterbox"));

    // 640 x 1136 scaled by 640 / 1136 is 360.6 pixels wide, centred: bars of 387.7 on each side.
    const eng::Image image = engine.capture();
    ASSERT_EQ(image.width, 1136);
    const auto white = [](eng::Color4B p) { return near(p, kWhite, 40); };
    const auto black = [](eng::Color4B p) { return near(p, kBlack, 0); };
    // The white area runs from about 387.7 to 748.3. The boxes end at 386, span 389 to 747 and
    // start at 750, which leaves out the edge columns where white and black may mix.
    EXPECT_EQ(countPixels(image, 0, 0, 386, 640, black), 386 * 640);
    EXPECT_EQ(countPixels(image, 750, 0, 1136, 640, black), 386 * 640);
    EXPECT_EQ(countPixels(image, 389, 0, 747, 640, white), 358 * 640);

    eng::Vec2 world;
    EXPECT_FALSE(engine.view()->windowToWorld(100, 320, world)) << "a touch in a bar is dropped";
    // The middle of the window is the middle of the design, (320, 568), whatever the scale.
    ASSERT_TRUE(engine.view()->windowToWorld(568, 320, world));
    EXPECT_NEAR(world.x, 320, 1);
    EXPECT_NEAR(world.y, 568, 1);
    eng::Files::getInstance()->setResourceRoot("");
}

} // namespace

namespace {
// A view opens only through the opener the program handed in, which gets the
// default configuration with the view's title.
TEST(ViewOpening, GoesThroughTheHandedInOpenerOnly) {
    std::vector<std::string> log;
    eng::Log::setSink([&log](const std::string& line) { log.push_back(line); });
    eng::BackendConfig config;
    config.headless = true;
    config.width = 320;
    config.height = 480;
    eng::View::setDefaultConfig(config);

    // Without an opener the view must fail with a null result and one log line, and not fall back
    // on a backend of its own.
    eng::View::setBackendOpener(nullptr);
    EXPECT_EQ(eng::View::create("My Game"), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "VIEW: no backend to open \"My Game\" with");

    std::vector<eng::BackendConfig> asked;
    // Records the configuration it is asked for and then really opens it, so the view below is a
    // working one.
    eng::View::setBackendOpener([&asked](const eng::BackendConfig& wanted) {
        asked.push_back(wanted);
        return eng::openBackend(wanted);
    });
    eng::View* view = eng::View::create("My Game");
    // Put back before the assertions below, which can leave the test early. The sink and the
    // opener refer to vectors local to this test and must not be called after it.
    eng::Log::setSink(nullptr);
    eng::View::setBackendOpener(eng::openBackend);
    eng::View::setDefaultConfig(eng::BackendConfig());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "My Game");
    EXPECT_TRUE(asked[0].headless);
    EXPECT_EQ(view->getFrameSize(), eng::Size(320, 480));
    EXPECT_EQ(log.size(), 1u);
    // No engine frame runs here to drain the pool, so the test releases the view itself.
    eng::AutoreleasePool::instance().drain();
}
} // namespace
