// The first run's lesson: one enemy at a time showing V, W and M, each waiting to
// be slashed, then a countdown into normal play. The lesson counts as given once its
// countdown starts.

#include "actors/enemy.h"
#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/sequence.h"
#include "engine/store/settings_store.h"
#include "game/game_scene.h"
#include "game/tutorial_layer.h"
#include "state/global.h"

namespace com::zelbo::glyphfury {
namespace {
const std::string kOverlayName = "tagTutorial";
constexpr float kWalkBeforeWaiting = 1.5f;
constexpr float kCountdown = 4.0f;
} // namespace

void GameScene::showTutorial() {
    Global* global = Global::getInstance();
    if (global->tutorialShown == 1) return;
    inLesson = true;
    gameState = 0;
    TutorialLayer* overlay = TutorialLayer::createScene();
    addChild(overlay, 20, kOverlayName);
    spawnTutorialEnemy("V", Enemy::Left, global->leftPoint);
    overlay->drawV();
    runAction(eng::Sequence::create({eng::Delay::create(kWalkBeforeWaiting), eng::Call::create([this] { pauseGame(); })}));
}

void GameScene::spawnTutorialEnemy(const std::string& symbol, int side, const eng::Vec2& start) {
    Enemy* enemy = Enemy::create({symbol}, side, Enemy::Plain);
    if (!enemy) return;
    enemy->setPosition(start);
    enemy->runNormalAction();
    visibleObjects.pushBack(enemy);
    addChild(enemy, 2);
}

void GameScene::advanceTutorial(int step) {
    auto* overlay = dynamic_cast<TutorialLayer*>(getChildByName(kOverlayName));
    Global* global = Global::getInstance();
    switch (step) {
    case 0:
    case 1:
        if (step == 0) {
            spawnTutorialEnemy("W", Enemy::Right, global->rightPoint);
            if (overlay) overlay->drawW();
        } else {
            spawnTutorialEnemy("M", Enemy::Top, global->topPoint);
            if (overlay) overlay->drawM();
        }
        runAction(eng::Sequence::create(
            {eng::Delay::create(kWalkBeforeWaiting), eng::Call::create([this] { pauseGame(); })}));
        break;
    case 2: {
        // Stored only now, so that a lesson left before its end is given again next launch.
        eng::SettingsStore* store = eng::SettingsStore::getInstance();
        store->setIntegerForKey("kShowTutorial", 1);
        store->flush();
        if (overlay) overlay->endTutorial();
        runAction(eng::Sequence::create({eng::Delay::create(kCountdown), eng::Call::create([this] { playMode(); })}));
        break;
    }
    default:
        break;
    }
}

} // namespace com::zelbo::glyphfury
