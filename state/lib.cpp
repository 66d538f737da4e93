#include "state/lib.h"

#include <sstream>

#include "engine/audio/audio.h"
#include "engine/store/settings_store.h"

namespace {
constexpr float kMusicVolume = 0.3f;
}

Lib* Lib::shared() {
    static Lib* instance = new Lib();
    return instance;
}

bool Lib::isSoundEnable() const {
    return eng::SettingsStore::getInstance()->getBoolForKey(kSoundEnableKey, true);
}

void Lib::setSoundEnable(bool enable) {
    eng::SettingsStore::getInstance()->setBoolForKey(kSoundEnableKey, enable);
}

void Lib::playEffect(const std::string& file) {
    if (isSoundEnable()) eng::Audio::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void Lib::playEffect(const std::string& file, bool loop) {
    if (isSoundEnable()) eng::Audio::getInstance()->playEffect(file, loop, 1.0f, 1.0f, 1.0f);
}

void Lib::playMusic(const std::string& file) {
    if (!isSoundEnable()) return;
    eng::Audio* audio = eng::Audio::getInstance();
    audio->playBackgroundMusic(file, true);
    audio->setBackgroundMusicVolume(kMusicVolume);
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
