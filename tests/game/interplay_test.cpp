// Features that landed apart, met in one run: a resumed run and the game speed, clear
// enemies and power-ups in force; a pause and the items, the trail and the lesson; a store
// read late during the lesson and under a resumed run.

#include <string>

#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/label.h"
#include "engine/store/document_file.h"
#include "game/saved_run.h"
#include "screens/game_over_scene.h"
#include "state/player_settings.h"
#include "tests/game/game_fixture.h"
#include "tests/support/store_file.h"

namespace game_tests {
namespace {

using com::zelbo::glyphfury::PlayerSettings;
using com::zelbo::glyphfury::SavedEnemy;
using com::zelbo::glyphfury::SavedRun;
using com::zelbo::glyphfury::TrailColour;
namespace glyphfury = com::zelbo::glyphfury;

constexpr float kFrame = 1.0f / 60.0f;

class Interplay : public GameSceneTest {
protected:
    // A run of hero 7 with nothing on the field, unless a case adds it.
    static SavedRun emptyRun() {
        SavedRun run;
        run.score = 5;
        run.hero = 7;
        return run;
    }
    void resume(const SavedRun& run) {
        eng::SettingsStore::getInstance()->setIntegerForKey("kShowTutorial", 1);
        world.show(GameScene::createResumedScene(run));
        game = world.layer<GameScene>();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->isRunPaused());
    }
    int framesUntilFirstSpawn() {
        int frames = 0;
        while (game->getSpawnCount() == 0 && frames < 600) {
            world.engine().step();
            ++frames;
        }
        return frames;
    }
    Enemy* listedEnemy(std::size_t k) const { return dynamic_cast<Enemy*>(game->getVisibleObjects().at(k)); }
    std::string storePath() const { return world.dataFolder() + "settings.sqlite"; }
};

// Regression: the speed was read at every use and not saved with the run, so a run saved at
// 70 % and resumed after the setting went back to 100 % walked at full speed, and its score,
// made mostly at 70 %, ended in the full-speed best. A run now holds the speed it was played
// at; the player's choice holds for new runs.
TEST_F(Interplay, AResumedRunGoesOnAtItsOwnSpeedAndEndsInThatSpeedsBest) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setIntegerForKey("bestScore", 30);
    store->setIntegerForKey("bestScore70", 4);
    PlayerSettings::setSpeedPercent(70);
    startRun();
    EXPECT_EQ(game->currentRun().speed, 70) << "the run is saved with its speed";
    SavedRun run = emptyRun();
    run.speed = 70;

    PlayerSettings::setSpeedPercent(100);
    resume(run);
    game->resumeRun();
    EXPECT_EQ(PlayerSettings::speedPercent(), 70);
    EXPECT_NEAR(framesUntilFirstSpawn() * kFrame, 1.5f / 0.7f, 2 * kFrame) << "spawning at 70 %";

    global()->score = 12;
    world.show(glyphfury::GameOverScene::createScene());
    EXPECT_EQ(store->getIntegerForKey("bestScore70"), 12);
    EXPECT_EQ(store->getIntegerForKey("bestScore"), 30) << "the full-speed best is not touched";
    EXPECT_EQ(PlayerSettings::speedPercent(), 100) << "once the run is left, the player's choice again";
    EXPECT_EQ(global()->bestScore, 30) << "and the best of that speed";
    EXPECT_EQ(store->getIntegerForKey(PlayerSettings::kSpeedKey), 100) << "the choice was never changed";
}

// Resumed enemies look as enemies made now would: with clear enemies on, each carrier wears
// the cue of the kind it was saved as (a carrier already slashed once has changed kind),
// and every symbol card is larger; with it off, neither.
TEST_F(Interplay, ResumedEnemiesWearTheCuesAndCardsOfTheirKinds) {
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "clear enemies" : "plain enemies");
        PlayerSettings::setClearEnemies(clear);
        SavedRun run = emptyRun();
        for (int type = Enemy::Plain; type <= Enemy::StormCarrier; ++type) {
            run.enemies.push_back({{"V"}, 0, 0, type, 0, 60.0f + 30 * type, 150});
        }
        run.enemies.push_back({{"moved", "W", "M"}, 1, 1, Enemy::IceCarrier, 0, 500, 150});
        resume(run);
        ASSERT_EQ(listed(), run.enemies.size());
        for (std::size_t k = 0; k < listed(); ++k) {
            Enemy* enemy = listedEnemy(k);
            SCOPED_TRACE("kind " + std::to_string(enemy->getType()));
            EXPECT_EQ(enemy->getType(), run.enemies[k].type);
            EXPECT_EQ(enemy->getChildByName("cue") != nullptr, clear && enemy->getType() != Enemy::Plain);
            for (eng::Sprite* card : enemy->getSymbolSprites())
                EXPECT_FLOAT_EQ(card->getScale(), clear ? 1.2f : 1.0f);
        }
        EXPECT_EQ(listedEnemy(6)->getName(), "W");
    }
}

// A power-up in force goes on from where it stood, only while the run is played, and ends
// through its own end-of-effect step: a frozen enemy thaws and walks, a slowed one walks at
// its normal pace, and the next one won lasts its full time.
TEST_F(Interplay, APowerUpInForceAtTheSaveEndsThroughItsOwnStepAfterTheRestOfItsTime) {
    struct Case {
        const char* name;
        SavedRun run;
        bool Global::*inForce;
        float left;
    };
    SavedRun frozen = emptyRun();
    frozen.ice = {true, 2.0f};
    frozen.enemies = {{{"V"}, 0, 0, Enemy::Plain, Enemy::Frozen, 110, 200}};
    SavedRun slowed = emptyRun();
    slowed.slow = {true, 4.0f};
    slowed.enemies = {{{"V"}, 0, 0, Enemy::Plain, Enemy::Walking, 110, 200}};
    const Case cases[] = {{"ice", frozen, &Global::isIce, 1.0f}, {"slow", slowed, &Global::isSlow, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resume(c.run);
        Enemy* enemy = listedEnemy(0);
        world.engine().advance(5.0f);
        EXPECT_TRUE(global()->*c.inForce) << "no time passes while the resumed run waits";
        const eng::Vec2 before = enemy->getPosition();
        game->resumeRun();
        world.engine().advance(c.left - 0.2f);
        EXPECT_TRUE(global()->*c.inForce);
        world.engine().advance(0.4f);
        EXPECT_FALSE(global()->*c.inForce) << "ended after the rest of its time";
        EXPECT_EQ(enemy->getChildByName("ice"), nullptr);
        EXPECT_EQ(enemy->getState(), Enemy::Walking);
        // A normal walk covers half the screen's width in 6 s; a slowed one in 18 s.
        const float walked = enemy->getPositionX() - before.x;
        world.engine().advance(1.0f);
        EXPECT_NEAR(enemy->getPositionX() - before.x - walked, 320.0f / 6, 3) << "walking at its normal pace";
    }
    // The ice's timer started again from nothing: the next one lasts its 3 s.
    clearEnemies();
    global()->iceCount = 1;
    game->iceGame(game->getIceButton());
    world.engine().advance(2.8f);
    EXPECT_TRUE(global()->isIce);
    world.engine().advance(0.4f);
    EXPECT_FALSE(global()->isIce);
}

// Regression: itemsLocked() looked at the lesson alone, so an item button pressed before a
// pause (a second finger on the pause button, or the window losing focus) and let go under
// the panel spent its item in a paused run. And an item won just before the pause waits.
TEST_F(Interplay, NoItemIsSpentOrWonWhilePaused) {
    startRun();
    clearEnemies();
    global()->slowCount = 1;
    game->getSlowButton()->setVisible(true);
    const eng::Rect box = worldBox(game->getSlowButton());
    const eng::Vec2 onSlow(box.getMidX(), box.getMidY());
    world.engine().touch(eng::EventDispatcher::TouchPhase::Began, onSlow);
    world.engine().key(eng::KeyCode::Back);
    ASSERT_TRUE(game->isRunPaused());
    world.engine().touch(eng::EventDispatcher::TouchPhase::Ended, onSlow);
    EXPECT_FALSE(global()->isSlow);
    EXPECT_EQ(global()->slowCount, 1);
    world.engine().key(eng::KeyCode::Back);

    // An ice carrier slashed: its ice comes a second later, only as the run is played.
    addEnemy({"V"}, Enemy::IceCarrier);
    draw("V");
    world.engine().key(eng::KeyCode::Back);
    world.engine().advance(5.0f);
    EXPECT_FALSE(global()->isIce);
    EXPECT_EQ(global()->iceCount, 0);
    world.engine().key(eng::KeyCode::Back);
    world.engine().advance(1.2f);
    EXPECT_TRUE(global()->isIce);
}

// Regression: a pause dropped the outlined trail's nodes from the layer but not its count, so
// the scene still reported the dropped stroke's pieces. Both trails go, and the next stroke
// draws both again.
TEST_F(Interplay, APauseDropsBothTrailsOfAnOutlinedStroke) {
    PlayerSettings::setTrailColour(TrailColour::Outline);
    startRun();
    clearEnemies();
    world.engine().touch(eng::EventDispatcher::TouchPhase::Began, {100, 300});
    for (int k = 1; k <= 10; ++k) {
        world.engine().touch(eng::EventDispatcher::TouchPhase::Moved,
                             {100.0f + 20 * k, 300.0f + 15 * (k % 3)});
    }
    EXPECT_EQ(game->getLayerDraw()->getChildren().size(), 4u) << "core and rim, two nodes each";
    EXPECT_GT(game->getTrailPieces(), 0);
    world.engine().key(eng::KeyCode::Back);
    EXPECT_TRUE(game->getLayerDraw()->getChildren().empty());
    EXPECT_EQ(game->getTrailPieces(), 0);
    world.engine().touch(eng::EventDispatcher::TouchPhase::Ended, {320, 300});
    world.engine().key(eng::KeyCode::Back);

    world.engine().touch(eng::EventDispatcher::TouchPhase::Began, {100, 300});
    world.engine().touch(eng::EventDispatcher::TouchPhase::Moved, {200, 300});
    EXPECT_EQ(game->getLayerDraw()->getChildren().size(), 4u);
    EXPECT_EQ(game->getTrailPieces(), 2) << "the new stroke alone";
    world.engine().touch(eng::EventDispatcher::TouchPhase::Ended, {200, 300});
}

// The lesson's run is not kept, paused or quit: resuming would drop the player into the middle
// of a lesson with no way to finish it, and the lesson is short. Quit before its countdown, it
// is given again; quit in the countdown, the lesson counts as given and the next run is normal.
TEST_F(Interplay, TheLessonsRunIsNeverKeptAndAnUnfinishedLessonIsOfferedAgain) {
    startRun(false);
    world.engine().advance(2.0f);
    world.engine().key(eng::KeyCode::Back);
    ASSERT_TRUE(game->isRunPaused());
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        eng::Application::kWillTerminateEvent);
    EXPECT_FALSE(eng::DocumentFile::exists(SavedRun::path())) << "paused and quit in the waiting step";
    EXPECT_EQ(eng::SettingsStore::getInstance()->getIntegerForKey("kShowTutorial"), 0);

    world.engine().key(eng::KeyCode::Back);
    for (const char* symbol : {"V", "W", "M"}) {
        draw(symbol);
        world.engine().advance(2.0f);
    }
    world.engine().key(eng::KeyCode::Back);
    world.engine().advance(2.5f);
    EXPECT_FALSE(eng::DocumentFile::exists(SavedRun::path())) << "paused in the countdown";
    EXPECT_EQ(eng::SettingsStore::getInstance()->getIntegerForKey("kShowTutorial"), 1);
    world.engine().key(eng::KeyCode::Back);
    world.engine().advance(4.5f);
    EXPECT_EQ(game->getGameState(), 1) << "the countdown waited out its own time";
    world.engine().key(eng::KeyCode::Back);
    EXPECT_TRUE(eng::DocumentFile::exists(SavedRun::path())) << "the play after the lesson is kept";
}

// Regression: the scene took the stored tutorial flag for "the lesson is over"; a store busy at
// launch, read during the lesson, set that flag, and the lesson stopped after its first
// symbol: no next enemy, no countdown, nothing spawning, items locked.
TEST_F(Interplay, AStoreReadLateDuringTheLessonLetsTheLessonRunToItsEnd) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setIntegerForKey("kShowTutorial", 1);
    store->setIntegerForKey("coin", 777);
    store->close();
    testing_support::StoreLock lock(storePath());
    store->open(storePath());
    world.show(GameScene::createScene());
    game = world.layer<GameScene>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getGameState(), 0) << "an unread store gives the lesson";
    world.engine().advance(0.5f);
    lock.release();
    world.engine().advance(1.5f);
    ASSERT_EQ(global()->tutorialShown, 1) << "the store has been read";

    for (const char* symbol : {"V", "W", "M"}) {
        SCOPED_TRACE(symbol);
        ASSERT_GE(listed(), 1u);
        EXPECT_EQ(listedEnemy(listed() - 1)->getName(), symbol);
        draw(symbol);
        world.engine().advance(2.0f);
    }
    world.engine().advance(4.5f);
    EXPECT_EQ(game->getGameState(), 1) << "the countdown led into play";
}

// Regression: a store busy at launch and read under a resumed run raised the stock and coins,
// but the counters went on showing the defaults. They show what the store holds.
TEST_F(Interplay, AResumedRunUnderAStoreReadLateShowsTheStoredStock) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setIntegerForKey("iceCount", 3);
    store->setIntegerForKey("coin", 777);
    store->setBoolForKey(PlayerSettings::kLeftHandedKey, true);
    store->close();
    testing_support::StoreLock lock(storePath());
    store->open(storePath());
    resume(emptyRun());
    game->resumeRun();
    world.engine().advance(0.5f);
    EXPECT_FALSE(game->getIceButton()->isVisible()) << "nothing in stock yet";
    lock.release();
    world.engine().advance(1.0f);
    EXPECT_EQ(global()->iceCount, 3);
    EXPECT_TRUE(game->getIceButton()->isVisible());
    EXPECT_EQ(game->getLabelCountIce()->getString(), "3");
    EXPECT_EQ(game->getLabelCoin()->getString(), "777");
    EXPECT_TRUE(PlayerSettings::leftHanded()) << "the stored setting, for the next run";
}

} // namespace
} // namespace game_tests
