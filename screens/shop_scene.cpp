/*
 * Builds the shop's front page from its layout and wires the three ways out of it. The items and
 * heroes buttons play the click and fade to their pages. The back button also writes the shared
 * Global fields to the store and flushes it before fading to the menu. The coin total is set as
 * text while the page is built, so it does not follow a later change of Global's coin by itself.
 */
#include "screens/shop_scene.h"

#include <cstdio>

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "platform/app_manager.h"
#include "screens/hero_layer.h"
#include "screens/item_layer.h"
#include "screens/menu_scene.h"
#include "screens/screen_helpers.h"
#include "state/global.h"
#include "state/language_manager.h"
#include "state/lib.h"
#include "state/player_settings.h"

namespace com::zelbo::glyphfury {

eng::Scene* ShopScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (ShopScene* layer = ShopScene::create()) scene->addChild(layer);
    return scene;
}

ShopScene* ShopScene::create() { return eng::createAutoreleased<ShopScene>(); }

bool ShopScene::init() {
    if (!Layer::init()) return false;
    addScreenBackground(this);
    rootNode = eng::LayoutLoader::load("ShopScene.csb");
    if (rootNode) {
        rootNode->setContentSize(eng::Director::getInstance()->getVisibleSize());
        eng::LayoutLoader::doLayout(rootNode);
        addChild(rootNode);
    }
    initAllButtons();
    AppManager::hideAd();
    return true;
}

void ShopScene::initAllButtons() {
    Global* global = Global::getInstance();
    // Coins stops at 999,999,999, which is nine digits and a terminator, so 16 characters are
    // enough. The cast makes the plain int that %d expects, as a variadic call does not apply the
    // class's own conversion.
    char coins[16];
    std::snprintf(coins, sizeof coins, "%d", static_cast<int>(global->coin));
    setText(rootNode, "lbCoin", coins);
    setText(rootNode, "textTotal", LanguageManager::getString("coin"));
    setText(rootNode, "textTitle", LanguageManager::getString("shop"));

    auto* items = findChild<eng::Button>(rootNode, "btnItems");
    // With the button missing, the caption look-ups get a null parent and return null, and
    // attachPressedLook() returns at once. The same holds for the heroes button.
    attachPressedLook(items, findChild<eng::Node>(items, "textItems"), findChild<eng::Node>(items, "textItemsPress"),
                      [] {
                          Lib::shared()->playEffect("sounds/button.wav");
                          eng::Director::getInstance()->replaceScene(
                              eng::TransitionScene::createFade(1.0f, ItemLayer::createScene()));
                      });
    auto* heroes = findChild<eng::Button>(rootNode, "btnHeroes");
    attachPressedLook(heroes, findChild<eng::Node>(heroes, "textHeroes"),
                      findChild<eng::Node>(heroes, "textHeroesPress"), [] {
                          Lib::shared()->playEffect("sounds/button.wav");
                          eng::Director::getInstance()->replaceScene(
                              eng::TransitionScene::createFade(1.0f, HeroLayer::createScene()));
                      });

    if (auto* back = findChild<eng::Button>(rootNode, "btnBack")) {
        back->addClickEventListener([](eng::Ref*) {
            Lib::shared()->playEffect("sounds/button.wav");
            Global* g = Global::getInstance();
            eng::SettingsStore* store = eng::SettingsStore::getInstance();
            // The key is asked for at the moment of writing, so it is the one for the game speed
            // in force. These are the values Global::saveValues() writes, plus the chosen hero,
            // which it leaves out; a newly saved count has to be added in both places.
            store->setIntegerForKey(PlayerSettings::bestScoreKey(), g->bestScore);
            store->setIntegerForKey("coin", g->coin);
            store->setIntegerForKey("slowCount", g->slowCount);
            store->setIntegerForKey("fireCount", g->fireCount);
            store->setIntegerForKey("stormCount", g->stormCount);
            store->setIntegerForKey("iceCount", g->iceCount);
            store->setIntegerForKey("indexHero", g->indexHero);
            store->flush();
            eng::Director::getInstance()->replaceScene(eng::TransitionScene::createFade(0.5f, MenuScene::createScene()));
        });
    }

    const std::string itemsText = LanguageManager::getString("items");
    const std::string heroesText = LanguageManager::getString("heroes");
    // The normal and pressed captions carry the same words, because attachPressedLook() shows one
    // in place of the other.
    setText(items, "textItems", itemsText);
    setText(items, "textItemsPress", itemsText);
    setText(heroes, "textHeroes", heroesText);
    setText(heroes, "textHeroesPress", heroesText);
}

} // namespace com::zelbo::glyphfury
