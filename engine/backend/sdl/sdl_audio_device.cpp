// The SDL_mixer sound device.
// Implemented: effects (loop, pan through channel panning, gain through channel
// volume), one music track (loop, volume), SDL's dummy driver for headless runs.
// Not implemented: pitch (SDL_mixer cannot resample a playing channel); it is ignored.

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/backend/backend.h"

namespace eng {
namespace {

constexpr int kChannels = 32;

// A run that SDL is told to draw nowhere has no business with the sound card either.
bool videoGoesNowhere() {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    return video && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0);
}

int toMixerVolume(float level) {
    return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

Uint8 toPanningLevel(float level) {
    return static_cast<Uint8>(std::lround(level * 255.0f));
}

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    ~SdlAudioDevice() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : _chunks)
            Mix_FreeChunk(chunk);
        for (auto& [path, music] : _music)
            Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool loadEffect(const std::string& path, std::string& error) override {
        if (_chunks.count(path)) return true;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            error = Mix_GetError();
            return false;
        }
        _chunks.emplace(path, chunk);
        return true;
    }

    int playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) override {
        const auto it = _chunks.find(path);
        if (it == _chunks.end()) return -1;
        const int channel = Mix_GroupAvailable(-1);
        if (channel < 0) return -1;
        // Set up the idle channel before it starts, so no sample plays at the old settings.
        Mix_Volume(channel, toMixerVolume(gain));
        Mix_SetPanning(channel, toPanningLevel(pan > 0.0f ? 1.0f - pan : 1.0f),
                       toPanningLevel(pan < 0.0f ? 1.0f + pan : 1.0f));
        return Mix_PlayChannel(channel, it->second, loop ? -1 : 0);
    }

    void stopEffect(int handle) override { Mix_HaltChannel(handle); }
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    bool isEffectPlaying(int handle) const override { return handle >= 0 && Mix_Playing(handle) != 0; }

    bool loadMusic(const std::string& path, std::string& error) override {
        if (_music.count(path)) return true;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) {
            error = Mix_GetError();
            return false;
        }
        _music.emplace(path, music);
        return true;
    }

    bool playMusic(const std::string& path, bool loop) override {
        const auto it = _music.find(path);
        if (it == _music.end()) return false;
        return Mix_PlayMusic(it->second, loop ? -1 : 0) == 0;
    }

    void stopMusic() override { Mix_HaltMusic(); }

    void unloadMusic(const std::string& path) override {
        const auto it = _music.find(path);
        if (it == _music.end()) return;
        Mix_FreeMusic(it->second); // halts it first if it is the one playing
        _music.erase(it);
    }

    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0; }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(toMixerVolume(volume)); }

private:
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::unordered_map<std::string, Mix_Music*> _music;
};

std::unique_ptr<AudioDevice> openDevice(const AudioDeviceOptions& options, std::string& error) {
    // SDL never falls back to the dummy driver on its own.
    const bool headless = options.headless || videoGoesNowhere();
    if (headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (headless) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (rc != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Decoders that are missing only matter once a file needs them (Mix_Load* then says so).
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlAudioDevice>();
}

} // namespace

AudioDeviceOpener audioDeviceOpener(const AudioDeviceOptions& options) {
    return [options](std::string& error) { return openDevice(options, error); };
}

} // namespace eng
