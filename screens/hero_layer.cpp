/*
 * Sells heroes for coins and lets the player pick the one to use. Building the layer reads the
 * prices into a file-level array, marks owned heroes and wires the buttons; a purchase then takes
 * its price from that array, lowers the coins in Global and records the ownership in the settings
 * store. The check boxes act as one group whose choice goes to Global as a hero index, translated
 * through heroOrder. Tags carry the slot or position from the wiring to the handlers, so they must
 * be set before a click can arrive.
 */
#include "screens/hero_layer.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "platform/app_manager.h"
#include "screens/refusal.h"
#include "screens/screen_helpers.h"
#include "screens/shop_scene.h"
#include "state/global.h"
#include "state/language_manager.h"
#include "state/lib.h"
#include "state/prices.h"

using com::zelbo::glyphfury::findChild;
using com::zelbo::glyphfury::Global;
using com::zelbo::glyphfury::heroOrder;
using com::zelbo::glyphfury::setText;

namespace {

// Nothing where data.plist gives no usable price: that hero is not for sale.
std::array<std::optional<int>, 4> heroPrices;

// Sixteen characters hold any 32-bit int: the longest, -2147483648, takes eleven and the
// terminator one more.
std::string decimal(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The stored keys of a purchase slot: "heroes%d" and "checks%d".
std::string key(const std::string& stem, int slot) { return stem + std::to_string(slot); }

void backToShop() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionScene::createFade(0.5f, com::zelbo::glyphfury::ShopScene::createScene()));
}

// Accepts null because findChild may find nothing in the layout.
void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

eng::Scene* HeroLayer::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (HeroLayer* layer = HeroLayer::create()) scene->addChild(layer);
    return scene;
}

HeroLayer* HeroLayer::create() { return eng::createAutoreleased<HeroLayer>(); }

bool HeroLayer::init() {
    if (!Layer::init()) return false;
    setKeyboardEnabled(true);

    com::zelbo::glyphfury::addScreenBackground(this);

    Global* global = Global::getInstance();
    // Prices are read again each time the layer is built, and before the item loop below needs
    // them.
    for (int slot = 0; slot < 4; ++slot) {
        heroPrices[static_cast<std::size_t>(slot)] = com::zelbo::glyphfury::priceOf(global->data, "heros", slot);
    }

    const std::string buyText = LanguageManager::getString("buy");
    const std::string heroesText = LanguageManager::getString("heroes");
    const std::string coinText = LanguageManager::getString("coin");

    rootNode = eng::LayoutLoader::load("HeroLayer.csb");
    if (rootNode) addChild(rootNode);

    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // The list is rebuilt from the layout; its order is the order in which the boxes are found.
    listCheck.clear();
    for (int position = 0; position < 7; ++position) {
        auto* box = findChild<eng::CheckBox>(rootNode, "ch" + std::to_string(position + 1));
        if (!box) continue;
        listCheck.push_back(box);
        box->setSelected(false);
        // heroOrder turns a box's place on the screen into the hero index kept in Global, and the
        // hero in use starts out ticked.
        if (heroOrder[static_cast<std::size_t>(position)] == global->indexHero) box->setSelected(true);
    }
    for (std::size_t position = 0; position < listCheck.size(); ++position) {
        eng::CheckBox* box = listCheck[position];
        // Visibility is only switched on here; the box of a hero not owned keeps what the layout
        // gives it. The key uses the same number as the purchase slot, so slot 2 and position 2
        // both read "heroes2".
        if (store->getBoolForKey(key("heroes", static_cast<int>(position)))) box->setVisible(true);
        box->setTag(static_cast<int>(position));
        box->addClickEventListener([this, box](eng::Ref*) { select(box); });
    }

    for (int slot = 0; slot < 4; ++slot) {
        eng::Node* item = findChild<eng::Node>(rootNode, "item" + std::to_string(slot + 1));
        const std::optional<int> price = heroPrices[static_cast<std::size_t>(slot)];
        // A missing price is shown as the not-for-sale text, while a real price of 0 is still
        // shown as a number.
        setText(item, "price", price ? decimal(*price) : com::zelbo::glyphfury::kNotForSale);
        auto* buyButton = findChild<eng::Button>(item, "buy");
        if (!price) com::zelbo::glyphfury::showNotForSale(buyButton);
        setText(buyButton, "textbuy", buyText);
        setText(buyButton, "textbuyPress", buyText);
        // An owned hero shows no price, no buy button and no "sp" node; buy hides the same three
        // after a purchase.
        if (store->getBoolForKey(key("heroes", slot))) {
            showNode(findChild<eng::Node>(item, "price"), false);
            showNode(buyButton, false);
            showNode(findChild<eng::Node>(item, "sp"), false);
        }
        if (!buyButton) continue;
        // The handler reads the slot back from this tag when the button is clicked.
        buyButton->setTag(slot);
        com::zelbo::glyphfury::attachPressedLook(buyButton, findChild<eng::Node>(buyButton, "textbuy"),
                                                 findChild<eng::Node>(buyButton, "textbuyPress"),
                                                 [this, buyButton] {
                                                     Lib::shared()->playEffect("sounds/button.wav");
                                                     buy(buyButton->getTag());
                                                 });
    }

    if (auto* back = findChild<eng::Button>(rootNode, "back")) {
        com::zelbo::glyphfury::attachClick(back, [this] {
            // Leaving with no box ticked falls back to hero index 1, so that the next run has a
            // hero.
            bool anySelected = false;
            for (eng::CheckBox* box : listCheck) anySelected = anySelected || box->isSelected();
            if (!anySelected) Global::getInstance()->indexHero = 1;
            backToShop();
        });
    }
    setText(rootNode, "coins", decimal(global->coin));
    setText(rootNode, "textHeroes", heroesText);
    setText(rootNode, "textTotal", coinText);
    AppManager::hideAd();
    return true;
}

void HeroLayer::buy(int slot) {
    // The slot indexes heroPrices, which has four entries.
    if (slot < 0 || slot > 3) return;
    const std::optional<int> price = heroPrices[static_cast<std::size_t>(slot)];
    // A hero without a price cannot be bought, and the click ends without a refusal.
    if (!price) return;
    Global* global = Global::getInstance();
    eng::Node* item = findChild<eng::Node>(rootNode, "item" + std::to_string(slot + 1));
    // With 500 coins and a price of 300, 200 remain; with 200 coins the result is -100 and the
    // purchase is refused before anything has changed. A price equal to the coins is accepted and
    // leaves 0.
    const int remaining = global->coin - *price;
    if (remaining < 0) {
        com::zelbo::glyphfury::refuse(findChild<eng::Node>(item, "price"));
        return;
    }
    global->coin = remaining;
    setText(rootNode, "coins", decimal(remaining));
    showNode(findChild<eng::Node>(item, "buy"), false);
    // The hero can be picked at once, without building the layer again. The bound covers a layout
    // with fewer boxes than slots.
    if (static_cast<std::size_t>(slot) < listCheck.size()) listCheck[static_cast<std::size_t>(slot)]->setVisible(true);
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setBoolForKey(key("checks", slot), true);
    global->updateChecks();
    showNode(findChild<eng::Node>(item, "price"), false);
    showNode(findChild<eng::Node>(item, "sp"), false);
    // This key is what init reads to recognise an owned hero the next time the layer is built.
    store->setBoolForKey(key("heroes", slot), true);
    // The lowered coin count goes into the same flush as the ownership, so a game
    // closed before leaving the shop never gives the hero for free.
    store->setIntegerForKey("coin", global->coin);
    store->flush();
    // Called last, when the ownership is already in the store.
    global->updateHeroes();
}

// Makes the boxes work like radio buttons by clearing all but the clicked one. The clicked box's
// own tick is not touched here, so the group may end up with none ticked, which the back button
// allows for.
void HeroLayer::select(eng::CheckBox* box) {
    Lib::shared()->playEffect("sounds/button.wav");
    const int position = box->getTag();
    // Only tags 0 to 6, the positions given out in init, may index heroOrder.
    if (position >= 0 && position < 7) Global::getInstance()->indexHero = heroOrder[static_cast<std::size_t>(position)];
    for (eng::CheckBox* other : listCheck) {
        if (other != box) other->setSelected(false);
    }
}

void HeroLayer::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) return;
    // The scene change is put on a zero-delay timer instead of being made inside the key event.
    // The callback captures nothing, so it does not depend on this layer.
    scheduleOnce([](float) { backToShop(); }, 0, "next");
}
