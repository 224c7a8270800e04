// The game's one way to sound: preloads the short effects, plays an effect by name, and keeps
// the player's two switches (music off, effects off), applied as the audio engine's music and
// effects volumes and stored in the key/value store.
#pragma once

#include <string>

namespace engine {
class AudioEngine;
}

enum QMSOUNDFX : int {
    BUTTONCLICK = 0,  // "buttonclick.mp3"
    KICK = 1,         // "kick.mp3"
    ROCK_CRACK = 2,   // one of "rock_crack_0.mp3" ... "rock_crack_3.mp3", drawn per play
    COUNTDOWN = 3,    // "countdown.mp3": each digit of the match's 3-2-1
    WIN = 4,          // "win.mp3": a match won (or a two-player match decided by a player)
    LOSE = 5,         // "lose.mp3": a match lost (or won by the rock)
    PRIZE = 6,        // "prize.mp3": the prize box's reveal
    COIN = 7,         // "coin.mp3": a tick while coins count up
};

// The background track; there is one, "play.mp3", whatever the value.
enum QMMUSIC : int {
    MUSIC_PLAY = 0,
};

class QMSoundManager {
public:
    static constexpr const char* kMusicOffKey = "QMSoundManager_MusicOff";
    static constexpr const char* kSoundOffKey = "QMSoundManager_SoundOff";
    static constexpr float kMusicVolume = 0.5f;
    // One effects level whether the game starts with effects on or the player switches them
    // back on: a setting that reads "on" must sound the same after a restart as after a tap.
    static constexpr float kEffectsOnVolume = 1.0f;
    static constexpr float kStartEffectsVolume = kEffectsOnVolume;

    // Created on first use with the audio engine installed at that moment, which must stay
    // installed while the manager plays (the app keeps its engine for the whole run).
    static QMSoundManager* getInstance();
    // The manager if one was created, else null; never creates one.
    static QMSoundManager* existingInstance() { return _instance; }
    // Writes both switches and clears the instance.
    ~QMSoundManager();
    QMSoundManager(const QMSoundManager&) = delete;
    QMSoundManager& operator=(const QMSoundManager&) = delete;

    void preloadFiles();
    // Plays once at the engine's effects volume; with effects off that volume is 0, so the
    // effect still plays, silently.
    void playSoundFX(QMSOUNDFX fx);
    void playBackgroundMusic(QMMUSIC music, bool loop);
    // Keeps the decoded track for the next play.
    void stopBackgroundMusic();
    // The value, or 0 while the matching switch is off.
    void setMusicVolume(float volume);
    void setSoundFXVolume(float volume);

    bool isMusicOff() const { return _musicOff; }
    bool isSoundOff() const { return _soundOff; }
    void setMusicOff(bool off);
    void setSoundOff(bool off);
    void saveDefaults();

    // The file an effect plays ("" for a value that is not an effect); ROCK_CRACK draws its
    // number from the engine's random source.
    static const std::string& fileForEffect(QMSOUNDFX fx);

private:
    QMSoundManager();

    engine::AudioEngine* _audioEngine;
    bool _musicOff;
    bool _soundOff;

    static QMSoundManager* _instance;
};
