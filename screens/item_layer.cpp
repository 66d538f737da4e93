/*
 * Sells power-ups for coins, one per click. Building the layer reads four prices into a file-level
 * array and fills one panel per item with its name, stock and price; the buy buttons carry the
 * item's index as their tag. A purchase uses that index to find the price, the stock counter and
 * the panel, so prices, counters, name keys and panels must all keep the same order. Coins and
 * stock live in Global, and they are saved together after each purchase.
 */
#include "screens/item_layer.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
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
using com::zelbo::glyphfury::ItemCount;
using com::zelbo::glyphfury::setText;

namespace {

// Nothing where data.plist gives no usable price: that item is not for sale.
std::array<std::optional<int>, 4> itemPrices;

// The buffer is ample for a 32-bit int, which needs at most eleven characters and the terminator.
std::string decimal(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The shop's order: slow, fire, ice, storm.
ItemCount& itemCount(int index) {
    // Returns a reference, so that an increment in buy reaches the counter in Global. Every index
    // other than 0, 1 and 2 ends at the storm counter, which is why buy checks the range first.
    Global* global = Global::getInstance();
    switch (index) {
    case 0: return global->slowCount;
    case 1: return global->fireCount;
    case 2: return global->iceCount;
    default: return global->stormCount;
    }
}

// Must stay in the order of itemCount, or a panel would show one item's name beside another's
// stock.
const char* const kNameKeys[4] = {"slow_item", "fire_item", "ice_item", "storm_item"};

// Indexes start at 0 but the panels at 1: index 0 finds "item1".
eng::Node* panel(eng::Node* root, int index) { return findChild<eng::Node>(root, "item" + std::to_string(index + 1)); }

void backToShop() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionScene::createFade(0.5f, com::zelbo::glyphfury::ShopScene::createScene()));
}

} // namespace

eng::Scene* ItemLayer::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (ItemLayer* layer = ItemLayer::create()) scene->addChild(layer);
    return scene;
}

ItemLayer* ItemLayer::create() { return eng::createAutoreleased<ItemLayer>(); }

bool ItemLayer::init() {
    if (!Layer::init()) return false;
    setKeyboardEnabled(true);

    // The prices must be in place before the panels below show them and before a click can reach
    // buy.
    for (int index = 0; index < 4; ++index) {
        itemPrices[static_cast<std::size_t>(index)] =
            com::zelbo::glyphfury::priceOf(Global::getInstance()->data, "items", index);
    }

    const std::string buyText = LanguageManager::getString("buy");
    const std::string coinText = LanguageManager::getString("coin");
    const std::string title = LanguageManager::getString("buy_items");

    com::zelbo::glyphfury::addScreenBackground(this);
    rootNode = eng::LayoutLoader::load("ItemLayer.csb");
    if (rootNode) addChild(rootNode);

    setText(rootNode, "textBuyItems", title);
    for (int index = 0; index < 4; ++index) {
        eng::Node* item = panel(rootNode, index);
        setText(item, "count", decimal(itemCount(index)));
        setText(item, "textItem", LanguageManager::getString(kNameKeys[index]));
        const std::optional<int> price = itemPrices[static_cast<std::size_t>(index)];
        setText(item, "price", price ? decimal(*price) : com::zelbo::glyphfury::kNotForSale);
        auto* buyButton = findChild<eng::Button>(item, "buy");
        // A panel without a button still shows its name, stock and price; only the wiring is
        // skipped.
        if (!buyButton) continue;
        if (!price) com::zelbo::glyphfury::showNotForSale(buyButton);
        setText(buyButton, "textBuy", buyText);
        setText(buyButton, "textBuyPress", buyText);
        // The click handler passes this tag to buy as the item's index.
        buyButton->setTag(index);
        com::zelbo::glyphfury::attachPressedLook(buyButton, findChild<eng::Node>(buyButton, "textBuy"),
                                                 findChild<eng::Node>(buyButton, "textBuyPress"),
                                                 [this, buyButton] {
                                                     Lib::shared()->playEffect("sounds/button.wav");
                                                     buy(buyButton->getTag());
                                                 });
    }

    if (auto* back = findChild<eng::Button>(rootNode, "back")) {
        com::zelbo::glyphfury::attachClick(back, backToShop);
    }
    setText(rootNode, "coins", decimal(Global::getInstance()->coin));
    setText(rootNode, "textTotal", coinText);
    AppManager::hideAd();
    return true;
}

void ItemLayer::buy(int index) {
    // Keeps the index inside the four prices and away from the default case of itemCount.
    if (index < 0 || index > 3) return;
    const std::optional<int> price = itemPrices[static_cast<std::size_t>(index)];
    // An item without a price ends here, with coins and stock untouched.
    if (!price) return;
    Global* global = Global::getInstance();
    // With 250 coins and a price of 100, 150 remain. A price equal to the coins leaves 0 and is
    // accepted.
    const int remaining = global->coin - *price;
    // Too few coins, or a stock that cannot grow: the price says no.
    if (remaining < 0 || itemCount(index) >= ItemCount::kMax) {
        com::zelbo::glyphfury::refuse(findChild<eng::Node>(panel(rootNode, index), "price"));
        return;
    }
    global->coin = remaining;
    setText(rootNode, "coins", decimal(remaining));
    itemCount(index) += 1;
    // Read back from the counter after the increment, so the label shows the stock as it is
    // stored.
    setText(panel(rootNode, index), "count", decimal(itemCount(index)));
    // Coins and stock in one flush, at once: a crash in the shop undoes nothing.
    global->saveValues();
}

void ItemLayer::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) return;
    // Leaves through a zero-delay timer, outside the key event itself; the callback needs nothing
    // from the layer.
    scheduleOnce([](float) { backToShop(); }, 0, "next");
}
