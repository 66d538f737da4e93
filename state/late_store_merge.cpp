// A store busy at launch is read later (the engine's store retries on later frames).
// Until then the session played from the defaults, so its coins and stock are a
// change from those defaults, added to what the file holds; the best score, the
// tutorial and the heroes only ever go up; a choice the session stored stands.

#include <algorithm>
#include <string>

#include "state/global.h"
#include "state/lib.h"
#include "state/player_settings.h"

namespace com::zelbo::glyphfury {
namespace {

constexpr int kDefaultCoins = 100;

bool wasSet(const eng::SettingsStore::Values& setBeforeRead, const std::string& key) {
    return setBeforeRead.count(key) != 0;
}

bool setTrue(const eng::SettingsStore::Values& setBeforeRead, const std::string& key) {
    const auto it = setBeforeRead.find(key);
    return it != setBeforeRead.end() && it->second != 0;
}

// The keys merged above by what they mean.
bool handled(const std::string& key) {
    static const char* const kMerged[] = {"coin",          "slowCount", "fireCount",
                                          "stormCount",    "iceCount",  "bestScore",
                                          "kShowTutorial", "indexHero", Lib::kSoundEnableKey};
    for (const char* merged : kMerged)
        if (key == merged) return true;
    for (const char* choice : PlayerSettings::kKeys)
        if (key == choice) return true;
    return key.rfind("heroes", 0) == 0 || key.rfind("checks", 0) == 0;
}

} // namespace

void Global::mergeLateStore(const eng::SettingsStore::Values& setBeforeRead) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();

    // The player's settings are their latest word, and the speed picks which best to merge.
    for (const char* choice : PlayerSettings::kKeys) {
        if (wasSet(setBeforeRead, choice))
            store->setIntegerForKey(choice, static_cast<int>(setBeforeRead.at(choice)));
    }

    coin = readInRange("coin", kDefaultCoins, 0, Coins::kMax) + (coin - kDefaultCoins);
    slowCount = readInRange("slowCount", 0, 0, ItemCount::kMax) + slowCount;
    fireCount = readInRange("fireCount", 0, 0, ItemCount::kMax) + fireCount;
    stormCount = readInRange("stormCount", 0, 0, ItemCount::kMax) + stormCount;
    iceCount = readInRange("iceCount", 0, 0, ItemCount::kMax) + iceCount;
    bestScore = std::max<int>(bestScore, readInRange(PlayerSettings::bestScoreKey(), 0, 0, Score::kMax));

    const int tutorial = readInRange("kShowTutorial", 0, 0, 1);
    if (setTrue(setBeforeRead, "kShowTutorial") && tutorial == 0) store->setIntegerForKey("kShowTutorial", 1);
    tutorialShown = std::max(tutorialShown, tutorial);

    if (wasSet(setBeforeRead, "indexHero")) {
        store->setIntegerForKey("indexHero", indexHero);
    } else {
        indexHero = readInRange("indexHero", 7, 1, 7);
    }
    for (int slot = 0; slot < kPurchaseSlots; ++slot) {
        for (const char* stem : {"heroes", "checks"}) {
            const std::string key = stem + std::to_string(slot);
            if (setTrue(setBeforeRead, key)) store->setBoolForKey(key, true);
        }
    }
    // The sound switch is the player's latest word, not an earning.
    if (wasSet(setBeforeRead, Lib::kSoundEnableKey))
        store->setIntegerForKey(Lib::kSoundEnableKey,
                                static_cast<int>(setBeforeRead.at(Lib::kSoundEnableKey)));
    // Anything else the session stored stands where the file had nothing.
    for (const auto& [key, value] : setBeforeRead) {
        if (!store->hasKey(key) && !handled(key)) store->setIntegerForKey(key, static_cast<int>(value));
    }

    updateHeroes();
    updateChecks();
    saveValues();
}

} // namespace com::zelbo::glyphfury
