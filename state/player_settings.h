#pragma once
// The player's choices from the settings screen, each under a key of its own in the settings
// store, read at every use so a change is in effect at once. Absent keys give the game as it
// always played: a normal red trail, right-handed, plain enemies, full speed, the device's
// language and full volumes. A stored value outside its choices reads as that default.

#include <array>
#include <string>

namespace com::zelbo::glyphfury {

enum class TrailWidth { Thin, Normal, Bold };
enum class TrailColour { Red, White, Yellow, Outline };

// The languages the game has texts for, in the settings screen's order.
inline constexpr std::array<const char*, 4> kLanguages = {"en", "fr", "de", "es"};
// Game speeds in percent of the walking and spawning pace, fastest first.
inline constexpr std::array<int, 3> kSpeeds = {100, 85, 70};
// Volume steps in percent.
inline constexpr std::array<int, 5> kVolumes = {0, 25, 50, 75, 100};

class PlayerSettings {
public:
    static constexpr const char* kTrailWidthKey = "trailWidth";
    static constexpr const char* kTrailColourKey = "trailColour";
    static constexpr const char* kLeftHandedKey = "leftHanded";
    static constexpr const char* kClearEnemiesKey = "clearEnemies";
    static constexpr const char* kSpeedKey = "gameSpeed";
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kEffectsVolumeKey = "effectsVolume";
    static constexpr const char* kMusicVolumeKey = "musicVolume";
    static constexpr std::array<const char*, 8> kKeys = {kTrailWidthKey,    kTrailColourKey, kLeftHandedKey,
                                                         kClearEnemiesKey,  kSpeedKey,       kLanguageKey,
                                                         kEffectsVolumeKey, kMusicVolumeKey};

    static TrailWidth trailWidth();
    static void setTrailWidth(TrailWidth width);
    static TrailColour trailColour();
    static void setTrailColour(TrailColour colour);

    // The item buttons, energy panel and coin counter on the left, clear of a left drawing hand.
    static bool leftHanded();
    static void setLeftHanded(bool left);

    // Each enemy kind carries a shape of its own, and symbol cards are drawn larger.
    static bool clearEnemies();
    static void setClearEnemies(bool clear);

    // 100, 85 or 70: the player's choice, or while a run holds its speed, that run's.
    static int speedPercent();
    static void setSpeedPercent(int percent);
    // The player's choice alone, held or not: the speed a new run starts at.
    static int chosenSpeedPercent();
    // A run is played at one speed, so that its score counts at one speed: from its start until
    // it is left, the speed it holds (a resumed run's is the one it was saved at) is in force,
    // whatever the setting says meanwhile. `run` only tells whose hold it is.
    static void holdSpeed(const void* run, int percent);
    // Lets go of the hold `run` took, if that one is still in force; true if it was.
    static bool releaseSpeed(const void* run);
    // The pace as a factor: walks last 1 / pace as long, enemies come 1 / pace as far apart.
    static float pace() { return static_cast<float>(speedPercent()) / 100.0f; }
    // Where the best score at this speed is kept: "bestScore" at full speed, as always, and
    // "bestScore85" or "bestScore70" for the slower ones.
    static std::string bestScoreKey(int percent);
    static std::string bestScoreKey() { return bestScoreKey(speedPercent()); }

    // The language chosen in the game, or "" to follow the device (or the --lang flag).
    static std::string language();
    static void setLanguage(const std::string& code);

    // 0 to 100 in steps of 25.
    static int effectsVolume();
    static void setEffectsVolume(int percent);
    static int musicVolume();
    static void setMusicVolume(int percent);

    PlayerSettings() = delete;
};

} // namespace com::zelbo::glyphfury
