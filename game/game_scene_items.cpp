// The four power-up items (slow, fire, ice, storm) with their buttons, counters
// and cooldown rings, the crediting of won items, and the energy panel's attack.

#include "actors/enemy.h"
#include "actors/fire_effect.h"
#include "actors/axe_effect.h"
#include "actors/hammer_effect.h"
#include "actors/leaf_hat_effect.h"
#include "actors/shuriken_effect.h"
#include "actors/sword_effect.h"
#include "actors/tornado_effect.h"
#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/progress_to.h"
#include "engine/actions/remove_self.h"
#include "engine/actions/sequence.h"
#include "engine/director/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/progress_indicator.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/game_scene.h"
#include "state/global.h"
#include "state/lib.h"

namespace com::zelbo::glyphfury {
namespace {

eng::Label* makeCounter(int count) {
    eng::Label* label =
        eng::Label::createWithSystemFont(::to_string(count), "fonts/Marker Felt.ttf", 40, eng::Size(),
                                         eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    if (label) label->setTextColor(eng::Color4B{255, 0, 0, 255});
    return label;
}

// Every listed enemy that is neither frozen nor burning.
template <class Fn>
void forEachWalkingEnemy(const eng::RefVector<GameObject>& objects, Fn&& fn) {
    for (GameObject* object : objects) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        if (enemy && enemy->getState() != 1 && enemy->getState() != 2) fn(enemy);
    }
}

} // namespace

void GameScene::itemGame() {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const float x0 = director->getVisibleOrigin().x;
    Global* global = Global::getInstance();

    slowButton = eng::ImageMenuItem::create("btn-item-slow-normal.png", "btn-item-slow-pressing.png",
                                            [this](eng::Ref* sender) { slowGame(sender); });
    fireButton = eng::ImageMenuItem::create("btn-item-fire-normal.png", "btn-item-fire-pressing.png",
                                            [this](eng::Ref* sender) { fireGame(sender); });
    iceButton = eng::ImageMenuItem::create("btn-item-ice-normal.png", "btn-item-ice-pressing.png",
                                           [this](eng::Ref* sender) { iceGame(sender); });
    stormButton = eng::ImageMenuItem::create("btn-item-storm-normal.png", "btn-item-storm-pressing.png",
                                             [this](eng::Ref* sender) { stormGame(sender); });
    if (!slowButton || !fireButton || !iceButton || !stormButton) return;

    const eng::Size slowSize = slowButton->getContentSize();
    slowButton->setPosition(x0 + slowSize.width * 0.5f, visible.height / 3 + slowSize.height);
    const eng::Vec2 slowAt = slowButton->getPosition();
    fireButton->setPosition(x0 + slowAt.x, slowAt.y - fireButton->getContentSize().height - 10);
    iceButton->setPosition(x0 + slowAt.x, fireButton->getPositionY() - iceButton->getContentSize().height - 10);
    stormButton->setPosition(x0 + slowAt.x, iceButton->getPositionY() - stormButton->getContentSize().height - 10);

    eng::Menu* menu = eng::Menu::create({slowButton, fireButton, iceButton, stormButton});
    menu->setPosition(visible.width - stormButton->getContentSize().width - 10, 0);
    addChild(menu, 2);
    const auto mx = static_cast<float>(static_cast<int>(menu->getPositionX()));

    const std::pair<eng::ImageMenuItem*, eng::Label**> counters[] = {
        {slowButton, &labelCountSlow}, {fireButton, &labelCountFire}, {iceButton, &labelCountIce},
        {stormButton, &labelCountStorm}};
    const int counts[] = {global->slowCount, global->fireCount, global->iceCount, global->stormCount};
    for (int k = 0; k < 4; ++k) {
        eng::ImageMenuItem* button = counters[k].first;
        eng::Label* label = makeCounter(counts[k]);
        *counters[k].second = label;
        if (!label) continue;
        label->setPosition(mx + button->getPositionX() - button->getContentSize().width / 1.25f,
                           button->getPositionY());
        addChild(label, 2);
    }

    energyLayer = eng::LayoutLoader::load("EnergyLayer.csb");
    if (energyLayer) {
        energyLayer->setContentSize(visible);
        eng::LayoutLoader::doLayout(energyLayer);
        addChild(energyLayer);
        energyButton = dynamic_cast<eng::Button*>(energyLayer->getChildByName("ButtonEnergy"));
        if (energyButton) {
            energyButton->setEnabled(false);
            energyButton->setBright(false);
            energyButton->addClickEventListener([this](eng::Ref*) { energyAttack(); });
        }
        eng::Sprite* inside = eng::Sprite::create("img-energybar-inside.png");
        energyBar = inside ? eng::ProgressIndicator::create(inside) : nullptr;
        if (energyBar) {
            addChild(energyBar);
            energyBar->setType(eng::ProgressIndicator::Type::Bar);
            energyBar->setMidpoint(eng::Vec2(0, 0));
            energyBar->setBarChangeRate(eng::Vec2(1, 0));
            energyBar->setPercentage(5);
            if (eng::Node* mark = energyLayer->getChildByName("SpriteEnergy")) energyBar->setPosition(mark->getPosition());
        }
    }

    if (global->slowCount < 1 && slowButton->isVisible()) hideSlowItem();
    if (global->iceCount < 1 && iceButton->isVisible()) hideIceItem();
    if (global->fireCount < 1 && fireButton->isVisible()) hideFireItem();
    if (global->stormCount < 1 && stormButton->isVisible()) hideStormItem();

    if (global->indexHero == 1 || global->indexHero == 5) {
        if (energyLayer) energyLayer->setVisible(false);
        if (energyBar) energyBar->setVisible(false);
    }
}

void GameScene::startRing(eng::Ref* sender, const std::string& frame, float seconds, bool scaled,
                          void (GameScene::*hide)()) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    eng::Sprite* ring = eng::Sprite::createWithSpriteFrameName(frame);
    eng::ProgressIndicator* cooldown = ring ? eng::ProgressIndicator::create(ring) : nullptr;
    if (!cooldown || !button) return;
    cooldown->setType(eng::ProgressIndicator::Type::Radial);
    if (scaled) cooldown->setScale(1.0f);
    addChild(cooldown, 2);
    eng::Node* parent = button->getParent();
    cooldown->setPosition(parent ? parent->convertToWorldSpace(button->getPosition()) : button->getPosition());
    cooldown->runAction(eng::Sequence::create({eng::ProgressTo::create(seconds, 100), eng::ProgressTo::create(0, 0),
                                               eng::RemoveSelf::create(true),
                                               eng::Call::create([this, hide] { (this->*hide)(); })}));
}

bool GameScene::itemsLocked() const { return gameState != 1; }

void GameScene::fireGame(eng::Ref* sender) {
    Global* global = Global::getInstance();
    if (itemsLocked() || global->isFire || global->fireCount < 1) return;
    global->isFire = true;
    global->fireCount -= 1;
    Lib::shared()->playEffect("sounds/fire.wav", false);
    if (labelCountFire) labelCountFire->setString(::to_string(global->fireCount));
    forEachWalkingEnemy(visibleObjects, [global](Enemy* enemy) {
        enemy->stopAllActions();
        enemy->addChild(FireEffect::create(), 1, "fire");
        enemy->setState(2);
        global->score += 1;
    });
    showScore();
    if (itemPending) return;
    if (player) player->start(2);
    startRing(sender, "circle_fire.png", 2, true, &GameScene::hideFireItem);
    itemPending = false;
}

void GameScene::iceGame(eng::Ref* sender) {
    Global* global = Global::getInstance();
    if (itemsLocked() || global->isIce || global->iceCount < 1) return;
    global->isIce = true;
    global->iceCount -= 1;
    Lib::shared()->playEffect("sounds/ice.wav", false);
    if (labelCountIce) labelCountIce->setString(::to_string(global->iceCount));
    forEachWalkingEnemy(visibleObjects, [](Enemy* enemy) {
        enemy->stopAllActions();
        if (eng::Sprite* block = eng::Sprite::createWithSpriteFrameName("img-iceberg.png")) {
            enemy->addChild(block, 1, "ice");
        }
        enemy->setState(1);
    });
    if (itemPending) return;
    if (player) player->start(3);
    startRing(sender, "circle_ice.png", 3, true, &GameScene::hideIceItem);
    itemPending = false;
}

void GameScene::slowGame(eng::Ref* sender) {
    Global* global = Global::getInstance();
    if (itemsLocked() || global->isSlow || global->slowCount < 1) return;
    global->isSlow = true;
    global->slowCount -= 1;
    auto play = [this] { return eng::Call::create([this] { playSoundSlow(); }); };
    runAction(eng::Sequence::create({play(), eng::Delay::create(1.1f), play(), eng::Delay::create(1.1f), play(),
                                     eng::Delay::create(1.1f), play(), eng::Delay::create(1.1f), play()}));
    if (labelCountSlow) labelCountSlow->setString(::to_string(global->slowCount));
    forEachWalkingEnemy(visibleObjects, [](Enemy* enemy) { enemy->runSlowAction(); });
    if (itemPending) return;
    if (player) player->start(5);
    startRing(sender, "circle_slow.png", 5, true, &GameScene::hideSlowItem);
    itemPending = false;
}

void GameScene::stormGame(eng::Ref* sender) {
    Global* global = Global::getInstance();
    if (itemsLocked() || global->isStorm || global->stormCount < 1) return;
    global->isStorm = true;
    global->stormCount -= 1;
    Lib::shared()->playEffect("sounds/storm.wav", false);
    if (labelCountStorm) labelCountStorm->setString(::to_string(global->stormCount));
    Lib::shared()->playEffect("sounds/energy.wav");

    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("storm_1.png");
    const float lift = frame ? frame->getContentSize().height * 0.5f : 0;
    const eng::Vec2 s(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f + lift);

    SwordEffect::direction = 0;
    if (player) player->start(1.2f);
    const eng::Vec2 targets[4] = {{0, s.y}, {visible.width, s.y}, {s.x, visible.height}, {s.x, 0}};
    for (const eng::Vec2& target : targets) {
        TornadoEffect* tornado = TornadoEffect::create();
        if (!tornado) return;
        addChild(tornado, 2);
        tornado->setPosition(s);
        tornado->startTo(target);
    }
    if (itemPending) return;
    if (player) player->start(2);
    startRing(sender, "circle_storm.png", 2, false, &GameScene::hideStormItem);
    itemPending = false;
}

GameScene::ItemSlot GameScene::slot(Item item) {
    Global* global = Global::getInstance();
    switch (item) {
    case SlowItem: return {global->slowCount, slowButton, labelCountSlow, &GameScene::slowGame};
    case IceItem: return {global->iceCount, iceButton, labelCountIce, &GameScene::iceGame};
    case FireItem: return {global->fireCount, fireButton, labelCountFire, &GameScene::fireGame};
    case StormItem:
    case ItemKinds: break;
    }
    return {global->stormCount, stormButton, labelCountStorm, &GameScene::stormGame};
}

// A won item is credited and used at once, unless that item is already in force.
void GameScene::creditItem(Item item) {
    ItemSlot s = slot(item);
    s.count += 1;
    if (s.label) s.label->setString(::to_string(s.count));
    (this->*s.use)(this);
    itemPending = false;
    if (s.button) s.button->setVisible(true);
    if (s.label) s.label->setVisible(true);
}

// A hide never discards an item the player owns: it acts only while the count is empty.
// It leaves an effect in force alone: the frame loop ends every effect, so that enemies
// thaw and walk on and the effect's timer starts again from 0.
void GameScene::hideItem(Item item) {
    ItemSlot s = slot(item);
    if (s.count > 0) return;
    if (s.button) s.button->setVisible(false);
    if (s.label) s.label->setVisible(false);
    s.count = 0;
}

void GameScene::updateLabelFire() { creditItem(FireItem); }
void GameScene::updateLabelIce() { creditItem(IceItem); }
void GameScene::updateLabelSlow() { creditItem(SlowItem); }
void GameScene::updateLabelStorm() { creditItem(StormItem); }
void GameScene::hideSlowItem() { hideItem(SlowItem); }
void GameScene::hideFireItem() { hideItem(FireItem); }
void GameScene::hideIceItem() { hideItem(IceItem); }
void GameScene::hideStormItem() { hideItem(StormItem); }

void GameScene::playSoundSlow() { Lib::shared()->playEffect("sounds/slow.wav"); }

void GameScene::energyAttack() {
    if (itemsLocked()) return;
    Lib::shared()->playEffect("sounds/energy.wav");
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::Sprite* hero = eng::Sprite::create("AniPlayer1-1.png");
    const float lift = hero ? hero->getContentSize().width * 0.5f : 0;
    const eng::Vec2 s(visible.width * 0.5f, visible.height * 0.5f + lift);

    SwordEffect::direction = 0;
    if (player) player->start(1.2f);
    const eng::Vec2 targets[4] = {{0, s.y}, {visible.width, s.y}, {s.x, visible.height}, {s.x, 0}};
    for (const eng::Vec2& target : targets) {
        WeaponEffect* weapon = nullptr;
        switch (Global::getInstance()->indexHero) {
        case 2: weapon = HammerEffect::create(); break;
        case 3: weapon = SwordEffect::create(); break;
        case 4: weapon = ShurikenEffect::create(); break;
        case 6: weapon = AxeEffect::create(); break;
        case 7: weapon = LeafHatEffect::create(); break;
        default: break;
        }
        if (!weapon) return;
        addChild(weapon, 2);
        weapon->setPosition(s);
        weapon->startTo(target);
        if (energyButton) {
            energyButton->setEnabled(false);
            energyButton->setBright(false);
        }
        if (energyBar) energyBar->setPercentage(5);
    }
}

} // namespace com::zelbo::glyphfury
