/*
 * Loads, repairs and saves the state the scenes share. The first getInstance() call fills the
 * single instance from the store, reads the price data and then registers for a late read of the
 * store. setValues() takes its stored integers through readInRange() and its two hero lists
 * through rebuild(); saveValues() writes part of that state back.
 */
#include "state/global.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/store/settings_store.h"
#include "state/player_settings.h"
#include "state/prices.h"

namespace com::zelbo::glyphfury {
namespace {
void rebuild(std::vector<int>& list, const char* keyPrefix) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    list.clear();
    // With the boolean of slot 1 alone set, the list is 3 (heroOrder[1]) followed by 1, 5, 7,
    // which need no purchase. The result keeps heroOrder's order, whatever was bought first.
    for (int slot = 0; slot < kPurchaseSlots; ++slot) {
        if (store->getBoolForKey(keyPrefix + std::to_string(slot), false)) {
            list.push_back(heroOrder[static_cast<std::size_t>(slot)]);
        }
    }
    for (std::size_t i = kPurchaseSlots; i < heroOrder.size(); ++i) list.push_back(heroOrder[i]);
}

} // namespace

int readInRange(const std::string& key, int defaultValue, int lowest, int highest) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // A missing key yields the default. A stored coin value of -5 becomes 0, is logged and written
    // back, though not flushed here. std::clamp needs `lowest` to be no greater than `highest`.
    const int stored = store->getIntegerForKey(key, defaultValue);
    const int value = std::clamp(stored, lowest, highest);
    if (value != stored) {
        eng::log("STORE: \"%s\" holds %d, outside %d to %d; using %d", key.c_str(), stored, lowest, highest,
                 value);
        // In range in the store too, so the next load has nothing to say.
        store->setIntegerForKey(key, value);
    }
    return value;
}

Global* Global::getInstance() {
    static Global* instance = nullptr;
    if (!instance) {
        instance = new Global();
        instance->setValues();
        instance->data = eng::Files::getInstance()->getValueMapFromFile("data.plist");
        reportPriceProblems(instance->data);
        // Registered once the instance is filled. `instance` is static, so the lambda reaches it
        // without a capture.
        eng::SettingsStore::getInstance()->setLateReadListener(
            [](const eng::SettingsStore::Values& setBeforeRead) { instance->mergeLateStore(setBeforeRead); });
    }
    return instance;
}

void Global::setValues() {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    // The side points sit 4/7 of the way up: for a height of 1120, 1120 / 1.75 = 640.
    leftPoint = eng::Vec2(origin.x, visible.height / 1.75f);
    rightPoint = eng::Vec2(visible.width, visible.height / 1.75f);
    topPoint = eng::Vec2(visible.width * 0.5f, visible.height);
    bottomPoint = eng::Vec2(visible.width * 0.5f, 0.0f);

    // From here on memory is overwritten, so coins or items changed but not yet stored are
    // dropped.
    score = 0;
    bestScore = readInRange(PlayerSettings::bestScoreKey(), 0, 0, Score::kMax);
    coin = readInRange("coin", 100, 0, Coins::kMax);
    tutorialShown = readInRange("kShowTutorial", 0, 0, 1);
    indexHero = readInRange("indexHero", 7, 1, 7);
    isSlow = isFire = isStorm = isIce = false;
    slowCount = readInRange("slowCount", 0, 0, ItemCount::kMax);
    fireCount = readInRange("fireCount", 0, 0, ItemCount::kMax);
    stormCount = readInRange("stormCount", 0, 0, ItemCount::kMax);
    iceCount = readInRange("iceCount", 0, 0, ItemCount::kMax);
    updateHeroes();
    updateChecks();
}

void Global::saveValues() {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // bestScore must belong to the speed in force, as the key does; the settings screen re-reads
    // it after a speed change for this reason. indexHero and tutorialShown are not written here.
    store->setIntegerForKey(PlayerSettings::bestScoreKey(), bestScore);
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
