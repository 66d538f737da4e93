#pragma once
// The game's one way to play sound: every play call honours the player's sound
// switch, kept in the settings store under "SoundEnable" (absent means on).
// Preloading ignores the switch, so turning sound on later never stalls. Effects play at
// the player's effects volume and the music at 0.3 of the player's music volume.

#include <string>

class Lib {
public:
    static constexpr const char* kSoundEnableKey = "SoundEnable";

    // Created on first use and never destroyed.
    static Lib* shared();

    bool isSoundEnable() const;
    // Not flushed: it reaches the file with the next save of the game state.
    void setSoundEnable(bool enable);

    // Once, centred.
    void playEffect(const std::string& file);
    // The power-up form: panned fully right.
    void playEffect(const std::string& file, bool loop);
    // Loops, at volume 0.3 scaled by the music volume.
    void playMusic(const std::string& file);
    // Brings the playing music to the player's music volume (a change in the settings).
    void applyMusicVolume();
    // Keeps the music loaded for the next start.
    void stopMusic();
    void preloadMusic(const std::string& file);
    void preloadEffect(const std::string& file);

private:
    Lib() = default;
};

// Decimal text of a value, "-" first for negatives (labels, picture names, keys).
// Always called as ::to_string, so that no call reads as (or finds) std::to_string.
std::string to_string(int value);
