#pragma once
// A run kept for later: what the game scene needs to rebuild an interrupted run where
// it stood. It lives in a file of its own beside the store ("savedrun.json"), written
// whole in one step; a file that does not read as a run is dropped with one log line.
// The item stock is not in it: the player's store holds it, saved at the same moments.

#include <optional>
#include <string>
#include <vector>

namespace com::zelbo::glyphfury {

struct SavedEnemy {
    std::vector<std::string> names; // the slashed ones read "moved"
    int index = 0;                  // the symbol shown
    int side = 0;
    int type = 1;
    int state = 0;
    float x = 0, y = 0;

    bool operator==(const SavedEnemy&) const = default;
};

// A power-up in force and how long it has been.
struct SavedPowerUp {
    bool inForce = false;
    float elapsed = 0;

    bool operator==(const SavedPowerUp&) const = default;
};

struct SavedRun {
    int score = 0;
    int hero = 7;
    int background = 1;
    int map = 1;
    int decoration = 1;
    int speed = 100; // the game speed it was played at, in percent
    int spawnCount = 0;
    float spawnTimer = 0;
    float spawnInterval = 1.5f;
    float energy = 5; // the bar, in percent
    SavedPowerUp slow, ice, fire, storm;
    std::vector<SavedEnemy> enemies;

    bool operator==(const SavedRun&) const = default;

    std::string encode() const;
    // Null, with what is wrong in `problem`, for text that is not a whole, sensible run.
    static std::optional<SavedRun> decode(const std::string& text, std::string& problem);

    // --- The file in the data folder ------------------------------------------------
    static std::string path();
    // The saved run, if there is one; a damaged one is removed, with one "RUN:" line.
    static std::optional<SavedRun> load();
    bool store() const;
    static void clear();
    // Off while the demo plays: its runs are not the player's, so none is written, and the
    // one the player left saved is neither replaced nor dropped.
    static void setKeeping(bool keep);
};

} // namespace com::zelbo::glyphfury
