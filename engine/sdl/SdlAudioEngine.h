// The audio engine on the real sound device through SDL2_mixer: decoded effects cached per
// file, a channel per playing effect, one music stream, separate effect and music volumes.
// SDL_mixer is process-global, so only one SdlAudioEngine can be open at a time.
// A paced engine keeps the mixer in step with a virtual clock (headless runs into SDL's disk
// driver), so a recording holds every sound at the game time it was played.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <thread>
#include <map>
#include <mutex>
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

    enum class Clock {
        Real,     // the device takes sound as fast as it plays it
        Virtual,  // the mixer waits for advanceTo() and advanceTo() waits for the mixer
    };

    // Opens the device (SDL audio, mp3 decoding, 44.1 kHz stereo). When that fails the engine
    // logs one "audio: ..." warning and stays silent: every call is then a no-op (volumes are
    // still kept).
    explicit SdlAudioEngine(Clock clock = Clock::Real);
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    bool isReady() const { return _ready; }
    // The SDL audio driver in use ("pulseaudio", "disk", ...), or "" when not ready.
    std::string driverName() const;

    // Virtual clock only: the game's clock now reads `seconds`. Returns once the mixer is at
    // most one device buffer behind, so a sound played next lands in the buffer of its time
    // (at most one buffer early, never late).
    void advanceTo(double seconds);
    // Virtual clock only: waits until the mixer has mixed up to the clock, then lets it run
    // free (the device is about to close).
    void finishClock();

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
    // Called by the mixer's thread after every buffer (virtual clock).
    static void afterMix(void* self, uint8_t* stream, int length);
    // Runs a call that touches the mixer. On the virtual clock the mixer's thread waits inside
    // SDL's callback, holding the device's lock, so the call is handed to it and waited for;
    // otherwise it runs here.
    void onMixer(const std::function<void()>& call) const;
    void unloadNow(const std::string& file);
    int startNow(const std::string& file, bool loop, float pan, float gain);

    bool _ready = false;
    bool _ownsMixer = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<std::string, Mix_Music*> _music;
    // Files that failed to load: logged once, not retried until unloaded.
    std::set<std::string> _failed;
    std::vector<int> _channelIds;
    std::vector<float> _channelGains;
    int _nextId = 1;

    // The virtual clock, in sample frames of the device.
    Clock _clock;
    bool _mixerRunning = false;
    mutable std::atomic<std::thread::id> _mixerThread{};
    mutable std::mutex _clockMutex;
    mutable std::condition_variable _clockMoved;
    mutable const std::function<void()>* _call = nullptr;  // handed to the mixer's thread
    mutable bool _callDone = false;
    int64_t _gameFrames = 0;
    int64_t _mixedFrames = 0;
    int _bytesPerFrame = 4;
    int _rate = 44100;
    int64_t _bufferFrames = 1024;
    bool _clockFree = false;
};

}  // namespace engine
