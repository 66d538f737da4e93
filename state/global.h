#pragma once
// The game state every scene shares: this run's score and power-ups in force, and
// the player's saved part (best score, coins, item stock, heroes, chosen hero,
// tutorial flag), plus where enemies enter and the prices from "data.plist".
// Scenes read and write the fields directly; saveValues writes them to the store.
// Coins, stock and scores stop at their maximum; stored values outside their range
// are brought into it on load.

#include <array>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/value.h"
#include "engine/store/settings_store.h"
#include "state/bounded_count.h"

namespace com::zelbo::glyphfury {

// The hero selection screen's order. The first four are bought (purchase slots 0
// to 3); the last three are always available.
inline constexpr std::array<int, 7> heroOrder = {2, 3, 4, 6, 1, 5, 7};
inline constexpr int kPurchaseSlots = 4;

// A stored integer, brought into [lowest, highest] with one log line when it was outside.
int readInRange(const std::string& key, int defaultValue, int lowest, int highest);

class Global {
public:
    // Created (and loaded) on first use; never destroyed.
    static Global* getInstance();

    // Re-reads the stored part, recomputes the entry points and clears this run's
    // score and power-ups.
    void setValues();
    // Writes best score, coins and the four item counts, then flushes.
    void saveValues();
    // Rebuild heroes / checks from the stored "heroes%d" / "checks%d" booleans.
    void updateHeroes();
    void updateChecks();
    // The store was busy at launch and has been read now: adds what this session
    // earned and spent to what the file holds, and keeps what it unlocked or chose.
    void mergeLateStore(const eng::SettingsStore::Values& setBeforeRead);

    eng::Vec2 leftPoint;
    eng::Vec2 rightPoint;
    eng::Vec2 topPoint;
    eng::Vec2 bottomPoint;
    eng::ValueMap data;
    Score score = 0;
    // The best at the game speed in force (PlayerSettings::bestScoreKey()).
    Score bestScore = 0;
    Coins coin = 0;
    int tutorialShown = 0;
    int indexHero = 0;
    bool isSlow = false;
    bool isFire = false;
    bool isStorm = false;
    bool isIce = false;
    ItemCount slowCount = 0;
    ItemCount fireCount = 0;
    ItemCount stormCount = 0;
    ItemCount iceCount = 0;
    std::vector<int> heroes;
    std::vector<int> checks;

private:
    Global() = default;
};

} // namespace com::zelbo::glyphfury
