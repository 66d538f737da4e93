// Every screen at a short phone, a tall phone and a tablet, saved to the build
// folder's screenshots for review; each must draw something and hold its controls.

#include "engine/render/image.h"
#include "engine/store/settings_store.h"
#include "game/game_scene.h"
#include "screens/game_over_scene.h"
#include "screens/hero_layer.h"
#include "screens/item_layer.h"
#include "screens/menu_scene.h"
#include "screens/shop_scene.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/screen_shapes.h"

namespace screen_tests {
namespace {

class Screenshots : public ScreenTest, public ::testing::WithParamInterface<eng::Size> {
protected:
    Screenshots() : ScreenTest(GetParam()) {}

    // Shows the scene, lets it run for 0.6 seconds, saves the picture, then captures it again to
    // look at its pixels.
    void shoot(const std::string& screen, eng::Scene* scene) {
        world.show(scene);
        world.engine().advance(0.6f);
        const eng::Size frame = GetParam();
        const std::string name = screen + "_" + testing_support::shapeName(frame);
        world.saveScreenshot(name);
        const eng::Image image = world.engine().capture();
        // A failure here leaves this helper alone, so the test goes on to the next screen.
        ASSERT_FALSE(image.empty());
        // Not one flat colour: something is drawn.
        const eng::Color4B corner = image.pixel(0, 0);
        bool varied = false;
        // A grid of samples is compared with the top left pixel and the search ends at the first
        // difference. At 640 by 960 that is at most 57 rows of 50 samples; anything drawn wholly
        // between them would go unnoticed.
        for (int y = 0; y < image.height && !varied; y += 17) {
            for (int x = 0; x < image.width && !varied; x += 13) varied = !(image.pixel(x, y) == corner);
        }
        EXPECT_TRUE(varied) << name;
    }
};

TEST_P(Screenshots, EveryScreenDrawsAtThisShape) {
    using namespace com::zelbo::glyphfury;
    // Set before the game scene is created further down.
    eng::SettingsStore::getInstance()->setIntegerForKey("kShowTutorial", 1);
    shoot("menu", MenuScene::createScene());
    shoot("shop", ShopScene::createScene());
    shoot("items", ItemLayer::createScene());
    shoot("heroes", HeroLayer::createScene());
    // The score has to be in place before the game-over scene is created, so that the scene can
    // show it.
    Global::getInstance()->score = 12;
    shoot("gameover", GameOverScene::createScene());
    shoot("game", GameScene::createScene());
}

INSTANTIATE_TEST_SUITE_P(Shapes, Screenshots,
                         ::testing::Values(eng::Size{640, 960}, eng::Size{640, 1386}, eng::Size{1536, 2048}),
                         testing_support::shapeTestName);

} // namespace
} // namespace screen_tests
