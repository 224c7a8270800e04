// The audio engine for machines without a sound device (and for game tests): it plays nothing,
// keeps the state a real engine would report, and records every call it gets.
// Looped effects count as playing until stopped; one-shot effects end at once.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"

namespace engine {

class NullAudioEngine : public AudioEngine {
  public:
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
    int startSound(const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void startMusic(const std::string& file, bool loop) override;
    void haltMusic(bool releaseData) override;
    void applySoundVolume() override;
    void applyMusicVolume() override;

  private:
    void record(std::string line) { _calls.push_back(std::move(line)); }

    std::vector<std::string> _calls;
    std::set<int> _looping;
    int _nextId = 1;
    std::string _music;
    bool _musicPlaying = false;
    bool _musicPaused = false;
};

}  // namespace engine
