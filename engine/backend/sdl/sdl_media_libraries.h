#pragma once
// SDL_mixer and SDL_ttf, called through one table of functions each. Between them they
// need some fifty more libraries (decoders, synthesizers, sound servers, a text shaper),
// which would take the dynamic loader longer than the whole first frame, and the first
// frame plays no sound and draws no text. So the desktop program opens them at run time,
// on a worker thread once the first frame is on screen (beginLaunch), and their first use
// waits for the load. The browser build links them (static libraries, no threads) and
// fills the same tables from the linked functions: ENG_LINKED_MEDIA_LIBRARIES, which its
// build sets.

#include <string>

#include <SDL_mixer.h>
#include <SDL_ttf.h>

// Every function of theirs the backend calls; on the desktop one not listed here does not link.
#define ENG_MIXER_FUNCTIONS(F)                                                                               \
    F(Mix_Init)                                                                                              \
    F(Mix_Quit)                                                                                              \
    F(Mix_OpenAudio)                                                                                         \
    F(Mix_CloseAudio)                                                                                        \
    F(Mix_AllocateChannels)                                                                                  \
    F(Mix_LoadWAV)                                                                                           \
    F(Mix_FreeChunk)                                                                                         \
    F(Mix_LoadMUS)                                                                                           \
    F(Mix_FreeMusic)                                                                                         \
    F(Mix_GroupAvailable)                                                                                    \
    F(Mix_Volume)                                                                                            \
    F(Mix_SetPanning)                                                                                        \
    F(Mix_PlayChannel)                                                                                       \
    F(Mix_HaltChannel)                                                                                       \
    F(Mix_Playing)                                                                                           \
    F(Mix_PlayMusic)                                                                                         \
    F(Mix_HaltMusic)                                                                                         \
    F(Mix_PlayingMusic)                                                                                      \
    F(Mix_VolumeMusic)
#define ENG_TTF_FUNCTIONS(F)                                                                                 \
    F(TTF_Init)                                                                                              \
    F(TTF_Quit)                                                                                              \
    F(TTF_OpenFont)                                                                                          \
    F(TTF_CloseFont)                                                                                         \
    F(TTF_SetFontWrappedAlign)                                                                               \
    F(TTF_RenderUTF8_Blended_Wrapped)

namespace eng {

#define ENG_FUNCTION_SLOT(name) decltype(&::name) name = nullptr;
struct MixerFunctions {
    ENG_MIXER_FUNCTIONS(ENG_FUNCTION_SLOT)
};
struct TtfFunctions {
    ENG_TTF_FUNCTIONS(ENG_FUNCTION_SLOT)
};
#undef ENG_FUNCTION_SLOT

// Starts loading both on a worker thread; later calls do nothing.
void startLoadingMediaLibraries();

// The table, once its library is loaded (waiting for a load under way); null when the
// library cannot be used, with the reason (the library named) in `error`.
const MixerFunctions* mixerFunctions(std::string& error);
const TtfFunctions* ttfFunctions(std::string& error);

// The desktop's, before anything loads them: other file names (a test's library that is not there).
void setMediaLibraryNames(const std::string& mixer, const std::string& ttf);

} // namespace eng
