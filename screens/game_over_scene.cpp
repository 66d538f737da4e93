/*
 * Shows the result of a finished run and leads on from it. While the screen is built, the score is
 * compared with the best one, the higher is kept in Global and saved, and the labels are filled. A
 * timer then makes the ad and leaderboard calls once, and the buttons replace the scene or share a
 * screenshot with a text. The score is read from Global again for the leaderboard and for sharing,
 * so it must stay unchanged while this screen is up.
 */
#include "screens/game_over_scene.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/files/files.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/game_scene.h"
#include "platform/app_config.h"
#include "platform/app_manager.h"
#include "screens/menu_scene.h"
#include "screens/screen_helpers.h"
#include "state/global.h"
#include "state/language_manager.h"
#include "state/lib.h"
#include "state/player_settings.h"

namespace com::zelbo::glyphfury {

eng::Scene* GameOverScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (GameOverScene* layer = GameOverScene::create()) scene->addChild(layer);
    return scene;
}

GameOverScene* GameOverScene::create() { return eng::createAutoreleased<GameOverScene>(); }

bool GameOverScene::init() {
    if (!Layer::init()) return false;
    addScreenBackground(this);

    rootNode = eng::LayoutLoader::load("GameOverScene.csb");
    if (rootNode) {
        // The size is set before doLayout so that the nodes are arranged for the visible area.
        rootNode->setContentSize(eng::Director::getInstance()->getVisibleSize());
        eng::LayoutLoader::doLayout(rootNode);
        addChild(rootNode);
    }

    attachClick(findChild<eng::Button>(rootNode, "btnHome"), [this] { goToMenu(); });
    attachClick(findChild<eng::Button>(rootNode, "btnPlay"), [this] { playGame(); });
    attachClick(findChild<eng::Button>(rootNode, "btnShare"), [this] { shareGame(); });

    Global* global = Global::getInstance();
    int best = global->bestScore;
    const int score = global->score;
    setText(rootNode, "lbScore", ::to_string(score));
    // With a score of 120 and a best of 100 both labels show 120; an equal score changes nothing.
    if (score > best) {
        best = score;
        global->bestScore = score;
    }
    setText(rootNode, "lbBest", ::to_string(best));
    // Must follow the update of bestScore, or the new record would miss this save.
    global->saveValues();

    setText(rootNode, "textScore", LanguageManager::getString("score"));
    setText(rootNode, "textBest", LanguageManager::getString("best"));
    setText(rootNode, "textGameOver", LanguageManager::getString("gameover"));
    // The speed line is filled and made visible only for a run at other than normal speed, for
    // example "80 %".
    if (PlayerSettings::speedPercent() != 100) {
        setText(rootNode, "textSpeed",
                LanguageManager::getString("game_speed") + " " + ::to_string(PlayerSettings::speedPercent()) +
                    " %");
        if (eng::Node* speed = findChild<eng::Node>(rootNode, "textSpeed")) speed->setVisible(true);
    }

    scheduleOnce([this](float) { afterShown(); }, 0.5f, "next");
    return true;
}

void GameOverScene::afterShown() {
    AppManager::hideAd();
    AppManager::showLargeAdmob();
    // A static count, so it carries on from one game-over screen to the next.
    AppManager::gameOverCount += 1;
    AppManager::loadLargeAdmob();
    AppManager::sendScore(Global::getInstance()->score, "");
}

void GameOverScene::playGame() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionScene::createSlideInFromTop(0.5f, GameScene::createScene()));
}

void GameOverScene::goToMenu() {
    eng::Director::getInstance()->replaceScene(eng::TransitionScene::createFade(0.5f, MenuScene::createScene()));
}

void GameOverScene::shareGame() {
    LanguageManager* texts = LanguageManager::getInstance();
    // The score stands between two localised pieces and the store link comes last, all separated
    // by single spaces.
    const std::string text =
        texts->getStringForKey("highscore share1") + " " + ::to_string(Global::getInstance()->score) + " " +
        texts->getStringForKey("highscore share2") + " " + platform::AppConfig::current().gameOverStoreLink;
    eng::log("file path %s", "image.png");
    AppManager::screenShot("image.png");
    // The name must match the one given to screenShot, since the path is put together here and not
    // returned by that call.
    const std::string path = eng::Files::getInstance()->getWritablePath() + "image.png";
    AppManager::share(text, path);
}

void GameOverScene::capture() {
    eng::RefPtr<GameOverScene> keep(this); // the capture completes on the next drawn frame
    eng::Director::getInstance()->captureScreen(
        "image.png", [keep](bool succeeded, const std::string& path) { keep->afterCaptured(succeeded, path); });
}

// A successful capture needs no further step here, so the path is left unnamed.
void GameOverScene::afterCaptured(bool succeeded, const std::string&) {
    if (!succeeded) eng::log("Capture screen failed.");
}

} // namespace com::zelbo::glyphfury
