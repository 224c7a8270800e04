// The audio engine on the real sound device through SDL2_mixer: decoded effects cached per
// file, a channel per playing effect, one music stream, separate effect and music volumes.
// SDL_mixer is process-global, so only one SdlAudioEngine can be open at a time.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioEngine : public AudioEngine {
  public:
    static constexpr int kChannels = 16;

    // Opens the device (SDL audio, mp3 decoding, 44.1 kHz stereo). When that fails the engine
    // logs "audio: ..." and stays silent: every call is then a no-op (volumes are still kept).
    SdlAudioEngine();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    bool isReady() const { return _ready; }

    void loadSound(const std::string& file) override;
    void unloadSound(const std::string& file) override;
    void stopSound(int id) override;
    void stopAllSounds() override;
    bool isSoundPlaying(int id) const override;
    void loadMusic(const std::string& file) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

  protected:
    int startSound(const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void startMusic(const std::string& file, bool loop) override;
    void haltMusic(bool releaseData) override;
    void applySoundVolume() override;
    void applyMusicVolume() override;

  private:
    // Full path through Files, or "" with a log line (once per file).
    std::string resolve(const std::string& file, const char* what);
    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Music* musicFor(const std::string& file);
    int channelOf(int id) const;
    void setChannelVolume(int channel);

    bool _ready = false;
    bool _ownsMixer = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<std::string, Mix_Music*> _music;
    // Files that failed to load: logged once, not retried until unloaded.
    std::set<std::string> _failed;
    std::vector<int> _channelIds;
    std::vector<float> _channelGains;
    int _nextId = 1;
};

}  // namespace engine
