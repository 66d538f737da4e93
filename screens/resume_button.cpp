/*
 * Shows the resume button when a run can be loaded, and on a click loads it again, removes it from
 * storage and slides into the game scene built from it.
 */
#include "screens/resume_button.h"

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/ui/button.h"
#include "game/game_scene.h"
#include "game/saved_run.h"
#include "screens/screen_helpers.h"

namespace com::zelbo::glyphfury {

void attachResumeButton(eng::Node* menuRoot) {
    auto* button = findChild<eng::Button>(menuRoot, "btnResume");
    if (!button) return;
    button->setVisible(SavedRun::load().has_value());
    attachClick(button, [button] {
        // Loaded afresh, since the run found when the button was wired may be gone by now. `run`
        // is held by this callback, so it is still there for createResumedScene() after clear().
        std::optional<SavedRun> run = SavedRun::load();
        if (!run) {
            button->setVisible(false);
            return;
        }
        // Taken out before it is played: the same moment is never resumed twice.
        SavedRun::clear();
        eng::Director::getInstance()->replaceScene(
            eng::TransitionScene::createSlideInFromTop(0.5f, GameScene::createResumedScene(*run)));
    });
}

} // namespace com::zelbo::glyphfury
