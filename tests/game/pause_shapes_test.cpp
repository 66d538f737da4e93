// The pause panel and the menu's resume button at a short phone, the common phone, a
// tall phone and a tablet: each control on screen and clear of its neighbours. The
// screens are saved to the build folder's screenshots for review.

#include <string>
#include <vector>

#include "game/pause_layer.h"
#include "game/saved_run.h"
#include "screens/menu_scene.h"
#include "tests/game/game_fixture.h"
#include "tests/support/screen_shapes.h"

namespace game_tests {
namespace {

// Checks the layout of the pause panel and of the menu with a resumable run, once for each shape
// in the shared list. Each test brings its screen up, saves a screenshot and hands a list of node
// names to expectApart, which finds them in the tree and compares their boxes.
class PauseShapes : public GameSceneTest, public ::testing::WithParamInterface<eng::Size> {
protected:
    PauseShapes() : GameSceneTest(GetParam()) {}

    std::string shot(const std::string& screen) const {
        return screen + "_" + testing_support::shapeName(GetParam());
    }
    // The first node named `name` anywhere under `root`.
    static eng::Node* find(eng::Node* root, const std::string& name) {
        // The search goes depth first and includes the root itself. It returns null when the name
        // is nowhere below.
        if (root->getName() == name) return root;
        for (eng::Node* child : root->getChildren()) {
            if (eng::Node* found = find(child, name)) return found;
        }
        return nullptr;
    }
    void expectApart(eng::Node* root, const std::vector<std::string>& names) {
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        const eng::Rect screen{0, 0, visible.width, visible.height};
        std::vector<eng::Rect> boxes;
        for (const std::string& name : names) {
            eng::Node* node = find(root, name);
            // A fatal check leaves only this helper, not the calling test, and needs a void
            // function. Stopping here also keeps boxes and names in step for the message below.
            ASSERT_NE(node, nullptr) << name;
            const eng::Rect box = worldBox(node);
            EXPECT_TRUE(screen.containsPoint({box.getMinX(), box.getMinY()}) &&
                        screen.containsPoint({box.getMaxX(), box.getMaxY()}))
                << name << " leaves the screen";
            // Compares with the earlier boxes only, so each pair is tested once.
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                EXPECT_FALSE(box.intersectsRect(boxes[k])) << name << " overlaps " << names[k];
            }
            boxes.push_back(box);
        }
    }
};

TEST_P(PauseShapes, ThePanelsButtonsAndCaptionsStandApartOnScreen) {
    startRun();
    world.engine().advance(1.0f);
    game->pauseRun();
    // One frame lets the panel appear before the picture is taken and the boxes are measured.
    world.engine().step(1);
    world.saveScreenshot(shot("paused"));
    expectApart(game->getPauseLayer(), {"textPaused", "btnHome", "btnResume", "btnRestart", "textHome",
                                        "textResume", "textRestart"});
}

TEST_P(PauseShapes, TheResumeButtonSitsBetweenTheCoinsAndTheSound) {
    // The run has to be stored before the menu is created, as that is what makes the menu show its
    // resume button. A default run is enough for the layout.
    ASSERT_TRUE(com::zelbo::glyphfury::SavedRun{}.store());
    world.show(com::zelbo::glyphfury::MenuScene::createScene());
    auto* menu = world.layer<com::zelbo::glyphfury::MenuScene>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(find(menu, "btnResume"), nullptr);
    EXPECT_TRUE(find(menu, "btnResume")->isVisible());
    world.saveScreenshot(shot("menu_resume"));
    expectApart(menu, {"spMoney", "btnResume", "btnVolumeOn", "btnPlay"});
}

INSTANTIATE_TEST_SUITE_P(Shapes, PauseShapes, ::testing::ValuesIn(testing_support::everyShape),
                         testing_support::shapeTestName);

} // namespace
} // namespace game_tests
