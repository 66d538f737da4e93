// The four power-up items (slow, fire, ice, storm) with their buttons, counters
// and cooldown rings, the crediting of won items, and the energy panel's attack.

#include <cstdlib>

#include "actors/enemy.h"
#include "actors/energy_effect.h"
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
#include "game/left_hand.h"
#include "state/global.h"
#include "state/lib.h"
#include "state/player_settings.h"

namespace com::zelbo::glyphfury {
namespace {

// The text is the stock at creation time; later changes reach it through setString in spendItem
// and creditItem. It can return null, so callers test the label before using it.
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
    // The list is walked in place, so fn may change an enemy's state or children but must not add
    // to or remove from the list.
    for (GameObject* object : objects) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        // An object that is not an Enemy fails the cast and is passed over. The state test keeps
        // effects from stacking: a frozen enemy is not set alight, and a burning one gets no ice
        // block.
        if (enemy && enemy->getState() != Enemy::Frozen && enemy->getState() != Enemy::Burning) fn(enemy);
    }
}

} // namespace

// Builds the item column, its counters and the energy panel, in that order, because each step
// places things by the ones before it. Mirroring and hiding come last, once the widgets have their
// positions.
void GameScene::itemGame() {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const float x0 = director->getVisibleOrigin().x;
    Global* global = Global::getInstance();

    // The sender handed on is the pressed button, and startRing later uses it to find where the
    // ring belongs.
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
    // The column runs downward from the slow button, each centre one button height plus 10 below
    // the last. On a screen 960 high with buttons 80 high, the centres lie at 400, 310, 220 and
    // 130.
    fireButton->setPosition(x0 + slowAt.x, slowAt.y - fireButton->getContentSize().height - 10);
    iceButton->setPosition(x0 + slowAt.x, fireButton->getPositionY() - iceButton->getContentSize().height - 10);
    stormButton->setPosition(x0 + slowAt.x, iceButton->getPositionY() - stormButton->getContentSize().height - 10);

    eng::Menu* menu = eng::Menu::create({slowButton, fireButton, iceButton, stormButton});
    // Button positions are relative to the menu, so moving the menu carries the column to the
    // right edge. With a width of 640, buttons 80 wide and a visible origin of 0, the menu sits at
    // 550, the centres at 590, and 10 units stay free at the edge.
    menu->setPosition(visible.width - stormButton->getContentSize().width - 10, 0);
    addChild(menu, 2);
    // The counters are children of the scene, not of the menu, so the menu's x must be added to
    // theirs. It is cut to a whole number, 550.5 becoming 550. The menu's y is 0 and needs no such
    // step.
    const auto mx = static_cast<float>(static_cast<int>(menu->getPositionX()));

    // Each button is paired with the address of the member that will hold its label, so one loop
    // can create the four labels and store them.
    const std::pair<eng::ImageMenuItem*, eng::Label**> counters[] = {
        {slowButton, &labelCountSlow}, {fireButton, &labelCountFire}, {iceButton, &labelCountIce},
        {stormButton, &labelCountStorm}};
    // The order must match the table above: slow, fire, ice, storm. The Item enum puts ice before
    // fire, so an Item value must not be used as an index here.
    const int counts[] = {global->slowCount, global->fireCount, global->iceCount, global->stormCount};
    for (int k = 0; k < 4; ++k) {
        eng::ImageMenuItem* button = counters[k].first;
        eng::Label* label = makeCounter(counts[k]);
        *counters[k].second = label;
        if (!label) continue;
        // With the menu at 550, a button centred at 40 and 80 wide, the label goes to 550 + 40 -
        // 64 = 526, left of the button's edge at 550.
        label->setPosition(mx + button->getPositionX() - button->getContentSize().width / 1.25f,
                           button->getPositionY());
        addChild(label, 2);
    }

    energyLayer = eng::LayoutLoader::load("EnergyLayer.csb");
    if (energyLayer) {
        // The panel takes the size of the visible area before doLayout runs, so that its children
        // are arranged for this screen and not for the size stored in the layout.
        energyLayer->setContentSize(visible);
        eng::LayoutLoader::doLayout(energyLayer);
        addChild(energyLayer);
        energyPicture = EnergyEffect::preload();
        energyButton = dynamic_cast<eng::Button*>(energyLayer->getChildByName("ButtonEnergy"));
        if (energyButton) {
            // The attack cannot be pressed at the start of a run. checkResult hands this button
            // and the bar to each energy orb it sends off.
            energyButton->setEnabled(false);
            energyButton->setBright(false);
            energyButton->addClickEventListener([this](eng::Ref*) { energyAttack(); });
        }
        eng::Sprite* inside = eng::Sprite::create("img-energybar-inside.png");
        energyBar = inside ? eng::ProgressIndicator::create(inside) : nullptr;
        if (energyBar) {
            // The bar is a child of the scene, not of the panel, which is why it is mirrored and
            // hidden separately below.
            addChild(energyBar);
            energyBar->setType(eng::ProgressIndicator::Type::Bar);
            energyBar->setMidpoint(eng::Vec2(0, 0));
            energyBar->setBarChangeRate(eng::Vec2(1, 0));
            // The bar starts at the same 5 percent to which energyAttack returns it after use.
            energyBar->setPercentage(5);
            if (eng::Node* mark = energyLayer->getChildByName("SpriteEnergy")) energyBar->setPosition(mark->getPosition());
        }
    }

    // This must follow the placing above, since it works on finished positions. Rings and won
    // items read a button's or counter's position when they start, so they follow to the mirrored
    // side.
    if (PlayerSettings::leftHanded()) {
        mirrorAcrossScreen({slowButton, fireButton, iceButton, stormButton, labelCountSlow, labelCountFire,
                            labelCountIce, labelCountStorm, energyBar,
                            energyLayer ? energyLayer->getChildByName("ButtonEnergy") : nullptr,
                            energyLayer ? energyLayer->getChildByName("SpriteEnergy") : nullptr});
    }

    // An item without stock starts with its button and counter hidden; creditItem shows them again
    // when one is won.
    if (global->slowCount < 1 && slowButton->isVisible()) hideSlowItem();
    if (global->iceCount < 1 && iceButton->isVisible()) hideIceItem();
    if (global->fireCount < 1 && fireButton->isVisible()) hideFireItem();
    if (global->stormCount < 1 && stormButton->isVisible()) hideStormItem();

    // Heroes 1 and 5 have no energy attack: checkResult sends no orbs for them and energyAttack
    // has no weapon for them.
    if (global->indexHero == 1 || global->indexHero == 5) {
        if (energyLayer) energyLayer->setVisible(false);
        if (energyBar) energyBar->setVisible(false);
    }
}

void GameScene::startRing(eng::Ref* sender, Item item) {
    const ItemSlot s = slot(item);
    auto* button = dynamic_cast<eng::Node*>(sender);
    eng::Sprite* ring = eng::Sprite::createWithSpriteFrameName(s.cue.ringFrame);
    eng::ProgressIndicator* cooldown = ring ? eng::ProgressIndicator::create(ring) : nullptr;
    if (!cooldown || !button) return;
    cooldown->setType(eng::ProgressIndicator::Type::Radial);
    if (s.cue.ringScaled) cooldown->setScale(1.0f);
    addChild(cooldown, 2);
    eng::Node* parent = button->getParent();
    // The ring belongs to the scene while the button's position is relative to the menu, so it is
    // converted. A button at 40 in a menu at 550 gives a ring at 590.
    cooldown->setPosition(parent ? parent->convertToWorldSpace(button->getPosition()) : button->getPosition());
    // The hide is queued behind the ring instead of being done when the item is spent, so the
    // button stays under its ring. hideItem reads the count again at that point, so an item won in
    // the meantime keeps the button.
    cooldown->runAction(eng::Sequence::create({eng::ProgressTo::create(s.cue.seconds, 100),
                                               eng::ProgressTo::create(0, 0), eng::RemoveSelf::create(true),
                                               eng::Call::create([this, item] { hideItem(item); })}));
}

bool GameScene::itemsLocked() const {
    // Both spendItem and energyAttack ask here first. gameState starts at 0, so nothing can be
    // used until the run sets it to 1.
    return gameState != 1 || runPaused;
}

// Nothing while the item is in force or out of stock; otherwise it is in force, one fewer.
bool GameScene::spendItem(Item item) {
    // The slot itself is const, but its count and flag are references into Global, so the
    // assignments below change the stored values.
    const ItemSlot s = slot(item);
    // Callers must do nothing further on false. The stock test comes before the subtraction, so
    // the count cannot fall below 0, and the flag stops a second use from restarting an effect
    // still in force.
    if (itemsLocked() || s.inForce || s.count < 1) return false;
    s.inForce = true;
    s.count -= 1;
    if (s.cue.sound) Lib::shared()->playEffect(s.cue.sound, false);
    if (s.label) s.label->setString(::to_string(s.count));
    return true;
}

// A won item is used without a pose or a ring: the slash that won it has set itemPending.
void GameScene::poseAndRing(Item item, eng::Ref* sender) {
    // creditItem passes the scene itself as sender, so there is no button on which a ring could be
    // centred.
    if (itemPending) return;
    if (player) player->start(slot(item).cue.seconds);
    startRing(sender, item);
    itemPending = false;
}

// As in the other three handlers, spendItem comes first, and a refusal leaves the enemies and the
// score untouched.
void GameScene::fireGame(eng::Ref* sender) {
    if (!spendItem(FireItem)) return;
    Global* global = Global::getInstance();
    forEachWalkingEnemy(visibleObjects, [global](Enemy* enemy) {
        // Stopping the actions halts the enemy's movement where it stands. The Burning state set
        // below then keeps later items off it.
        enemy->stopAllActions();
        enemy->addChild(FireEffect::create(), 1, "fire");
        enemy->setState(Enemy::Burning);
        global->score += 1;
    });
    // Written once after the loop, not per enemy. With three walking enemies and one frozen, the
    // score has gone up by 3.
    showScore();
    poseAndRing(FireItem, sender);
}

// Freezing adds nothing to the score, unlike fire.
void GameScene::iceGame(eng::Ref* sender) {
    if (!spendItem(IceItem)) return;
    forEachWalkingEnemy(visibleObjects, [](Enemy* enemy) {
        enemy->stopAllActions();
        if (eng::Sprite* block = eng::Sprite::createWithSpriteFrameName("img-iceberg.png")) {
            enemy->addChild(block, 1, "ice");
        }
        // The state is set even when the block's picture could not be created, so the enemy counts
        // as frozen either way.
        enemy->setState(Enemy::Frozen);
    });
    poseAndRing(IceItem, sender);
}

void GameScene::slowGame(eng::Ref* sender) {
    if (!spendItem(SlowItem)) return;
    // A lambda, so that each place in the sequence gets a Call object of its own. The sound plays
    // at 0, 1.1, 2.2, 3.3 and 4.4 seconds, within the 5 seconds of the slow ring.
    auto play = [this] { return eng::Call::create([this] { playSoundSlow(); }); };
    runAction(
        eng::Sequence::create({play(), eng::Delay::create(1.1f), play(), eng::Delay::create(1.1f), play(),
                               eng::Delay::create(1.1f), play(), eng::Delay::create(1.1f), play()}));
    forEachWalkingEnemy(visibleObjects, [](Enemy* enemy) { enemy->runSlowAction(); });
    poseAndRing(SlowItem, sender);
}

// No enemy is touched here directly; the handler only sends four tornadoes out from the middle of
// the screen.
void GameScene::stormGame(eng::Ref* sender) {
    if (!spendItem(StormItem)) return;
    Lib::shared()->playEffect("sounds/energy.wav");

    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    // This sprite is never added to the scene; it serves to measure the height of a tornado frame.
    eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("storm_1.png");
    const float lift = frame ? frame->getContentSize().height * 0.5f : 0;
    // The start is the screen's centre raised by half a frame. For 640 by 960 at origin 0 and a
    // frame 100 high, it is (320, 530), and the targets are (0, 530), (640, 530), (320, 960) and
    // (320, 0).
    const eng::Vec2 s(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f + lift);

    // The value is static and shared with energyAttack, so each volley sets it to 0 before its
    // first effect is created.
    SwordEffect::direction = 0;
    // This gives a won storm its pose, since poseAndRing returns early for won items. On a button
    // press, poseAndRing starts the pose again with the cue's 2 seconds.
    if (player) player->start(1.2f);
    const eng::Vec2 targets[4] = {{0, s.y}, {visible.width, s.y}, {s.x, visible.height}, {s.x, 0}};
    for (const eng::Vec2& target : targets) {
        TornadoEffect* tornado = TornadoEffect::create();
        if (!tornado) return;
        addChild(tornado, 2);
        tornado->setPosition(s);
        tornado->startTo(target);
    }
    poseAndRing(StormItem, sender);
}

// The one place that ties an Item to its data, so the shared steps need no case per item. The
// button and label are copied as they are at the call and are null until itemGame has created
// them; count and flag are live references.
GameScene::ItemSlot GameScene::slot(Item item) {
    Global* global = Global::getInstance();
    switch (item) {
    case SlowItem: {
        // Slow plays its own sound, five times over its effect.
        const ItemCue cue{nullptr, "circle_slow.png", true, 5};
        return {global->slowCount, global->isSlow, slowButton, labelCountSlow, &GameScene::slowGame, cue};
    }
    case IceItem: {
        const ItemCue cue{"sounds/ice.wav", "circle_ice.png", true, 3};
        return {global->iceCount, global->isIce, iceButton, labelCountIce, &GameScene::iceGame, cue};
    }
    case FireItem: {
        const ItemCue cue{"sounds/fire.wav", "circle_fire.png", true, 2};
        return {global->fireCount, global->isFire, fireButton, labelCountFire, &GameScene::fireGame, cue};
    }
    case StormItem: {
        // The storm's ring keeps its sprite's own scale.
        const ItemCue cue{"sounds/storm.wav", "circle_storm.png", false, 2};
        return {global->stormCount, global->isStorm,       stormButton,
                labelCountStorm,    &GameScene::stormGame, cue};
    }
    }
    std::abort(); // every Item is named above
}

// A won item is credited and used at once, unless that item is already in force.
void GameScene::creditItem(Item item) {
    ItemSlot s = slot(item);
    // The item is added before it is used, because spendItem refuses an empty stock. From 0 the
    // count goes to 1 and back to 0; if the effect is already in force, the use is refused and the
    // count stays at 1.
    s.count += 1;
    if (s.label) s.label->setString(::to_string(s.count));
    (this->*s.use)(this);
    // Cleared only after the use, which needs it set to skip the pose and ring. The next button
    // press gets both again.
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

// These wrappers take no argument so that checkResult can choose one through a member pointer and
// call it one second after the slash.
void GameScene::updateLabelFire() { creditItem(FireItem); }
void GameScene::updateLabelIce() { creditItem(IceItem); }
void GameScene::updateLabelSlow() { creditItem(SlowItem); }
void GameScene::updateLabelStorm() { creditItem(StormItem); }
void GameScene::hideSlowItem() { hideItem(SlowItem); }
void GameScene::hideFireItem() { hideItem(FireItem); }
void GameScene::hideIceItem() { hideItem(IceItem); }
void GameScene::hideStormItem() { hideItem(StormItem); }

void GameScene::playSoundSlow() { Lib::shared()->playEffect("sounds/slow.wav"); }

// The attack has no stock in Global. What limits it is the button, which is disabled again once a
// weapon has been launched.
void GameScene::energyAttack() {
    if (itemsLocked()) return;
    Lib::shared()->playEffect("sounds/energy.wav");
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::Sprite* hero = eng::Sprite::create("AniPlayer1-1.png");
    // The hero's picture is loaded only for its size. Half its width lifts the start point: a
    // picture 120 wide on a 640 by 960 screen gives (320, 540).
    const float lift = hero ? hero->getContentSize().width * 0.5f : 0;
    const eng::Vec2 s(visible.width * 0.5f, visible.height * 0.5f + lift);

    SwordEffect::direction = 0;
    if (player) player->start(1.2f);
    const eng::Vec2 targets[4] = {{0, s.y}, {visible.width, s.y}, {s.x, visible.height}, {s.x, 0}};
    for (const eng::Vec2& target : targets) {
        WeaponEffect* weapon = nullptr;
        // The hero decides the weapon, and the same kind flies to each of the four sides. Heroes 1
        // and 5 reach the default case, and the method then returns before the button and bar are
        // changed.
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
        // The panel goes back to the state itemGame gave it, button off and bar at 5. Repeating
        // this for each weapon changes nothing further.
        if (energyButton) {
            energyButton->setEnabled(false);
            energyButton->setBright(false);
        }
        if (energyBar) energyBar->setPercentage(5);
    }
}

} // namespace com::zelbo::glyphfury
