#pragma once
// A run of the game scene on the baked content, with helpers to place enemies
// and to draw strokes through the scene's own touch handlers.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/enemy.h"
#include "engine/store/settings_store.h"
#include "game/game_scene.h"
#include "state/global.h"
#include "tests/game/strokes.h"
#include "tests/support/game_world.h"
#include "tests/support/world_box.h"

namespace game_tests {

using com::zelbo::glyphfury::Enemy;
using com::zelbo::glyphfury::GameObject;
using com::zelbo::glyphfury::GameScene;
using com::zelbo::glyphfury::Global;

class GameSceneTest : public ::testing::Test {
protected:
    explicit GameSceneTest(eng::Size frame = {640, 1136}) : world(frame) {}

    // Far from the hero in the centre, so that a standing enemy touches nothing.
    static constexpr eng::Vec2 kStand{110, 200};

    void startRun(bool tutorialDone = true, int hero = 7) {
        eng::SettingsStore* store = eng::SettingsStore::getInstance();
        store->setIntegerForKey("kShowTutorial", tutorialDone ? 1 : 0);
        store->setIntegerForKey("indexHero", hero);
        world.show(GameScene::createScene());
        game = world.layer<GameScene>();
        ASSERT_NE(game, nullptr);
        world.clearSounds();
    }

    Global* global() const { return Global::getInstance(); }

    // An enemy standing still at `at`, listed as in play.
    Enemy* addEnemy(const std::vector<std::string>& names, int type = 1, eng::Vec2 at = kStand, int side = 0) {
        Enemy* enemy = Enemy::create(names, side, type);
        enemy->setPosition(at);
        eng::RefVector<GameObject> listed = game->getVisibleObjects();
        listed.pushBack(enemy);
        game->setVisibleObjects(listed);
        game->addChild(enemy, 2);
        kept.pushBack(enemy);
        return enemy;
    }

    // Takes every listed enemy off the board, so that a long test never reaches the hero.
    void clearEnemies() {
        for (GameObject* object : game->getVisibleObjects()) object->removeFromParent();
        game->setVisibleObjects({});
    }

    void draw(const std::string& symbol) { world.engine().drag(strokeFor(symbol)); }

    // A finger on the middle of a button, through the engine's touch handling.
    void tap(eng::Node* button) {
        const eng::Size size = button->getContentSize();
        world.engine().tap(button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    }

    std::size_t listed() const { return game->getVisibleObjects().size(); }

    static eng::Rect worldBox(const eng::Node* node) { return testing_support::worldBox(node); }

    testing_support::GameWorld world;
    GameScene* game = nullptr;
    // Enemies the test placed, kept alive after the scene lets go of them.
    eng::RefVector<Enemy> kept;
};

} // namespace game_tests
