// The stroke: touch points become a path with a trail; when the finger lifts
// the reversed path is recognised and every enemy showing that shape is slashed.

#include <vector>

#include "actors/coin_effect.h"
#include "actors/enemy.h"
#include "actors/enemy_effect.h"
#include "actors/energy_effect.h"
#include "actors/item_random.h"
#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/move_by.h"
#include "engine/actions/remove_self.h"
#include "engine/actions/sequence.h"
#include "engine/events/touch.h"
#include "engine/scene/label.h"
#include "game/data_helper.h"
#include "game/game_scene.h"
#include "game/level_line.h"
#include "game/symbols.h"
#include "state/global.h"
#include "state/lib.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr int kTrailTag = 1;
} // namespace

void GameScene::addGestures() {
    gm.loadTemplates();
    gm.activateTemplates(symbolNamesInPlay());
}

// The stroke opens here, and a pause closes it through stopRun. If the finger is still down when
// the pause comes, its later moves and its lift are ignored, even after resuming, until a new
// touch begins.
bool GameScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (runPaused) return false;
    strokeOpen = true;
    const eng::Vec2 location = touch->getLocation();
    posPre = location;
    // onTouchEnded leaves its points in place, so the path has to be emptied before the new start
    // point goes in.
    path.clear();
    path.emplace_back(location.x, location.y);
    trail.begin(layerDraw, kTrailTag, location);
    return true;
}

void GameScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!strokeOpen) return;
    const eng::Vec2 location = touch->getLocation();
    path.emplace_back(location.x, location.y);
    trail.extend(location);
    posPre = location;
}

void GameScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!strokeOpen) return;
    strokeOpen = false;
    const eng::Vec2 location = touch->getLocation();
    // The lift point is always added, so even a tap without a move hands on two points.
    path.emplace_back(location.x, location.y);
    trail.dot(location);

    // The recogniser is handed the stroke from its end to its start.
    std::vector<DollarRecognizer::Point2D> reversed(path.rbegin(), path.rend());
    // Recognition comes before the trail is wiped; the layer's children then go before
    // trail.reset(), the same order as in stopRun.
    checkResult(reversed);
    layerDraw->removeAllChildren();
    trail.reset();
}

void GameScene::checkResult(const std::vector<DollarRecognizer::Point2D>& points) {
    // The level test goes first and is exact: points from x 100 to x 120 all at y 50 are
    // "Horizontal", while a width of 19 or a single point at another y leaves the choice to the
    // recogniser.
    const std::string name = isLevelLine(points) ? "Horizontal" : gm.recognize(points, "goldenSearch").name;
    Global* global = Global::getInstance();
    const int scoreBefore = global->score;

    // In the lesson, advanceTutorial appends the next enemy to this list during the loop, so the
    // walk goes by index and reads the size anew on each pass.
    for (std::size_t i = 0; i < visibleObjects.size(); ++i) {
        auto* enemy = dynamic_cast<Enemy*>(visibleObjects.at(i));
        if (!enemy || enemy->getName() != name) continue;

        Lib::shared()->playEffect("sounds/slashed.wav");
        // The mark is set before destroy(), so the name that stands after that call decides
        // whether the enemy leaves the list below.
        enemy->setName(kSlashed);
        enemy->destroy();
        if (player) player->start(1.2f);

        const eng::Vec2 at = enemy->getPosition();
        const int kind = enemy->getType();
        if (kind >= Enemy::FireCarrier && kind <= Enemy::StormCarrier) {
            if (enemy->getIsDestroy()) {
                eng::Label* counter = kind == Enemy::FireCarrier   ? labelCountFire
                                      : kind == Enemy::IceCarrier  ? labelCountIce
                                      : kind == Enemy::SlowCarrier ? labelCountSlow
                                                                   : labelCountStorm;
                void (GameScene::*credit)() = kind == Enemy::FireCarrier   ? &GameScene::updateLabelFire
                                              : kind == Enemy::IceCarrier  ? &GameScene::updateLabelIce
                                              : kind == Enemy::SlowCarrier ? &GameScene::updateLabelSlow
                                                                           : &GameScene::updateLabelStorm;
                // The scene runs the delayed credit, not the enemy, which may be removed at the
                // end of this stroke. The method is picked now and captured by value, so nothing
                // refers to the enemy a second later. Pausing freezes the scene's actions, and
                // this wait with them.
                runAction(eng::Sequence::create(
                    {eng::Delay::create(1.0f), eng::Call::create([this, credit] { (this->*credit)(); })}));
                const eng::Vec2 target = counter ? counter->getPosition() : at;
                if (ItemRandom* item = ItemRandom::create(kind, at, target)) addChild(item, 2);
                // Set even if no item could be created, since the credit above is already under
                // way.
                itemPending = true;
            } else {
                // An enemy that is not yet destroyed turns into the next carrier kind, and the
                // last wraps to the first, so the type stays inside the range tested above.
                enemy->setType(kind == Enemy::StormCarrier ? Enemy::FireCarrier : kind + 1);
                enemy->changeColorEnemy();
            }
        } else if (kind == Enemy::CoinCarrier) {
            const eng::Vec2 target = labelCoin ? labelCoin->getPosition() : at;
            if (CoinEffect* coins = CoinEffect::create(at, 2, target)) addChild(coins, 2);
            runAction(eng::Sequence::create(
                {eng::Delay::create(1.5f), eng::Call::create([this] { updateLabelCoin(); })}));
        }

        if (global->indexHero != 1 && global->indexHero != 5 && energyLayer) {
            if (EnergyEffect* orb = EnergyEffect::create()) {
                addChild(orb, 2);
                orb->setPosition(at);
                eng::Node* mark = energyLayer->getChildByName("SpriteEnergy");
                orb->startTo(mark ? mark->getPosition() : at, energyBar, energyButton);
            }
        }

        // Each slash scores, whether or not it destroyed the enemy: three enemies hit by one
        // stroke add 3.
        global->score += 1;

        if (enemy->getIsDestroy()) {
            if (EnemyEffect* death = EnemyEffect::create(1, enemy->getPos(), enemy->getType())) {
                death->setPosition(at);
                death->runAction(eng::Sequence::create({eng::Delay::create(1.0f), eng::RemoveSelf::create(true)}));
                addChild(death, 2);
            }
        }

        // The index serves as the lesson step. Slashed enemies stay listed during the lesson, so
        // V, W and M keep places 0, 1 and 2; removing one would shift the steps.
        if (inLesson) advanceTutorial(static_cast<int>(i));
    }

    // The label is drawn once per frame, so it is set once per stroke, not per enemy; and one
    // shake per stroke, however many enemies it slashed.
    if (global->score != scoreBefore) {
        showScore();
        shake();
    }

    if (!inLesson) {
        // Done after the loop, because removing an enemy inside it would shift the next one into a
        // place already passed.
        removeObjectsWhere([](GameObject* object) { return object->getName() == kSlashed; });
    }
}

// A new shake replaces one still running, from the layer's rest at the scene's origin, so
// that shakes never add up beyond one shake's reach.
void GameScene::shake() {
    stopActionByTag(kShakeTag);
    setPosition(eng::Vec2(0, 0));
    // The four moves cancel out, so a shake that runs its full 0.4 seconds ends back at the
    // origin.
    eng::Sequence* shaking = eng::Sequence::create({eng::MoveBy::create(0.1f, eng::Vec2(kShakeReach, 0)),
                                                    eng::MoveBy::create(0.1f, eng::Vec2(-kShakeReach, 0)),
                                                    eng::MoveBy::create(0.1f, eng::Vec2(kShakeReach, 0)),
                                                    eng::MoveBy::create(0.1f, eng::Vec2(-kShakeReach, 0))});
    shaking->setTag(kShakeTag);
    runAction(shaking);
}

// The list is rebuilt in one pass: erasing one by one would make a stroke that slashes k of
// n enemies cost O(n x k).
void GameScene::removeObjectsWhere(bool (*condition)(GameObject*)) {
    // Flags share the list's indices, which hold because the list is replaced only at the end.
    // With A, B, C and B leaving, the flags are false, true, false and the new list is A, C, in
    // the old order.
    std::vector<bool> leaving(visibleObjects.size());
    for (std::size_t i = visibleObjects.size(); i-- > 0;) {
        GameObject* object = visibleObjects.at(i);
        if (!condition(object)) continue;
        leaving[i] = true;
        object->removeFromParentAndCleanup(true);
    }
    eng::RefVector<GameObject> staying;
    for (std::size_t i = 0; i < visibleObjects.size(); ++i) {
        if (!leaving[i]) staying.pushBack(visibleObjects.at(i));
    }
    visibleObjects = std::move(staying);
}

// Runs 1.5 seconds after a coin carrier is slashed. The coin is counted even when there is no
// label to show it.
void GameScene::updateLabelCoin() {
    Global* global = Global::getInstance();
    global->coin += 1;
    Lib::shared()->playEffect("sounds/money.wav");
    if (labelCoin) labelCoin->setString(::to_string(global->coin));
}

} // namespace com::zelbo::glyphfury
