// What the game asks of sound: short effects (preloaded, played by file name, one global
// effects volume) and one background track with its own volume. Backends: SdlAudioEngine (the
// real device) and NullAudioEngine (no device; records what it was asked).
#pragma once

#include <string>

namespace engine {

// File names are asset names ("kick.mp3"); the backend resolves them through the search paths
// and resolution sub-folders of Files (so "audio" in the sub-folder order finds sounds).
// A missing or undecodable file logs one "audio:" line and plays nothing.
//
// Volumes are 0..1; values outside are clamped, NaN is ignored with a log line. Effects play
// at effects volume x gain. Main thread only.
class AudioEngine {
  public:
    virtual ~AudioEngine();

    virtual void loadSound(const std::string& file) = 0;
    // Stops the effect where it plays and forgets its data (a later play loads it again).
    virtual void unloadSound(const std::string& file) = 0;
    // An id for stopSound / isSoundPlaying, or -1 when nothing plays. Pitch is accepted for
    // the game's calls but not applied (the game always passes 1.0); pan is -1 (left) to 1.
    int playSound(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    virtual void stopSound(int id) = 0;
    virtual void stopAllSounds() = 0;
    virtual bool isSoundPlaying(int id) const = 0;
    void setSoundVolume(float volume);
    float getSoundVolume() const { return _effectsVolume; }

    virtual void loadMusic(const std::string& file) = 0;
    void playMusic(const std::string& file, bool loop = true);
    // Without releaseData the decoded track stays cached for the next play.
    void stopMusic(bool releaseData = false);
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    void setMusicVolume(float volume);
    float getMusicVolume() const { return _musicVolume; }

    // The process-wide engine the game plays through (a documented singleton): the one the app
    // installed, else a built-in NullAudioEngine. Destroying an installed engine uninstalls it.
    static AudioEngine& shared();
    static void install(AudioEngine* engine);

  protected:
    virtual int startSound(const std::string& file, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void startMusic(const std::string& file, bool loop) = 0;
    virtual void haltMusic(bool releaseData) = 0;
    // Called after the stored volume changed.
    virtual void applySoundVolume() = 0;
    virtual void applyMusicVolume() = 0;

  private:
    bool acceptVolume(float volume, const char* what, float& target);

    float _effectsVolume = 1.0f;
    float _musicVolume = 1.0f;
};

}  // namespace engine
