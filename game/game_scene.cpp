/*
 * Builds the layer a run is played in: listeners, scenery, hero and labels. createScene() makes a
 * physics scene, creates the layer and then hands it the scene's world. init() sets up listeners,
 * gestures and the drawing layers before loadGame(), which settles speed, hero and scenery from a
 * kept run or from random draws and then builds the nodes that show them. The power-up timers are
 * globals that outlive a scene, so loadGame() clears them for each run.
 */
#include "game/game_scene.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/physics/physics_contact.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/left_hand.h"
#include "game/saved_run.h"
#include "platform/app_manager.h"
#include "state/global.h"
#include "state/lib.h"
#include "state/player_settings.h"
#include "state/random.h"

namespace com::zelbo::glyphfury {

eng::Vec2 posPre;
float t = 0;
float slow = 0;
float ice = 0;
float fire = 0;
float storm = 0;
const float arr[11] = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.2f, 1.3f, 1.4f, 1.5f};

// The world is handed over only after create() has returned, so nothing that runs inside create()
// may rely on physicsWorld. If the layer cannot be made, the scene is still returned, without it.
eng::Scene* GameScene::createScene() {
    eng::Scene* scene = eng::Scene::createWithPhysics();
    if (GameScene* layer = GameScene::create()) {
        layer->setPhysicsWorld(scene->getPhysicsWorld());
        scene->addChild(layer);
    }
    return scene;
}

GameScene* GameScene::create() { return eng::createAutoreleased<GameScene>(); }

// The contact and touch listeners are registered against this node, but these two are held as
// plain pointers and must be removed by hand. releaseSpeed() ends the hold that loadGame() took
// under the same owner, this.
GameScene::~GameScene() {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    if (backgroundListener) dispatcher->removeEventListener(backgroundListener);
    if (terminateListener) dispatcher->removeEventListener(terminateListener);
    PlayerSettings::releaseSpeed(this);
    visibleObjects.clear();
    gameObjects.clear();
}

// A null world is stored as it is and nothing is configured. Gravity is negative because y grows
// upward, so bodies are pulled toward the bottom of the screen.
void GameScene::setPhysicsWorld(eng::PhysicsWorld* world) {
    physicsWorld = world;
    if (!physicsWorld) return;
    physicsWorld->setGravity(eng::Vec2(0, -98));
    // Every body lives in this layer, so the shake, which moves the layer, moves none of them.
    physicsWorld->setFrame(this);
}

bool GameScene::init() {
    if (!Layer::init()) return false;
    initContactListener();
    initTouch();
    initPause();
    gameState = 1;
    scheduleUpdate();
    addGestures();
    addLayers();
    // Comes after addLayers(), so layerDraw and layerEffect exist before a kept run is restored,
    // and before showTutorial(), which then finds the hero and labels in place.
    loadGame();
    showTutorial();
    AppManager::hideAd();
    return true;
}

void GameScene::initContactListener() {
    auto* listener = eng::ContactListener::create();
    listener->onContactBegin = [this](eng::PhysicsContact& contact) { return onContactBegin(contact); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameScene::initTouch() {
    auto* listener = eng::TouchListener::create();
    // The stroke listener lets touches through, so a touch it claims can still reach listeners
    // after it.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameScene::addLayers() {
    layerDraw = eng::Node::create();
    addChild(layerDraw, 2);
    layerEffect = eng::Node::create();
    addChild(layerEffect, 2);
}

void GameScene::loadGame() {
    visibleObjects.clear();
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();

    Global* global = Global::getInstance();
    const std::optional<SavedRun> resumed = takeResumedRun();
    // Before the stored part is read: the best read is that of the run's speed.
    PlayerSettings::holdSpeed(this, resumed ? resumed->speed : PlayerSettings::chosenSpeedPercent());
    global->score = 0;
    global->setValues();
    if (resumed) {
        // Remember the player's own choice before the kept run's hero replaces it in the shared
        // state; otherwise that choice would be lost.
        chosenHero = global->indexHero;
        global->indexHero = resumed->hero;
    }
    runHero = global->indexHero;
    // A run that ended while a power-up was in force must not shorten the next one.
    t = slow = ice = fire = storm = 0;

    itemPending = false;
    spawnCount = 0;

    // For non-negative draws the remainders give decoration 1..3, background 1..6 and map 1..5. A
    // draw of 13 gives background 13 % 6 + 1 = 2, so "bg_game_02.png".
    const long a = nextRandom();
    decorationKind = static_cast<int>(nextRandom() % 3 + 1);
    backgroundNumber = static_cast<int>(a % 6 + 1);
    mapNumber = static_cast<int>(nextRandom() % 5 + 1);
    // The kept numbers must replace the drawn ones before the add calls below, which turn them
    // into file names.
    if (resumed) {
        decorationKind = resumed->decoration;
        backgroundNumber = resumed->background;
        mapNumber = resumed->map;
    }
    addBackground(::to_string(backgroundNumber));
    addMap(::to_string(mapNumber));
    addPlayer(::to_string(global->indexHero));

    eng::Sprite* coinIcon = eng::Sprite::create("money.png");
    if (coinIcon) {
        const eng::Size icon = coinIcon->getContentSize();
        coinIcon->setPosition(origin.x + icon.width * 0.5f, origin.y + visible.height - icon.height * 0.5f);
        addChild(coinIcon, 2);
        labelCoin = eng::Label::createWithSystemFont(::to_string(global->coin), "fonts/Marker Felt.ttf",
                                                     visible.width > 640 ? 80 : 40, eng::Size(),
                                                     eng::TextHAlignment::Left, eng::TextVAlignment::Top);
        if (labelCoin) {
            labelCoin->setTextColor(eng::Color4B{255, 0, 0, 255});
            // Starts from the icon's centre, not its edge: with an icon 60 wide at origin 0, the
            // centre is at 30 and the label at 40.
            labelCoin->setPosition(coinIcon->getPositionX() + icon.width / 6, coinIcon->getPositionY());
            addChild(labelCoin, 2);
        }
        if (PlayerSettings::leftHanded()) moveGroupAcrossScreen(coinIcon, {labelCoin});
    }

    itemGame();
    // Runs after the hero, labels and item buttons are built, so the kept state is applied to a
    // complete scene.
    if (resumed) restoreRun(*resumed);
    AppManager::hideAd();
}

void GameScene::addBackground(const std::string& n) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    labelScore = eng::Label::createWithSystemFont("0", "fonts/Marker Felt.ttf", visible.width <= 640 ? 100 : 180,
                                                  eng::Size(), eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    if (labelScore) {
        // Dividing by 1.25 puts the score at 80% of the visible height: 768 of 960.
        labelScore->setPosition(visible.width * 0.5f + origin.x, visible.height / 1.25f + origin.y);
        addChild(labelScore, 2);
    }
    background = eng::Sprite::create("bg_game_0" + n + ".png");
    if (background) {
        background->setPosition(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y);
        // Wide enough that a shake never uncovers the window's edge.
        const eng::Size picture = background->getContentSize();
        // An empty picture would make the divisions below divide by zero.
        if (picture.width > 0 && picture.height > 0) {
            // One factor for both axes keeps the proportions, and the 1.0 floor means a large
            // picture is never shrunk. A 640 x 960 picture in a window of that size gets max(1,
            // 680 / 640, 1) = 1.0625.
            background->setScale(std::max(
                {1.0f, (visible.width + 2 * kShakeReach) / picture.width, visible.height / picture.height}));
        }
        // Depth 0 keeps the background beneath the map at 1 and the hero, labels and effect layers
        // at 2.
        addChild(background, 0);
    }
}

void GameScene::addMap(const std::string& n) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    map = eng::Sprite::create("map_0" + n + ".png");
    if (map) {
        map->setPosition(origin.x + visible.width * 0.5f, visible.height * 0.5f + origin.y);
        addChild(map, 1);
    }
}

void GameScene::addPlayer(const std::string& n) {
    player = Player::create(n);
    if (player) addChild(player, 2);
}

void GameScene::showScore() {
    if (labelScore) labelScore->setString(::to_string(Global::getInstance()->score));
}

} // namespace com::zelbo::glyphfury
