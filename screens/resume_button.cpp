#include "screens/resume_button.h"

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/ui/button.h"
#include "game/game_scene.h"
#include "game/saved_run.h"
#include "screens/screen_helpers.h"
#include "state/language_manager.h"
#include "state/lib.h"

namespace com::zelbo::glyphfury {

void attachResumeButton(eng::Node* menuRoot) {
    auto* button = findChild<eng::Button>(menuRoot, "btnResume");
    if (!button) return;
    button->setVisible(SavedRun::load().has_value());
    const std::string caption = LanguageManager::getString("resume_run");
    setText(button, "textResume", caption);
    setText(button, "textResumePress", caption);
    attachPressedLook(
        button, button->getChildByName("textResume"), button->getChildByName("textResumePress"), [button] {
            Lib::shared()->playEffect("sounds/button.wav");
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
