// The audio engine for machines without a sound device (and for game tests): it plays nothing,
// keeps the state a real engine would report, and, when made to, records every call it gets
// (the built-in fallback does not: a long session without a device would pile them up).
// Looped effects count as playing until stopped; one-shot effects end at once.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"

namespace engine {

class NullAudioEngine : public AudioEngine {
  public:
    enum class Calls { Recorded, Ignored };
    explicit NullAudioEngine(Calls calls = Calls::Recorded)
        : _recordCalls(calls == Calls::Recorded) {}

    // Every call as one line, e.g. "playSound kick.mp3 loop=0 pitch=1 pan=0 gain=1",
    // "setSoundVolume 0.1", "playMusic play.mp3 loop=1".
    const std::vector<std::string>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    const std::string& currentMusic() const { return _music; }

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
    int startSound(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void startMusic(const std::string& file, bool loop) override;
    void haltMusic(bool releaseData) override;
    void applySoundVolume() override;
    void applyMusicVolume() override;

  private:
    // The line is only made when it is kept.
    template <class MakeLine>
    void record(MakeLine&& makeLine) {
        if (_recordCalls) _calls.push_back(makeLine());
    }

    bool _recordCalls;
    std::vector<std::string> _calls;
    std::set<int> _looping;
    int _nextId = 1;
    std::string _music;
    bool _musicPlaying = false;
    bool _musicPaused = false;
};

}  // namespace engine
