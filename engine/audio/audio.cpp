/*
 * Plays effects and one music track through a device that is opened only when a sound is first
 * loaded. A request goes through the same steps: resolve the name to a full path, load it once per
 * device, tell the observer, then call the device. The loaded sets mirror what the current device
 * holds, so they are cleared whenever it is replaced. Stop and volume calls do not open a device;
 * the volume is remembered and applied when one arrives.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/null_audio_device.h"
#include "engine/base/log.h"
#include "engine/files/files.h"

namespace eng {
namespace {

// NaN or infinity from a caller's arithmetic must not reach the mixer.
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

} // namespace

Audio* Audio::getInstance() {
    static Audio* instance = new Audio();
    return instance;
}

// Tries the opener, then falls back to the silent device, so the result is always usable. The
// fallback is kept like a real device: the opener is not tried again until setDevice(nullptr)
// clears it.
AudioDevice& Audio::device() {
    if (!_device) {
        std::string error;
        if (_opener) _device = _opener(error);
        if (!_device) {
            if (_opener) log("AUDIO: no sound device (%s); playing silently", error.c_str());
            _device = std::make_unique<NullAudioDevice>();
        }
        // The volume may have been set while no device was open.
        _device->setMusicVolume(_musicVolume);
    }
    return *_device;
}

// Loaded paths and handles belong to the old device and mean nothing to the new one. _nextId
// carries on, so an id handed out earlier does not match an effect on the new device.
void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    if (_device) {
        _device->stopAllEffects();
        _device->stopMusic();
    }
    _device = std::move(device);
    _effects.clear();
    _music.clear();
    _handleOwners.clear();
    _currentMusic.clear();
    _currentMusicName.clear();
    if (_device) _device->setMusicVolume(_musicVolume);
}

std::string Audio::resolve(const std::string& file) {
    std::string path = Files::getInstance()->fullPathForFilename(file);
    // insert() reports whether the name is new, which limits the log to one line per name.
    if (path.empty() && _reported.insert(file).second) log("AUDIO: cannot find %s", file.c_str());
    return path;
}

// Only success is remembered. A failed load is tried again on the next call, but logged once.
bool Audio::loadEffect(const std::string& path) {
    if (_effects.count(path)) return true;
    std::string error;
    if (!device().loadEffect(path, error)) {
        if (_reported.insert(path).second) log("AUDIO: cannot load %s: %s", path.c_str(), error.c_str());
        return false;
    }
    _effects.insert(path);
    return true;
}

bool Audio::loadMusic(const std::string& path) {
    if (_music.count(path)) return true;
    std::string error;
    if (!device().loadMusic(path, error)) {
        if (_reported.insert(path).second) log("AUDIO: cannot load %s: %s", path.c_str(), error.c_str());
        return false;
    }
    _music.insert(path);
    return true;
}

void Audio::notify(AudioEvent::Kind kind, const std::string& file, bool loop, float pitch, float pan,
                   float gain) {
    if (_observer) _observer(AudioEvent{kind, file, loop, pitch, pan, gain});
}

void Audio::preloadEffect(const std::string& file) {
    const std::string path = resolve(file);
    if (path.empty() || !loadEffect(path)) return;
    notify(AudioEvent::Kind::PreloadEffect, file);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const std::string path = resolve(file);
    if (path.empty() || !loadEffect(path)) return 0;
    pitch = finiteOr(pitch, 1.0f);
    // Out-of-range values are clamped and non-finite ones replaced: a pan of 3 becomes 1, a NaN
    // pan becomes 0.
    pan = std::clamp(finiteOr(pan, 0.0f), -1.0f, 1.0f);
    gain = std::clamp(finiteOr(gain, 1.0f), 0.0f, 1.0f);
    // The observer hears of the request before the device answers, so also when no channel is free
    // or the device is silent.
    notify(AudioEvent::Kind::PlayEffect, file, loop, pitch, pan, gain);
    const int handle = device().playEffect(path, loop, pitch, pan, gain);
    if (handle < 0) return 0;
    const unsigned id = _nextId++;
    // 0 means that nothing plays, so the counter skips it when it wraps.
    if (_nextId == 0) _nextId = 1;
    // Overwrites the previous owner of a reused handle. If effect 5 ended on channel 2 and effect
    // 9 now plays there, stopEffect(5) finds no entry and leaves 9 alone.
    _handleOwners[handle] = id;
    return id;
}

void Audio::stopEffect(unsigned id) {
    if (id == 0 || !_device) return;
    for (auto it = _handleOwners.begin(); it != _handleOwners.end(); ++it) {
        if (it->second != id) continue;
        // A sound that has already ended only loses its entry.
        if (_device->isEffectPlaying(it->first)) _device->stopEffect(it->first);
        _handleOwners.erase(it);
        return;
    }
}

void Audio::stopAllEffects() {
    if (_device) _device->stopAllEffects();
    _handleOwners.clear();
}

bool Audio::isEffectPreloaded(const std::string& file) const {
    // Asks Files directly rather than resolve(), so a mere query does not log a missing sound.
    const std::string path = Files::getInstance()->fullPathForFilename(file);
    return !path.empty() && _effects.count(path) != 0;
}

void Audio::preloadBackgroundMusic(const std::string& file) {
    const std::string path = resolve(file);
    if (path.empty() || !loadMusic(path)) return;
    notify(AudioEvent::Kind::PreloadMusic, file);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    if (path.empty() || !loadMusic(path)) return;
    notify(AudioEvent::Kind::PlayMusic, file, loop);
    // The current track changes only if the device accepts the new one; stopBackgroundMusic()
    // relies on it to know what to unload.
    if (device().playMusic(path, loop)) {
        _currentMusic = path;
        _currentMusicName = file;
    }
}

void Audio::stopBackgroundMusic(bool releaseData) {
    // Sent even with no device open; the name is empty when no track is current.
    notify(AudioEvent::Kind::StopMusic, _currentMusicName);
    if (!_device) return;
    _device->stopMusic();
    if (releaseData && !_currentMusic.empty()) {
        _device->unloadMusic(_currentMusic);
        // Must go together with the unload, or the next loadMusic() would take the track for
        // loaded.
        _music.erase(_currentMusic);
    }
    _currentMusic.clear();
    _currentMusicName.clear();
}

bool Audio::isBackgroundMusicPlaying() const {
    return _device && _device->isMusicPlaying();
}

bool Audio::isMusicPreloaded(const std::string& file) const {
    const std::string path = Files::getInstance()->fullPathForFilename(file);
    return !path.empty() && _music.count(path) != 0;
}

void Audio::setBackgroundMusicVolume(float volume) {
    // A non-finite volume keeps the present one.
    _musicVolume = std::clamp(finiteOr(volume, _musicVolume), 0.0f, 1.0f);
    notify(AudioEvent::Kind::MusicVolume, _currentMusicName, false, 1.0f, 0.0f, _musicVolume);
    if (_device) _device->setMusicVolume(_musicVolume);
}

} // namespace eng
