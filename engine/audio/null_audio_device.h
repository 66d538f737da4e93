#pragma once
// The device of a machine without sound: accepts everything, plays nothing.

#include "engine/audio/audio_device.h"

namespace eng {

class NullAudioDevice : public AudioDevice {
public:
    bool loadEffect(const std::string& path, std::string& error) override;
    // Gives no handle, so stopEffect() and isEffectPlaying() have no sound to act on.
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;
    bool isEffectPlaying(int handle) const override;
    bool loadMusic(const std::string& path, std::string& error) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void unloadMusic(const std::string& path) override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
};

} // namespace eng
