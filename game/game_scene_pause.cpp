// Pause: the back key, the pause button or the application leaving the screen stop
// the whole run under a panel until the player resumes, restarts or goes home.
// The run kept for a later launch: saved on every pause, every few seconds of play
// and when the program ends; dropped when the run ends or is left for a new one; a
// run resumed from it starts paused.

#include <utility>

#include "actors/enemy.h"
#include "actors/energy_effect.h"
#include "actors/fire_effect.h"
#include "engine/actions/action_manager.h"
#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/menu.h"
#include "engine/scene/progress_indicator.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/time/scheduler.h"
#include "engine/ui/button.h"
#include "game/game_scene.h"
#include "game/left_hand.h"
#include "game/pause_layer.h"
#include "game/saved_run.h"
#include "screens/menu_scene.h"
#include "state/global.h"
#include "state/lib.h"
#include "state/player_settings.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr int kPauseZ = 30;
constexpr float kButtonMargin = 12;
const std::string kPauseMenu = "pauseMenu";

std::optional<SavedRun>& resumedRun() {
    static std::optional<SavedRun> run;
    return run;
}

void freezeTree(eng::Node* node, bool frozen, const eng::Node* except) {
    eng::Director* director = eng::Director::getInstance();
    if (frozen) {
        director->getScheduler()->pauseTarget(node);
        director->getActionManager()->pauseTarget(node);
    } else {
        director->getScheduler()->resumeTarget(node);
        director->getActionManager()->resumeTarget(node);
    }
    for (eng::Node* child : node->getChildren()) {
        if (child != except) freezeTree(child, frozen, except);
    }
}
} // namespace

eng::Scene* GameScene::createResumedScene(const SavedRun& run) {
    resumedRun() = run;
    eng::Scene* scene = createScene();
    resumedRun().reset();
    return scene;
}

std::optional<SavedRun> GameScene::takeResumedRun() {
    return std::exchange(resumedRun(), std::nullopt);
}

void GameScene::initPause() {
    setKeyboardEnabled(true);
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    backgroundListener = dispatcher->addCustomEventListener(eng::Application::kDidEnterBackgroundEvent,
                                                            [this](eng::EventCustom*) { pauseRun(); });
    terminateListener = dispatcher->addCustomEventListener(eng::Application::kWillTerminateEvent,
                                                           [this](eng::EventCustom*) { saveRun(); });

    // Top right, clear of the coin counter, the score and the lesson's title; top left when the
    // coin counter is mirrored to the right for a left hand.
    eng::ImageMenuItem* button =
        eng::ImageMenuItem::create("btn-pause.png", "btn-pause-press.png", [this](eng::Ref*) {
            Lib::shared()->playEffect("sounds/button.wav");
            pauseRun();
        });
    if (!button) return;
    pauseButton = button;
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const eng::Size size = button->getContentSize();
    button->setPosition(origin.x + visible.width - size.width * 0.5f - kButtonMargin,
                        origin.y + visible.height - size.height * 0.5f - kButtonMargin);
    if (PlayerSettings::leftHanded()) mirrorAcrossScreen({button});
    eng::Menu* menu = eng::Menu::create({button});
    menu->setPosition(0, 0);
    menu->setName(kPauseMenu);
    addChild(menu, 2);
}

void GameScene::onEnter() {
    Layer::onEnter();
    if (!pauseOnEnter) return;
    pauseOnEnter = false;
    // Not saved again here: the resumed moment is not kept a second time.
    stopRun();
}

// The hero chosen in the shop is the player's again once the resumed run is left, and so
// are the speed and the best of that speed.
void GameScene::onExit() {
    Layer::onExit();
    Global* global = Global::getInstance();
    if (chosenHero) global->indexHero = chosenHero;
    if (PlayerSettings::releaseSpeed(this))
        global->bestScore = readInRange(PlayerSettings::bestScoreKey(), 0, 0, Score::kMax);
}

void GameScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) return;
    if (runPaused) {
        resumeRun();
    } else {
        pauseRun();
    }
}

void GameScene::freeze(bool frozen) {
    freezeTree(this, frozen, pauseLayer);
    if (physicsWorld) physicsWorld->setPaused(frozen);
}

void GameScene::pauseRun() {
    if (runPaused || runOver) return;
    stopRun();
    saveRun();
}

void GameScene::stopRun() {
    runPaused = true;
    strokeOpen = false;
    path.clear();
    if (layerDraw) layerDraw->removeAllChildren();
    trail.reset();
    freeze(true);
    if (eng::Node* button = getChildByName(kPauseMenu)) button->setVisible(false);
    PauseLayer::Choices choices;
    choices.resume = [this] { resumeRun(); };
    choices.restart = [this] { restartRun(); };
    choices.home = [this] { goHome(); };
    pauseLayer = PauseLayer::create(std::move(choices));
    if (pauseLayer) {
        // The layer itself may be shaken aside; the panel stays where the screen is.
        pauseLayer->setPosition(-getPosition());
        addChild(pauseLayer, kPauseZ);
    }
}

void GameScene::resumeRun() {
    if (!runPaused) return;
    runPaused = false;
    if (pauseLayer) {
        pauseLayer->removeFromParentAndCleanup(true);
        pauseLayer = nullptr;
    }
    if (eng::Node* button = getChildByName(kPauseMenu)) button->setVisible(true);
    freeze(false);
}

void GameScene::restartRun() {
    runAbandoned = true;
    SavedRun::clear();
    eng::Director::getInstance()->replaceScene(
        eng::TransitionScene::createSlideInFromTop(0.5f, GameScene::createScene()));
}

// The run stays saved: the menu offers to resume it.
void GameScene::goHome() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionScene::createFade(0.5f, MenuScene::createScene()));
}

void GameScene::keepRunSaved(float dt) {
    sinceSaved += dt;
    if (sinceSaved < kSaveEvery) return;
    sinceSaved = 0;
    saveRun();
}

void GameScene::saveRun() {
    Global* global = Global::getInstance();
    if (runOver || runAbandoned || inLesson) return;
    // The stock, coins and best score the run stands on go with it.
    global->saveValues();
    currentRun().store();
}

SavedRun GameScene::currentRun() {
    const Global* global = Global::getInstance();
    SavedRun run;
    run.score = global->score;
    run.hero = runHero;
    run.background = backgroundNumber;
    run.map = mapNumber;
    run.decoration = decorationKind;
    run.speed = PlayerSettings::speedPercent();
    run.spawnCount = spawnCount;
    run.spawnTimer = spawnTimer;
    run.spawnInterval = spawnInterval;
    run.energy = energyBar ? energyBar->getPercentage() : 5;
    run.slow = {global->isSlow, slow};
    run.ice = {global->isIce, ice};
    run.fire = {global->isFire, fire};
    run.storm = {global->isStorm, storm};
    // Every enemy still on the field, listed or not; those a tornado carries off are its children.
    for (eng::Node* child : getChildren()) {
        auto* enemy = dynamic_cast<Enemy*>(child);
        if (!enemy || enemy->getIsDestroy()) continue;
        run.enemies.push_back({enemy->getNames(), enemy->getIndex(), enemy->getPos(), enemy->getType(),
                               enemy->getState(), enemy->getPositionX(), enemy->getPositionY()});
    }
    return run;
}

void GameScene::restoreRun(const SavedRun& run) {
    Global* global = Global::getInstance();
    // A run is only kept once the lesson is over.
    global->tutorialShown = 1;
    global->score = run.score;
    showScore();
    spawnCount = run.spawnCount;
    spawnTimer = run.spawnTimer;
    spawnInterval = run.spawnInterval;
    global->isSlow = run.slow.inForce;
    slow = run.slow.elapsed;
    global->isIce = run.ice.inForce;
    ice = run.ice.elapsed;
    global->isFire = run.fire.inForce;
    fire = run.fire.elapsed;
    global->isStorm = run.storm.inForce;
    storm = run.storm.elapsed;
    if (energyBar) energyBar->setPercentage(run.energy);
    if (energyButton && run.energy >= EnergyEffect::kReady) {
        energyButton->setEnabled(true);
        energyButton->setBright(true);
    }
    for (const SavedEnemy& enemy : run.enemies)
        restoreEnemy(enemy);
    pauseOnEnter = true;
}

void GameScene::restoreEnemy(const SavedEnemy& saved) {
    Enemy* enemy = Enemy::create(saved.names, saved.side, saved.type);
    if (!enemy) return;
    const eng::RefVector<eng::Sprite>& symbols = enemy->getSymbolSprites();
    if (saved.index > 0 && static_cast<std::size_t>(saved.index) < symbols.size()) {
        symbols.at(0)->setVisible(false);
        symbols.at(static_cast<std::size_t>(saved.index))->setVisible(true);
    }
    enemy->setIndex(saved.index);
    enemy->setPosition(saved.x, saved.y);
    const Global* global = Global::getInstance();
    switch (saved.state) {
    case 1:
        enemy->runNormalAction();
        enemy->stopAllActions();
        if (eng::Sprite* block = eng::Sprite::createWithSpriteFrameName("img-iceberg.png")) {
            enemy->addChild(block, 1, "ice");
        }
        enemy->setState(1);
        break;
    case 2:
        enemy->runNormalAction();
        enemy->stopAllActions();
        enemy->addChild(FireEffect::create(), 1, "fire");
        enemy->setState(2);
        break;
    default:
        // As an enemy made now would walk.
        if (global->isSlow) {
            enemy->runSlowAction();
        } else if (global->isFire) {
            enemy->runFireAction();
        } else if (global->isIce) {
            enemy->runIceAction();
        } else {
            enemy->runNormalAction();
        }
        break;
    }
    visibleObjects.pushBack(enemy);
    addChild(enemy, 2);
}

} // namespace com::zelbo::glyphfury
