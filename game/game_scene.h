#pragma once
// The layer one run is played in.
//
// game_scene.cpp          assembly: physics world, listeners, background, map, hero, labels
// game_scene_drawing.cpp  the stroke, its trail and the slash of every matching enemy
// game_scene_waves.cpp    the frame loop, spawning, contacts and the end of the run
// game_scene_items.cpp    the four power-up items and the energy attack
// game_scene_tutorial.cpp the first run's lesson
// game_scene_pause.cpp    pausing and resuming, and the run kept for a later launch

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "actors/game_object.h"
#include "actors/player.h"
#include "engine/base/ref_vector.h"
#include "engine/events/key_code.h"
#include "engine/scene/layer.h"
#include "game/styled_trail.h"
#include "recognizer/geometric_recognizer.h"
#include "state/bounded_count.h"

namespace eng {
class Button;
class CustomListener;
class Event;
class ImageMenuItem;
class Label;
class PhysicsContact;
class PhysicsWorld;
class ProgressIndicator;
class Scene;
class Sprite;
class Touch;
} // namespace eng

namespace com::zelbo::glyphfury {

class PauseLayer;
struct SavedEnemy;
struct SavedRun;

class GameScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static GameScene* create();
    bool init() override;
    ~GameScene() override;

    // --- Assembly --------------------------------------------------------------
    void setPhysicsWorld(eng::PhysicsWorld* world);
    void addLayers();
    void addBackground(const std::string& n);
    void addMap(const std::string& n);
    void addPlayer(const std::string& n);
    void loadGame();
    void initTouch();
    void initContactListener();

    DollarRecognizer::GeometricRecognizer getGm() const { return gm; }
    void setGm(const DollarRecognizer::GeometricRecognizer& recognizer) { gm = recognizer; }
    std::vector<DollarRecognizer::Point2D> getPath() const { return path; }
    void setPath(const std::vector<DollarRecognizer::Point2D>& points) { path = points; }
    eng::RefVector<GameObject> getVisibleObjects() const { return visibleObjects; }
    void setVisibleObjects(const eng::RefVector<GameObject>& objects) { visibleObjects = objects; }
    eng::RefVector<GameObject> getGameObjects() const { return gameObjects; }
    void setGameObjects(const eng::RefVector<GameObject>& objects) { gameObjects = objects; }
    eng::Label* getLabelScore() const { return labelScore; }
    void setLabelScore(eng::Label* label) { labelScore = label; }
    eng::Label* getLabelCountSlow() const { return labelCountSlow; }
    void setLabelCountSlow(eng::Label* label) { labelCountSlow = label; }
    eng::Label* getLabelCountFire() const { return labelCountFire; }
    void setLabelCountFire(eng::Label* label) { labelCountFire = label; }
    eng::Label* getLabelCountIce() const { return labelCountIce; }
    void setLabelCountIce(eng::Label* label) { labelCountIce = label; }
    eng::Label* getLabelCountStorm() const { return labelCountStorm; }
    void setLabelCountStorm(eng::Label* label) { labelCountStorm = label; }
    eng::Label* getLabelCoin() const { return labelCoin; }
    void setLabelCoin(eng::Label* label) { labelCoin = label; }
    eng::Node* getLayerDraw() const { return layerDraw; }
    void setLayerDraw(eng::Node* node) { layerDraw = node; }
    // Dots and segments in the trail of the stroke being drawn.
    int getTrailPieces() const { return trail.pieces(); }
    eng::Node* getLayerEffect() const { return layerEffect; }
    void setLayerEffect(eng::Node* node) { layerEffect = node; }
    eng::Sprite* getBackground() const { return background; }
    void setBackground(eng::Sprite* sprite) { background = sprite; }
    eng::Sprite* getMap() const { return map; }
    void setMap(eng::Sprite* sprite) { map = sprite; }
    Player* getPlayer() const { return player; }
    void setPlayer(Player* hero) { player = hero; }

    // --- Drawing and matching ------------------------------------------------------
    void addGestures();
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void checkResult(const std::vector<DollarRecognizer::Point2D>& points);
    void updateLabelCoin();

    // --- Waves, contacts, end of the run -----------------------------------------------
    void update(float dt) override;
    void crateEnemy();
    bool onContactBegin(eng::PhysicsContact& contact);
    void gameOver();
    void pauseGame();
    void playMode();

    // --- Items and energy ---------------------------------------------------------------
    void itemGame();
    void slowGame(eng::Ref* sender);
    void fireGame(eng::Ref* sender);
    void iceGame(eng::Ref* sender);
    void stormGame(eng::Ref* sender);
    void updateLabelSlow();
    void updateLabelFire();
    void updateLabelIce();
    void updateLabelStorm();
    void hideSlowItem();
    void hideFireItem();
    void hideIceItem();
    void hideStormItem();
    void playSoundSlow();
    void energyAttack();

    // --- Tutorial -------------------------------------------------------------------------
    void showTutorial();

    // --- Pause and the kept run ------------------------------------------------------------
    // A run rebuilt from a saved one; it starts paused, so the player picks it up when ready.
    static eng::Scene* createResumedScene(const SavedRun& run);
    // Everything stops (physics, actions, schedules, the spawn and power-up timers), a
    // stroke being drawn is dropped, and the run is saved. No effect once the run is over.
    void pauseRun();
    void resumeRun();
    bool isRunPaused() const { return runPaused; }
    PauseLayer* getPauseLayer() const { return pauseLayer; }
    eng::ImageMenuItem* getPauseButton() const { return pauseButton; }
    // Writes the run as it stands (and the player's store with it), unless there is nothing
    // to keep: the run is over, or the lesson is still being given.
    void saveRun();
    SavedRun currentRun();
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    int getGameState() const { return gameState; }
    int getSpawnCount() const { return spawnCount; }
    float getSpawnInterval() const { return spawnInterval; }
    int getDecorationKind() const { return decorationKind; }
    eng::ProgressIndicator* getEnergyBar() const { return energyBar; }
    eng::Button* getEnergyButton() const { return energyButton; }
    eng::Node* getEnergyLayer() const { return energyLayer; }
    eng::ImageMenuItem* getSlowButton() const { return slowButton; }
    eng::ImageMenuItem* getFireButton() const { return fireButton; }
    eng::ImageMenuItem* getIceButton() const { return iceButton; }
    eng::ImageMenuItem* getStormButton() const { return stormButton; }

    GameScene() = default;

private:
    enum Item { SlowItem, IceItem, FireItem, StormItem };
    static constexpr std::size_t kItemKinds = StormItem + 1;
    void advanceTutorial(int step);
    void spawnTutorialEnemy(const std::string& symbol, int side, const eng::Vec2& start);
    void removeObjectsWhere(bool (*condition)(GameObject*));
    void showScore();
    void shake();
    // While the lesson holds the run, the items and the energy attack do nothing: a storm
    // would carry off the waiting enemy and a slow would set it walking. Nor while paused: a
    // button pressed before the pause and let go under the panel must not spend its item.
    bool itemsLocked() const;
    void refreshItemButton(Item item, float delay);
    // How using an item sounds and shows.
    struct ItemCue {
        const char* sound; // played once as it is spent; slow plays its own through the effect
        const char* ringFrame;
        bool ringScaled;
        float seconds; // the hero's pose and the ring
    };
    // What one item is made of: its stock and flag in Global, its button, counter and handler,
    // and its cue.
    struct ItemSlot {
        ItemCount& count;
        bool& inForce;
        eng::ImageMenuItem* button;
        eng::Label* label;
        void (GameScene::*use)(eng::Ref*);
        ItemCue cue;
    };
    ItemSlot slot(Item item);
    bool spendItem(Item item);
    void poseAndRing(Item item, eng::Ref* sender);
    void startRing(eng::Ref* sender, Item item);
    void creditItem(Item item);
    void hideItem(Item item);
    void initPause();
    // The run createResumedScene asked for, once.
    static std::optional<SavedRun> takeResumedRun();
    void freeze(bool frozen);
    void stopRun();
    void restoreRun(const SavedRun& run);
    void restoreEnemy(const SavedEnemy& saved);
    void keepRunSaved(float dt);
    void restartRun();
    void goHome();

    eng::Label* labelScore = nullptr;
    eng::Label* labelCountSlow = nullptr;
    eng::Label* labelCountFire = nullptr;
    eng::Label* labelCountIce = nullptr;
    eng::Label* labelCountStorm = nullptr;
    eng::Label* labelCoin = nullptr;
    DollarRecognizer::GeometricRecognizer gm;
    std::vector<DollarRecognizer::Point2D> path;
    eng::Node* layerDraw = nullptr;
    StyledTrail trail;
    eng::Node* layerEffect = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* map = nullptr;
    Player* player = nullptr;
    eng::RefVector<GameObject> gameObjects;
    eng::RefVector<GameObject> visibleObjects;
    eng::PhysicsWorld* physicsWorld = nullptr;
    eng::ProgressIndicator* energyBar = nullptr;
    eng::Node* energyLayer = nullptr;
    eng::Button* energyButton = nullptr;
    eng::RefPtr<eng::Texture> energyPicture; // the slashes' orbs, loaded with the scene
    int gameState = 0;
    float spawnTimer = 0;
    int enemySide = 0;
    int enemyType = 1;
    int nameIndex = 0;
    int customIndex = 0;
    int symbolCount = 2;
    int decorationKind = 0;
    int spawnCount = 0;
    float spawnInterval = 1.5f;
    bool itemPending = false;
    eng::ImageMenuItem* slowButton = nullptr;
    eng::ImageMenuItem* iceButton = nullptr;
    eng::ImageMenuItem* fireButton = nullptr;
    eng::ImageMenuItem* stormButton = nullptr;

    // At most one delayed hide per item button is pending at a time.
    std::array<bool, kItemKinds> hidePending{};
    // The run ends once, even when several enemies reach the hero in one step.
    bool runOver = false;
    // A finger is drawing a stroke that counts; a pause drops it until the finger lifts.
    bool strokeOpen = false;
    // The lesson is being given, until its countdown ends. The scene's own word, not the
    // stored flag: a store read late may set that flag in the middle of the lesson.
    bool inLesson = false;
    bool runPaused = false;
    // A resumed run waits for the player from its first frame.
    bool pauseOnEnter = false;
    // Left for a new run: nothing of this one is kept any more.
    bool runAbandoned = false;
    PauseLayer* pauseLayer = nullptr;
    eng::ImageMenuItem* pauseButton = nullptr;
    float sinceSaved = 0;
    // The hero of this run, and the player's choice a resumed run of another hero stands in for.
    int runHero = 0;
    int chosenHero = 0;
    int backgroundNumber = 1;
    int mapNumber = 1;
    eng::CustomListener* backgroundListener = nullptr;
    eng::CustomListener* terminateListener = nullptr;
    // Seconds of play between two saves of the run.
    static constexpr float kSaveEvery = 2;
    // How far a slash shakes the layer sideways; the background reaches this far past the edges.
    static constexpr float kShakeReach = 20;
    static constexpr int kShakeTag = 1;
};

// Process-wide values the scene keeps between frames (and, for the timers, between runs).
extern eng::Vec2 posPre;
extern float t;
extern float slow;
extern float ice;
extern float fire;
extern float storm;
extern const float arr[11];

} // namespace com::zelbo::glyphfury
