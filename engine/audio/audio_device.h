#pragma once
// The contract between Audio and a sound system. Paths are full paths of existing
// files; handles are the device's own (a channel), reused once a sound ends.

#include <functional>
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
    bool headless = false; // real mixing, no sound card
};

// Opens a device: null, with the reason, when it cannot.
using AudioDeviceOpener = std::function<std::unique_ptr<AudioDevice>(std::string& error)>;

} // namespace eng
