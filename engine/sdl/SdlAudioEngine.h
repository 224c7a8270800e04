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

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(int id) const override;
    void preloadBackgroundMusic(const std::string& file) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

  protected:
    int startEffect(const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void startMusic(const std::string& file, bool loop) override;
    void haltMusic(bool releaseData) override;
    void applyEffectsVolume() override;
    void applyMusicVolume() override;

  private:
    // Full path through FileUtils, or "" with a log line (once per file).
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
