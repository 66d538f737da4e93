// The frame loop: spawn ticks, the falling decoration, the end of power-ups and
// the item buttons; the contact rules; and the end of a run.

#include "actors/enemy.h"
#include "actors/physics_tags.h"
#include "actors/ran_effect.h"
#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/sequence.h"
#include "engine/director/director.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "game/data_helper.h"
#include "game/game_scene.h"
#include "game/saved_run.h"
#include "screens/game_over_scene.h"
#include "state/global.h"
#include "state/lib.h"
#include "state/player_settings.h"
#include "state/random.h"

namespace com::zelbo::glyphfury {
namespace {
// Gives 0 to n - 1; an n of zero or less gives 0 and avoids a remainder by zero.
int randomBelow(int n) { return n > 0 ? static_cast<int>(nextRandom() % n) : 0; }
} // namespace

// Runs only while gameState is 1, so the lesson and a finished run spawn nothing, age no power-up
// and save nothing. playMode() opens it and gameOver() shuts it.
void GameScene::update(float dt) {
    if (gameState != 1) return;
    Global* global = Global::getInstance();
    keepRunSaved(dt);

    // Elapsed seconds, measured against the interval divided by the pace: an interval of 3 at a
    // pace of 0.5 waits 6 seconds.
    spawnTimer += dt;
    t += dt;

    // A slower game speed spaces the enemies out as much as it slows their walk.
    if (spawnTimer > spawnInterval / PlayerSettings::pace()) {
        crateEnemy();
        spawnTimer = 0;
        // Burning enemies are cleared out on a spawn tick, so one may stay in the list until the
        // next enemy is due.
        removeObjectsWhere([](GameObject* object) { return object->getState() == Enemy::Burning; });
        // Above 50 points the next wait comes from entries 0 to 6 of arr, from 21 to 50 points out
        // of entries 5 to 10. Up to 20 points the interval stays as it was.
        if (global->score > 50) {
            spawnInterval = arr[randomBelow(7)];
        } else if (global->score > 20) {
            spawnInterval = arr[randomBelow(6) + 5];
        }
    }

    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    if (t > 0.2f) {
        if (RanEffect* decoration = RanEffect::create(::to_string(decorationKind))) {
            decoration->setPosition(static_cast<float>(randomBelow(static_cast<int>(visible.width))),
                                    visible.height + 20);
            addChild(decoration, 2);
        }
        t = 0;
    }

    // Slow ends once more than 5 seconds have added up, and every enemy in the list is put back to
    // its normal walk.
    if (global->isSlow) {
        slow += dt;
        if (slow > 5) {
            global->isSlow = false;
            slow = 0;
            for (GameObject* object : visibleObjects) {
                if (auto* enemy = dynamic_cast<Enemy*>(object)) enemy->runNormalAction();
                object->removeChildByName("ice", true);
            }
        }
    }

    // After more than 3 seconds the ice ends. The pending freeze is cancelled for every listed
    // enemy, but only those already Frozen are set walking again; the others never stopped.
    if (global->isIce) {
        ice += dt;
        if (ice > 3) {
            global->isIce = false;
            for (GameObject* object : visibleObjects) {
                auto* enemy = dynamic_cast<Enemy*>(object);
                // An enemy made late in the ice would otherwise freeze after the ice is over.
                if (enemy) enemy->cancelIceAction();
                if (object->getState() != Enemy::Frozen) continue;
                if (enemy) enemy->runNormalAction();
                object->removeChildByName("ice", true);
            }
            ice = 0;
        }
    }

    if (global->isFire) {
        // The sum is tested before it is stored, so the elapsed time never passes 2: at 1.99 with
        // a frame of 0.02 the fire ends and the count returns to 0.
        if (fire + dt > 2) {
            fire = 0;
            global->isFire = false;
        } else {
            fire += dt;
        }
    }

    if (global->isStorm) {
        if (storm + dt > 2) {
            storm = 0;
            global->isStorm = false;
        } else {
            storm += dt;
        }
    }

    // Coins too: a store read late adds the coins it holds.
    if (labelCoin) labelCoin->setString(::to_string(global->coin));
    // The number is how many seconds a button stays visible after its stock runs out during a run
    // that has scored.
    refreshItemButton(SlowItem, 6);
    refreshItemButton(IceItem, 4);
    refreshItemButton(FireItem, 3);
    refreshItemButton(StormItem, 3);
}

// The counter follows the stock, which a store read late may raise in the middle of a run.
void GameScene::refreshItemButton(Item item, float delay) {
    const ItemSlot s = slot(item);
    if (!s.button) return;
    if (s.label) s.label->setString(::to_string(s.count));
    // At score 0 an empty item is hidden at once. Later the hide is delayed, and hidePending stops
    // this per-frame call from queuing another.
    if (s.count < 1 && s.button->isVisible()) {
        if (Global::getInstance()->score == 0) {
            hideItem(item);
        } else if (!hidePending[item]) {
            // One delayed hide at a time; the hide itself checks the count again.
            hidePending[item] = true;
            // The action runs on the scene, so a paused run holds the delay too. The flag is
            // cleared before hiding, so the item can be scheduled again when it next runs out.
            runAction(eng::Sequence::create({eng::Delay::create(delay), eng::Call::create([this, item] {
                                                 hidePending[item] = false;
                                                 hideItem(item);
                                             })}));
        }
    } else if (s.count > 0 && !s.button->isVisible()) {
        s.button->setVisible(true);
        if (s.label) s.label->setVisible(true);
    }
}

// Picks side, type and symbols, then sets the enemy walking under whichever power-up is in force.
// spawnCount rises only at the end, so a failed creation leaves the same number for the next tick.
void GameScene::crateEnemy() {
    Global* global = Global::getInstance();
    DataHelper* data = DataHelper::getInstance();

    enemySide = randomBelow(4);

    const int n = spawnCount;
    // Twelves are tested before sevens: number 84 divides by both and becomes one of the four
    // types from FireCarrier on, not a CoinCarrier.
    if (n >= 12 && n % 12 == 0) {
        enemyType = randomBelow(4) + Enemy::FireCarrier;
    } else if (n >= 7 && n % 7 == 0) {
        enemyType = Enemy::CoinCarrier;
    } else {
        enemyType = Enemy::Plain;
    }

    std::vector<std::string> names;
    if (enemyType >= Enemy::FireCarrier) {
        // Two or three neighbouring names, wrapping at the end of the list: with five names, start
        // 4 and count 3 give entries 4, 0 and 1.
        symbolCount = randomBelow(2) + 2;
        const int start = randomBelow(5);
        const auto& list = data->templateNames;
        for (int k = 0; k < symbolCount; ++k) names.push_back(list[static_cast<std::size_t>(start + k) % list.size()]);
    } else if (global->score > 9 && randomBelow(2) == 0) {
        customIndex = randomBelow(2);
        names.push_back(data->customNames[static_cast<std::size_t>(customIndex)]);
    } else {
        nameIndex = randomBelow(5);
        names.push_back(data->templateNames[static_cast<std::size_t>(nameIndex)]);
    }

    Enemy* enemy = Enemy::create(names, enemySide, enemyType);
    if (!enemy) return;
    // Indexed by enemySide, so the order of the points must match the side numbers.
    const eng::Vec2 starts[4] = {global->leftPoint, global->rightPoint, global->topPoint, global->bottomPoint};
    enemy->setPosition(starts[enemySide]);

    if (global->isSlow) {
        enemy->runSlowAction();
    } else if (global->isFire) {
        // An enemy made while fire is in force scores its point here, as it appears.
        enemy->runFireAction();
        global->score += 1;
        showScore();
    } else if (global->isIce) {
        enemy->runIceAction();
    } else {
        enemy->runNormalAction();
    }

    visibleObjects.pushBack(enemy);
    addChild(enemy, 2);
    spawnCount += 1;
}

// The two bodies may come in either order, so each pair is tested both ways. An enemy's body sits
// on a child node, so the enemy itself is that node's parent.
bool GameScene::onContactBegin(eng::PhysicsContact& contact) {
    eng::PhysicsBody* bodyA = contact.getBodyA();
    eng::PhysicsBody* bodyB = contact.getBodyB();
    const int a = bodyA->getTag();
    const int b = bodyB->getTag();

    if ((a == tags::kWeapon && b == tags::kEnemy) || (a == tags::kEnemy && b == tags::kWeapon)) {
        eng::PhysicsBody* enemyBody = a == tags::kEnemy ? bodyA : bodyB;
        if (!enemyBody->getNode()) return false;
        eng::Node* enemy = enemyBody->getNode()->getParent();
        if (!enemy) return false;
        // Holds the enemy through its removal from the scene, because it is still needed to find
        // its entry in the list.
        eng::RefPtr<eng::Node> keep(enemy);
        enemy->removeFromParentAndCleanup(true);
        // Only the enemy that was hit leaves the list; the others can still be slashed.
        if (auto* object = dynamic_cast<GameObject*>(enemy)) visibleObjects.eraseObject(object);
        return false;
    }

    if ((a == tags::kTornado && b == tags::kEnemy) || (a == tags::kEnemy && b == tags::kTornado)) {
        if (!bodyA->getNode() || !bodyB->getNode()) return false;
        const bool tornadoFirst = a == tags::kTornado;
        eng::Node* tornado = tornadoFirst ? bodyA->getNode() : bodyB->getNode();
        auto* enemy = dynamic_cast<Enemy*>((tornadoFirst ? bodyB : bodyA)->getNode()->getParent());
        if (!enemy) return false;
        eng::RefPtr<Enemy> keep(enemy);
        // A copy rides the tornado as its child while the original leaves scene and list. The copy
        // is not in visibleObjects, so the loops over that list pass it by.
        Enemy* copy = enemy->cloning1();
        if (copy) {
            const eng::Size size = tornado->getContentSize();
            if (tornadoFirst) copy->RunStormAction();
            copy->setPosition(size.width * 0.5f, size.height * 0.8f);
            tornado->addChild(copy);
            if (!tornadoFirst) copy->RunStormAction();
            copy->stopAllActions();
        }
        enemy->removeFromParentAndCleanup(true);
        visibleObjects.eraseObject(enemy);
        return false;
    }

    if ((a == tags::kHero && b == tags::kEnemy) || (a == tags::kEnemy && b == tags::kHero)) {
        gameOver();
        return true;
    }

    // Enemies do not act on each other when they meet.
    if (a == tags::kEnemy && b == tags::kEnemy) return false;
    return true;
}

void GameScene::gameOver() {
    // Further contacts with the hero change nothing, so the scene is replaced once. With runOver
    // set before the saved run is cleared, saveRun() cannot write it back.
    if (runOver) return;
    runOver = true;
    gameState = 0;
    // Lost is lost: a run that has ended cannot be picked up again.
    SavedRun::clear();
    Lib::shared()->playEffect("sounds/gameover.wav");
    for (GameObject* object : visibleObjects) {
        object->stopAllActions();
        object->setVisible(false);
        object->removeFromParentAndCleanup(true);
    }
    visibleObjects.clear();
    spawnTimer = 0;
    eng::Director::getInstance()->replaceScene(GameOverScene::createScene());
}

// Holds the lesson's enemy in place until it is slashed. Unlike pauseRun(), it leaves the scene's
// own actions and the physics running.
void GameScene::pauseGame() {
    for (GameObject* object : visibleObjects) object->stopAllActions();
}

// Called when the lesson's countdown ends: update() starts working, and with inLesson off the run
// can be saved.
void GameScene::playMode() {
    gameState = 1;
    inLesson = false;
    removeChildByName("tagTutorial", true);
    Global::getInstance()->tutorialShown = 1;
}

} // namespace com::zelbo::glyphfury
