/*
 * Fills a table of SDL_mixer function pointers by looking each one up by name in the shared
 * library. MixerLibrary::calls() makes one holder on first use, giving it the library's name and
 * bindCalls(), and passes every request on to that same holder.
 */
#include "engine/sdl/MixerLibrary.h"

#include "engine/services/SharedLibrary.h"

namespace engine {

namespace {

// The chain stops at the first name that is not found, so one missing function fails the whole
// table. Without Mix_GetChunk, for example, haltChannel and the fields after it are not looked up.
// A field added to MixerCalls needs its lookup here too.
bool bindCalls(const SharedLibrary& library, MixerCalls& c, std::string& why) {
    return library.find("Mix_Init", c.init, why) && library.find("Mix_Quit", c.quit, why) &&
           library.find("Mix_OpenAudio", c.openAudio, why) &&
           library.find("Mix_CloseAudio", c.closeAudio, why) &&
           library.find("Mix_QuerySpec", c.querySpec, why) &&
           library.find("Mix_SetPostMix", c.setPostMix, why) &&
           library.find("Mix_AllocateChannels", c.allocateChannels, why) &&
           library.find("Mix_LoadWAV_RW", c.loadWavRw, why) &&
           library.find("Mix_LoadMUS", c.loadMus, why) &&
           library.find("Mix_FreeChunk", c.freeChunk, why) &&
           library.find("Mix_FreeMusic", c.freeMusic, why) &&
           library.find("Mix_PlayChannelTimed", c.playChannelTimed, why) &&
           library.find("Mix_Playing", c.playing, why) &&
           library.find("Mix_GetChunk", c.getChunk, why) &&
           library.find("Mix_HaltChannel", c.haltChannel, why) &&
           library.find("Mix_Volume", c.volume, why) &&
           library.find("Mix_SetPanning", c.setPanning, why) &&
           library.find("Mix_PlayMusic", c.playMusic, why) &&
           library.find("Mix_HaltMusic", c.haltMusic, why) &&
           library.find("Mix_PauseMusic", c.pauseMusic, why) &&
           library.find("Mix_ResumeMusic", c.resumeMusic, why) &&
           library.find("Mix_PlayingMusic", c.playingMusic, why) &&
           library.find("Mix_PausedMusic", c.pausedMusic, why) &&
           library.find("Mix_VolumeMusic", c.volumeMusic, why);
}

}  // namespace

const MixerCalls* MixerLibrary::calls(std::string* why) {
    // Initialising a local static is thread-safe, so two threads arriving together still share one
    // holder.
    static auto* loaded =
        new LibraryCalls<MixerCalls>(kSoname, bindCalls);  // lives as long as the process
    return loaded->get(why);
}

}  // namespace engine
