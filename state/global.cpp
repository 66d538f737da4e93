#include "state/global.h"

#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/store/settings_store.h"

namespace com::zelbo::glyphfury {
namespace {
void rebuild(std::vector<int>& list, const char* keyPrefix) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    list.clear();
    for (int slot = 0; slot < kPurchaseSlots; ++slot) {
        if (store->getBoolForKey(keyPrefix + std::to_string(slot), false)) {
            list.push_back(heroOrder[static_cast<std::size_t>(slot)]);
        }
    }
    for (std::size_t i = kPurchaseSlots; i < heroOrder.size(); ++i) list.push_back(heroOrder[i]);
}

// The shops read a missing price as 0; the content error is reported once, here.
void checkPrices(const eng::ValueMap& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || it->second.getType() != eng::Value::Type::Vector) {
        eng::log("DATA: data.plist has no \"%s\" array; those prices read as 0", key);
        return;
    }
    const eng::ValueVector& list = it->second.asValueVector();
    for (std::size_t index = 0; index < kPurchaseSlots; ++index) {
        const bool priced = index < list.size() && list[index].getType() == eng::Value::Type::Map &&
                            list[index].asValueMap().count("price") != 0;
        if (!priced) {
            eng::log("DATA: data.plist: \"%s\" entry %zu has no \"price\"; it reads as 0", key, index);
            return;
        }
    }
}
} // namespace

Global* Global::getInstance() {
    static Global* instance = nullptr;
    if (!instance) {
        instance = new Global();
        instance->setValues();
        instance->data = eng::Files::getInstance()->getValueMapFromFile("data.plist");
        checkPrices(instance->data, "items");
        checkPrices(instance->data, "heros");
    }
    return instance;
}

void Global::setValues() {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    leftPoint = eng::Vec2(origin.x, visible.height / 1.75f);
    rightPoint = eng::Vec2(visible.width, visible.height / 1.75f);
    topPoint = eng::Vec2(visible.width * 0.5f, visible.height);
    bottomPoint = eng::Vec2(visible.width * 0.5f, 0.0f);

    score = 0;
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    bestScore = store->getIntegerForKey("bestScore", 0);
    coin = store->getIntegerForKey("coin", 100);
    tutorialShown = store->getIntegerForKey("kShowTutorial", 0);
    indexHero = store->getIntegerForKey("indexHero", 7);
    isSlow = isFire = isStorm = isIce = false;
    slowCount = store->getIntegerForKey("slowCount", 0);
    fireCount = store->getIntegerForKey("fireCount", 0);
    stormCount = store->getIntegerForKey("stormCount", 0);
    iceCount = store->getIntegerForKey("iceCount", 0);
    updateHeroes();
    updateChecks();
}

void Global::saveValues() {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setIntegerForKey("bestScore", bestScore);
    store->setIntegerForKey("coin", coin);
    store->setIntegerForKey("slowCount", slowCount);
    store->setIntegerForKey("fireCount", fireCount);
    store->setIntegerForKey("stormCount", stormCount);
    store->setIntegerForKey("iceCount", iceCount);
    store->flush();
}

void Global::updateHeroes() { rebuild(heroes, "heroes"); }

void Global::updateChecks() { rebuild(checks, "checks"); }

} // namespace com::zelbo::glyphfury
