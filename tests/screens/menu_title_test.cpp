// Regression: on the tablet the menu's title (a 1212x588 picture that its timeline turns
// and scales) was drawn garbled by SDL's software renderer, which then read past it and
// crashed. Through two turns of the timeline, every pixel centre on the title must show
// the texel it maps back to, looked up in the picture unturned.

#include <cmath>

#include "engine/files/files.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "screens/menu_scene.h"
#include "tests/screens/screen_fixture.h"

namespace screen_tests {
namespace {

using com::zelbo::glyphfury::MenuScene;

class TabletMenuTitle : public ScreenTest {
protected:
    TabletMenuTitle() : ScreenTest({1536, 2048}) {}
};

bool near(eng::Color4B a, eng::Color4B b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

TEST_F(TabletMenuTitle, ShowsItsPictureAsItTurns) {
    world.show(MenuScene::createScene());
    auto* title = dynamic_cast<eng::Sprite*>(find(world.layer<MenuScene>()->getRootNode(), "title"));
    ASSERT_NE(title, nullptr);
    const eng::Image picture =
        eng::loadImageFile(eng::Files::getInstance()->fullPathForFilename("title.png"));
    ASSERT_EQ(picture.width, 1212);
    ASSERT_EQ(picture.height, 588);
    ASSERT_EQ(title->getContentSize().width, 1212);

    const eng::Vec2 origin = eng::Director::getInstance()->getVisibleOrigin();
    const float designHeight = eng::Director::getInstance()->getVisibleSize().height;
    for (int frame = 0; frame < 240; frame += 20) {
        SCOPED_TRACE(frame);
        world.engine().step(20);
        const eng::Image screen = world.engine().capture();
        ASSERT_EQ(screen.width, 1536);
        const float scale = static_cast<float>(screen.height) / designHeight;
        int checked = 0, wrong = 0;
        for (int y = 0; y < screen.height; y += 7) {
            for (int x = 0; x < screen.width; x += 7) {
                const eng::Vec2 world_point(origin.x + (x + 0.5f) / scale,
                                            origin.y + (screen.height - y - 0.5f) / scale);
                const eng::Vec2 local = title->convertToNodeSpace(world_point);
                const int tx = static_cast<int>(std::floor(local.x));
                const int ty = static_cast<int>(std::floor(picture.height - local.y));
                if (tx < 2 || ty < 2 || tx >= picture.width - 2 || ty >= picture.height - 2) continue;
                // Only where the picture is opaque and even, so that sampling cannot matter.
                const eng::Color4B texel = picture.pixel(tx, ty);
                bool even = true;
                for (int n = -2; n <= 2 && even; ++n)
                    even = picture.pixel(tx + n, ty).a == 255 && picture.pixel(tx, ty + n).a == 255 &&
                           near(picture.pixel(tx + n, ty), texel) && near(picture.pixel(tx, ty + n), texel);
                if (!even) continue;
                ++checked;
                if (!near(screen.pixel(x, y), texel)) ++wrong;
            }
        }
        EXPECT_GT(checked, 1000);
        // The menu's slash flies across the title now and then.
        EXPECT_LT(wrong, checked / 50) << wrong << " of " << checked << " pixels are not the title's";
    }
}

} // namespace
} // namespace screen_tests
