// SDL_mixer, loaded when the first audio engine starts rather than at program start: the codec
// libraries it brings (FluidSynth, GLib, FLAC, Opus, mpg123 and more) are loaded and bound
// before anything runs when it is linked, headless runs that play no sound included.
// Thread-safe; loaded once for the life of the process.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL_mixer functions the audio engine calls, with the library's own signatures.
struct MixerCalls {
    decltype(&::Mix_Init) init;
    decltype(&::Mix_Quit) quit;
    decltype(&::Mix_OpenAudio) openAudio;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_QuerySpec) querySpec;
    decltype(&::Mix_SetPostMix) setPostMix;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_LoadWAV_RW) loadWavRw;
    decltype(&::Mix_LoadMUS) loadMus;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_FreeMusic) freeMusic;
    decltype(&::Mix_PlayChannelTimed) playChannelTimed;
    decltype(&::Mix_Playing) playing;
    decltype(&::Mix_GetChunk) getChunk;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_Volume) volume;
    decltype(&::Mix_SetPanning) setPanning;
    decltype(&::Mix_PlayMusic) playMusic;
    decltype(&::Mix_HaltMusic) haltMusic;
    decltype(&::Mix_PauseMusic) pauseMusic;
    decltype(&::Mix_ResumeMusic) resumeMusic;
    decltype(&::Mix_PlayingMusic) playingMusic;
    decltype(&::Mix_PausedMusic) pausedMusic;
    decltype(&::Mix_VolumeMusic) volumeMusic;
};

class MixerLibrary {
  public:
    // The ABI the SDL2_mixer headers describe.
    static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

    // Null when SDL_mixer cannot be loaded here; `why` then says what is missing (the same
    // answer every time).
    static const MixerCalls* calls(std::string* why = nullptr);
};

}  // namespace engine
