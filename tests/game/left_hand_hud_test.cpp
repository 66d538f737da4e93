// The left-handed HUD in the lesson, at a short phone, the common phone, a tall phone and a
// tablet: the pause button, the item buttons, the energy panel, the coins, the score and the
// lesson's title each on screen and clear of one another.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/image_menu_item.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_indicator.h"
#include "engine/ui/button.h"
#include "state/player_settings.h"
#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

using com::zelbo::glyphfury::PlayerSettings;

// Lays out the lesson with the left-handed setting on, once for each view size in the list, and
// checks the boxes of the controls against the screen and against each other. The setting and the
// item counts are stored before the run starts, so that the scene is built with them. A screenshot
// named after the size is saved at the end.
class LeftHandHud : public GameSceneTest, public ::testing::WithParamInterface<eng::Size> {
protected:
    LeftHandHud() : GameSceneTest(GetParam()) {}
};

TEST_P(LeftHandHud, TheMirroredControlsAndTheLessonStandApart) {
    PlayerSettings::setLeftHanded(true);
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // With stock in hand the four item buttons are on show, so they take part in the overlap
    // check.
    for (const char* key : {"slowCount", "fireCount", "iceCount", "stormCount"})
        store->setIntegerForKey(key, 2);
    // The false argument starts the run with its lesson, whose overlay holds the title.
    startRun(false);
    world.engine().step(1);
    eng::Node* overlay = game->getChildByName("tagTutorial");
    ASSERT_NE(overlay, nullptr);
    eng::Node* title = nullptr;
    for (eng::Node* child : overlay->getChildren()) {
        // The title is recognised by its type alone; if the overlay had several labels, the last
        // one would be used.
        if (dynamic_cast<eng::Label*>(child)) title = child;
    }
    const std::vector<std::pair<const char*, eng::Node*>> controls = {
        {"pause", game->getPauseButton()},    {"slow", game->getSlowButton()},
        {"fire", game->getFireButton()},      {"ice", game->getIceButton()},
        {"storm", game->getStormButton()},    {"energy button", game->getEnergyButton()},
        {"energy bar", game->getEnergyBar()}, {"coins", game->getLabelCoin()},
        {"score", game->getLabelScore()},     {"title", title},
    };
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const eng::Rect screen{0, 0, visible.width, visible.height};
    std::vector<eng::Rect> boxes;
    for (const auto& [name, node] : controls) {
        ASSERT_NE(node, nullptr) << name;
        const eng::Rect box = worldBox(node);
        // Two opposite corners inside the screen are enough, since both shapes are upright
        // rectangles.
        EXPECT_TRUE(screen.containsPoint({box.getMinX(), box.getMinY()}) &&
                    screen.containsPoint({box.getMaxX(), box.getMaxY()}))
            << name << " leaves the screen";
        // Each box is compared with those before it, so a pair is tested once. Index k fits both
        // lists because a missing node ends the test before its box could be skipped.
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            EXPECT_FALSE(box.intersectsRect(boxes[k])) << name << " overlaps " << controls[k].first;
        }
        boxes.push_back(box);
    }
    world.saveScreenshot("lesson_left_handed_" + std::to_string(static_cast<int>(visible.width)) + "x" +
                         std::to_string(static_cast<int>(visible.height)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, LeftHandHud,
                         ::testing::Values(eng::Size{640, 960}, eng::Size{640, 1136}, eng::Size{640, 1386},
                                           eng::Size{1536, 2048}),
                         [](const ::testing::TestParamInfo<eng::Size>& shape) {
                             // The sizes are floats; the cast gives names such as 640x960, without
                             // a decimal point, which a test name may not contain.
                             return std::to_string(static_cast<int>(shape.param.width)) + "x" +
                                    std::to_string(static_cast<int>(shape.param.height));
                         });

} // namespace
} // namespace game_tests
