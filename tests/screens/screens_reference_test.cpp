// Every screen of the game at the three screen shapes, drawn by the headless software
// device and again by SDL's OpenGL renderer in a window (Mesa, registered to run under
// xvfb-run), compared pixel by pixel. The screenshots' own check (not one flat colour)
// passed while the tablet menu's title was drawn garbled; this one does not.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/render/software_render_device.h"
#include "engine/store/settings_store.h"
#include "game/game_scene.h"
#include "screens/game_over_scene.h"
#include "screens/hero_layer.h"
#include "screens/item_layer.h"
#include "screens/menu_scene.h"
#include "screens/shop_scene.h"
#include "state/global.h"
#include "tests/support/game_world.h"
#include "tests/support/image_difference.h"
#include "tests/support/screen_shapes.h"

namespace {
using namespace com::zelbo::glyphfury;
using testing_support::Drawing;

struct Screen {
    const char* name;
    // A function rather than a ready scene, because each scene has to be created inside the world
    // that draws it, and there are two such worlds in a test.
    std::function<eng::Scene*()> create;
};

const Screen screens[] = {{"menu", [] { return MenuScene::createScene(); }},
                          {"shop", [] { return ShopScene::createScene(); }},
                          {"items", [] { return ItemLayer::createScene(); }},
                          {"heroes", [] { return HeroLayer::createScene(); }},
                          {"gameover", [] { return GameOverScene::createScene(); }},
                          {"game", [] { return GameScene::createScene(); }}};

// Draws the screens in table order in a world of its own, so that image i of one run can be
// compared with image i of the other.
std::vector<eng::Image> drawScreens(eng::Size frame, Drawing drawing) {
    testing_support::GameWorld world(frame, 42, "screens_reference", drawing);
    eng::View* view = world.engine().view();
    // A window that ended up with the software device would compare that device with itself and
    // pass, so the device's real type is checked first.
    if (!view || (drawing == Drawing::Window &&
                  dynamic_cast<eng::SoftwareRenderDevice*>(&view->getBackend().device()))) {
        // This marks the test failed but does not stop it; the empty list then fails the size
        // check in the caller.
        ADD_FAILURE() << "no accelerated renderer under this display";
        return {};
    }
    // The setting and the score are fixed before the first scene is created, the same in both
    // runs, so they cannot make the pictures differ.
    eng::SettingsStore::getInstance()->setIntegerForKey("kShowTutorial", 1);
    Global::getInstance()->score = 12;
    std::vector<eng::Image> images;
    for (const Screen& screen : screens) {
        world.show(screen.create());
        // Both runs advance by the same time, so moving parts are caught at the same moment.
        world.engine().advance(0.6f);
        images.push_back(world.engine().capture());
    }
    return images;
}

class ScreensReference : public ::testing::TestWithParam<eng::Size> {};

TEST_P(ScreensReference, EveryScreenMatchesTheAcceleratedRenderer) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    // The last argument replaces a value already in the environment. It has to come before the
    // window run creates its renderer.
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    const eng::Size frame = GetParam();
    const std::vector<eng::Image> software = drawScreens(frame, Drawing::Headless);
    const std::vector<eng::Image> reference = drawScreens(frame, Drawing::Window);
    // Both sizes are checked before the loop, which uses one index for the two lists and the
    // table.
    ASSERT_EQ(software.size(), std::size(screens));
    ASSERT_EQ(reference.size(), std::size(screens));
    const std::string folder = std::string(TEST_SCRATCH_ROOT) + "/../screenshots/reference/";
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < software.size(); ++i) {
        const std::string name = std::string(screens[i].name) + "_" + std::to_string(int(frame.width)) + "x" +
                                 std::to_string(int(frame.height));
        SCOPED_TRACE(name);
        const testing_support::ImageDifference d = testing_support::compareImages(software[i], reference[i]);
        // farApart is a share of the picture, so 0.004 prints as 0.400% and passes, while 0.01
        // itself fails.
        std::printf("%s: %.3f%% of pixels far apart\n", name.c_str(), d.farApart * 100);
        // Edges sampled differently stay well under this; a garbled picture covers far more.
        EXPECT_LT(d.farApart, 0.01) << "see " << folder << name << "_*.png";
        // The expectation above does not end the test, so the pictures of a failed screen are
        // still written and the later screens are still compared.
        if (d.farApart >= 0.01) {
            eng::saveImagePng(software[i], folder + name + "_software.png");
            eng::saveImagePng(reference[i], folder + name + "_opengl.png");
            eng::saveImagePng(d.map, folder + name + "_apart.png");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensReference,
                         ::testing::Values(eng::Size{640, 960}, eng::Size{640, 1386}, eng::Size{1536, 2048}),
                         testing_support::shapeTestName);

} // namespace
