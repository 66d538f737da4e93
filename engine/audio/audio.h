#pragma once
// Sound effects and one background music track. Names resolve through Files; a
// missing or undecodable sound is reported once in an "AUDIO: ..." line and skipped.
// The device opens on first use, with the opener the program handed in; a silent
// null device stands in when there is no opener or it finds no usable sound card.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_device.h"

namespace eng {

// What the game asked for, as tests observe it (file as the game named it).
struct AudioEvent {
    enum class Kind { PreloadEffect, PlayEffect, PreloadMusic, PlayMusic, StopMusic, MusicVolume } kind;
    std::string file;
    bool loop = false;
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
};

class Audio {
public:
    // Created on first use and never destroyed.
    static Audio* getInstance();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    void preloadEffect(const std::string& file);
    // pan -1 (left) .. 1 (right), gain 0..1; pitch is passed on (a device may
    // ignore it). Returns 0 when nothing plays (missing file, no free channel,
    // no sound device), else an id never reused: stopping an ended effect is a no-op.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    bool isEffectPreloaded(const std::string& file) const;

    void preloadBackgroundMusic(const std::string& file);
    // Replaces any music playing.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;
    bool isMusicPreloaded(const std::string& file) const;
    // 0..1, kept across device changes.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

    void setObserver(std::function<void(const AudioEvent&)> observer) { _observer = std::move(observer); }

    // How the next use opens a device when none is open (the program hands in its platform's).
    void setDeviceOpener(AudioDeviceOpener opener) { _opener = std::move(opener); }
    // Uses this device from now on (tests); null closes the current one, and the
    // next use opens one again.
    void setDevice(std::unique_ptr<AudioDevice> device);
    // Stops everything and closes the device (application teardown).
    void end() { setDevice(nullptr); }

private:
    Audio() = default;
    AudioDevice& device();
    // The full path of a sound, or "" after reporting it missing.
    std::string resolve(const std::string& file);
    bool loadEffect(const std::string& path);
    bool loadMusic(const std::string& path);
    void notify(AudioEvent::Kind kind, const std::string& file, bool loop = false, float pitch = 1.0f,
                float pan = 0.0f, float gain = 1.0f);

    AudioDeviceOpener _opener;
    std::unique_ptr<AudioDevice> _device;
    std::function<void(const AudioEvent&)> _observer;
    std::set<std::string> _effects;        // full paths the device holds
    std::set<std::string> _music;          // full paths the device holds
    std::set<std::string> _reported;       // names already logged as missing or bad
    std::map<int, unsigned> _handleOwners; // device handle -> id of the effect last played on it
    std::string _currentMusic;             // full path
    std::string _currentMusicName;         // as the game named it
    unsigned _nextId = 1;
    float _musicVolume = 1.0f;
};

} // namespace eng
