/*
 * Passes sound requests on to the audio engine after checking the stored switch and working out
 * the volume. Switch and volumes are read from the settings at each call, so no copy here can go
 * stale. An effect gets its gain as it starts, while a new music volume reaches a playing track
 * through applyMusicVolume.
 */
#include "state/lib.h"

#include <sstream>

#include "engine/audio/audio.h"
#include "engine/store/settings_store.h"
#include "state/player_settings.h"

namespace {
// The music sits under the effects; the player's music volume scales this.
constexpr float kMusicVolume = 0.3f;

// Turns the stored percent into a factor: 25 gives 0.25.
float effectsGain() {
    return static_cast<float>(com::zelbo::glyphfury::PlayerSettings::effectsVolume()) / 100.0f;
}
} // namespace

Lib* Lib::shared() {
    static Lib* instance = new Lib();
    return instance;
}

bool Lib::isSoundEnable() const {
    return eng::SettingsStore::getInstance()->getBoolForKey(kSoundEnableKey, true);
}

// Only stores the switch; stopping or starting the music to match is up to the caller.
void Lib::setSoundEnable(bool enable) {
    eng::SettingsStore::getInstance()->setBoolForKey(kSoundEnableKey, enable);
}

void Lib::playEffect(const std::string& file) {
    if (isSoundEnable()) eng::Audio::getInstance()->playEffect(file, false, 1.0f, 0.0f, effectsGain());
}

void Lib::playEffect(const std::string& file, bool loop) {
    if (isSoundEnable()) eng::Audio::getInstance()->playEffect(file, loop, 1.0f, 1.0f, effectsGain());
}

void Lib::playMusic(const std::string& file) {
    if (!isSoundEnable()) return;
    eng::Audio::getInstance()->playBackgroundMusic(file, true);
    // The start call takes no volume, so the player's level is set right after it.
    applyMusicVolume();
}

void Lib::applyMusicVolume() {
    const auto percent = static_cast<float>(com::zelbo::glyphfury::PlayerSettings::musicVolume());
    // At a music volume of 50 this gives 0.3 * 50 / 100 = 0.15.
    eng::Audio::getInstance()->setBackgroundMusicVolume(kMusicVolume * percent / 100.0f);
}

void Lib::stopMusic() {
    eng::Audio::getInstance()->stopBackgroundMusic(false);
}

void Lib::preloadMusic(const std::string& file) {
    eng::Audio::getInstance()->preloadBackgroundMusic(file);
}

void Lib::preloadEffect(const std::string& file) {
    eng::Audio::getInstance()->preloadEffect(file);
}

std::string to_string(int value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
