// The audio engine in the browser, on Web Audio: the browser decodes the game's mp3 files
// (decodeAudioData), effects play as buffer sources through one effects gain, the background
// track through a music gain. Browsers start a page's audio only after the player's first
// touch, click or key: until then effects are skipped (they would all burst out at once
// later) and the music waits to start. A hidden page is silent until it is shown again.
#pragma once

#include <set>
#include <string>

#include "engine/services/AudioEngine.h"

namespace engine {

class WebAudioEngine : public AudioEngine {
  public:
    WebAudioEngine();
    ~WebAudioEngine() override;
    WebAudioEngine(const WebAudioEngine&) = delete;
    WebAudioEngine& operator=(const WebAudioEngine&) = delete;

    // The AudioContext's state: "suspended" until the first touch, then "running".
    static std::string contextState();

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

    std::set<std::string> _missing;
    int _nextId = 1;
};

}  // namespace engine
