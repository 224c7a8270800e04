#include "engine/sdl/MixerLibrary.h"

#include <mutex>

#include "engine/services/SharedLibrary.h"

namespace engine {

namespace {

struct Loaded {
    SharedLibrary library;
    MixerCalls calls{};
    bool ok = false;
    std::string why;
};

bool load(Loaded& l) {
    if (!l.library.open(MixerLibrary::kSoname, l.why)) return false;
    const SharedLibrary& s = l.library;
    MixerCalls& c = l.calls;
    std::string& why = l.why;
    return s.find("Mix_Init", c.init, why) && s.find("Mix_Quit", c.quit, why) &&
           s.find("Mix_OpenAudio", c.openAudio, why) &&
           s.find("Mix_CloseAudio", c.closeAudio, why) &&
           s.find("Mix_QuerySpec", c.querySpec, why) &&
           s.find("Mix_SetPostMix", c.setPostMix, why) &&
           s.find("Mix_AllocateChannels", c.allocateChannels, why) &&
           s.find("Mix_LoadWAV_RW", c.loadWavRw, why) && s.find("Mix_LoadMUS", c.loadMus, why) &&
           s.find("Mix_FreeChunk", c.freeChunk, why) &&
           s.find("Mix_FreeMusic", c.freeMusic, why) &&
           s.find("Mix_PlayChannelTimed", c.playChannelTimed, why) &&
           s.find("Mix_Playing", c.playing, why) && s.find("Mix_GetChunk", c.getChunk, why) &&
           s.find("Mix_HaltChannel", c.haltChannel, why) && s.find("Mix_Volume", c.volume, why) &&
           s.find("Mix_SetPanning", c.setPanning, why) &&
           s.find("Mix_PlayMusic", c.playMusic, why) &&
           s.find("Mix_HaltMusic", c.haltMusic, why) &&
           s.find("Mix_PauseMusic", c.pauseMusic, why) &&
           s.find("Mix_ResumeMusic", c.resumeMusic, why) &&
           s.find("Mix_PlayingMusic", c.playingMusic, why) &&
           s.find("Mix_PausedMusic", c.pausedMusic, why) &&
           s.find("Mix_VolumeMusic", c.volumeMusic, why);
}

}  // namespace

const MixerCalls* MixerLibrary::calls(std::string* why) {
    static Loaded* loaded = new Loaded;  // lives as long as the process
    static std::once_flag once;
    std::call_once(once, [] { loaded->ok = load(*loaded); });
    if (!loaded->ok && why) *why = loaded->why;
    return loaded->ok ? &loaded->calls : nullptr;
}

}  // namespace engine
