// The SDL_mixer sound device.
// Implemented: effects (loop, pan through channel panning, gain through channel
// volume), one music track (loop, volume), SDL's dummy driver for headless runs.
// Not implemented: pitch (SDL_mixer cannot resample a playing channel); it is ignored.
// SDL_mixer's functions come through its table (sdl_media_libraries.h): opening the
// device waits for the library, and without it there is no device.

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_media_libraries.h"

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
    explicit SdlAudioDevice(const MixerFunctions& mix) : _mix(mix) {}
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    ~SdlAudioDevice() override {
        _mix.Mix_HaltChannel(-1);
        _mix.Mix_HaltMusic();
        for (auto& [path, chunk] : _chunks)
            _mix.Mix_FreeChunk(chunk);
        for (auto& [path, music] : _music)
            _mix.Mix_FreeMusic(music);
        _mix.Mix_CloseAudio();
        _mix.Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool loadEffect(const std::string& path, std::string& error) override {
        if (_chunks.count(path)) return true;
        Mix_Chunk* chunk = _mix.Mix_LoadWAV(path.c_str());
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
        const int channel = _mix.Mix_GroupAvailable(-1);
        if (channel < 0) return -1;
        // Set up the idle channel before it starts, so no sample plays at the old settings.
        _mix.Mix_Volume(channel, toMixerVolume(gain));
        _mix.Mix_SetPanning(channel, toPanningLevel(pan > 0.0f ? 1.0f - pan : 1.0f),
                            toPanningLevel(pan < 0.0f ? 1.0f + pan : 1.0f));
        return _mix.Mix_PlayChannel(channel, it->second, loop ? -1 : 0);
    }

    void stopEffect(int handle) override { _mix.Mix_HaltChannel(handle); }
    void stopAllEffects() override { _mix.Mix_HaltChannel(-1); }
    bool isEffectPlaying(int handle) const override { return handle >= 0 && _mix.Mix_Playing(handle) != 0; }

    bool loadMusic(const std::string& path, std::string& error) override {
        if (_music.count(path)) return true;
        Mix_Music* music = _mix.Mix_LoadMUS(path.c_str());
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
        return _mix.Mix_PlayMusic(it->second, loop ? -1 : 0) == 0;
    }

    void stopMusic() override { _mix.Mix_HaltMusic(); }

    void unloadMusic(const std::string& path) override {
        const auto it = _music.find(path);
        if (it == _music.end()) return;
        _mix.Mix_FreeMusic(it->second); // halts it first if it is the one playing
        _music.erase(it);
    }

    bool isMusicPlaying() const override { return _mix.Mix_PlayingMusic() != 0; }
    void setMusicVolume(float volume) override { _mix.Mix_VolumeMusic(toMixerVolume(volume)); }

private:
    const MixerFunctions& _mix;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::unordered_map<std::string, Mix_Music*> _music;
};

std::unique_ptr<AudioDevice> openDevice(const AudioDeviceOptions& options, std::string& error) {
    std::string why;
    const MixerFunctions* mix = mixerFunctions(why);
    if (!mix) {
        error = "SDL_mixer cannot be loaded: " + why;
        return nullptr;
    }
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
    mix->Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        mix->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlAudioDevice>(*mix);
}

} // namespace

AudioDeviceOpener audioDeviceOpener(const AudioDeviceOptions& options) {
    return [options](std::string& error) { return openDevice(options, error); };
}

} // namespace eng
