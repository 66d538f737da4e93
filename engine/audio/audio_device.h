#pragma once
// The contract between Audio and a sound system. Paths are full paths of existing
// files; handles are the device's own (a channel), reused once a sound ends.

#include <memory>
#include <string>

namespace eng {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual bool loadEffect(const std::string& path, std::string& error) = 0;
    // A handle >= 0, or -1 when nothing could be played (no free channel, not loaded).
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(int handle) = 0;
    virtual void stopAllEffects() = 0;
    // False when the handle's sound has ended (or never started).
    virtual bool isEffectPlaying(int handle) const = 0;

    virtual bool loadMusic(const std::string& path, std::string& error) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void unloadMusic(const std::string& path) = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0; // 0..1
};

struct AudioDeviceOptions {
    bool headless = false; // SDL's dummy driver: real mixing, no sound card
};

// SDL_mixer; null with a reason when no device can be opened (backend/sdl).
std::unique_ptr<AudioDevice> createSdlAudioDevice(const AudioDeviceOptions& options, std::string& error);

} // namespace eng
