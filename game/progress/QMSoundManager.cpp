/*
 * Maps effect values to sound files and passes playback to the audio engine, while two switches
 * decide whether music and effects are heard. The constructor loads the switches, sets both
 * volumes and preloads the effects. After that, every volume change made here passes through a
 * setter that checks its switch, and flipping a switch applies the volume first and then saves
 * both.
 */
#include "game/progress/QMSoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Prefs.h"

QMSoundManager* QMSoundManager::_instance = nullptr;

QMSoundManager* QMSoundManager::getInstance() {
    if (!_instance) _instance = new QMSoundManager();
    return _instance;
}

QMSoundManager::QMSoundManager()
    : _audioEngine(&engine::AudioEngine::shared()), _musicOff(false), _soundOff(false) {
    engine::Prefs& store = engine::Prefs::shared();
    _musicOff = store.getBool(kMusicOffKey, false);
    _soundOff = store.getBool(kSoundOffKey, false);
    // Both switches must be loaded before these two calls, since the setters read them to choose
    // between the given volume and 0.
    setMusicVolume(kMusicVolume);
    setSoundFXVolume(kStartEffectsVolume);
    preloadFiles();
}

QMSoundManager::~QMSoundManager() {
    saveDefaults();
    // Clears the pointer so that the next getInstance builds a new manager instead of returning a
    // deleted one.
    if (_instance == this) _instance = nullptr;
}

void QMSoundManager::preloadFiles() {
    // The six of the match and the buttons first, then the moments' effects.
    static const char* const kEffects[] = {
        "kick.mp3",         "buttonclick.mp3",  "rock_crack_0.mp3", "rock_crack_1.mp3",
        "rock_crack_2.mp3", "rock_crack_3.mp3", "countdown.mp3",    "win.mp3",
        "lose.mp3",         "prize.mp3",        "coin.mp3"};
    // A file name added to fileForEffect belongs in this list as well, or it is not loaded ahead
    // of its first play.
    for (const char* file : kEffects) _audioEngine->loadSound(file);
}

// The names are made once: a kick or a crack plays without building a string.
const std::string& QMSoundManager::fileForEffect(QMSOUNDFX fx) {
    static const std::string kCracks[] = {"rock_crack_0.mp3", "rock_crack_1.mp3",
                                          "rock_crack_2.mp3", "rock_crack_3.mp3"};
    // These are static because the function returns a reference, which has to outlive the call.
    static const std::string kButton = "buttonclick.mp3", kKick = "kick.mp3",
                             kCountdown = "countdown.mp3", kWin = "win.mp3", kLose = "lose.mp3",
                             kPrize = "prize.mp3", kCoin = "coin.mp3", kNone;
    switch (fx) {
        case BUTTONCLICK: return kButton;
        case KICK: return kKick;
        // The drawn number indexes kCracks directly, so its range has to change along with the
        // number of crack files.
        case ROCK_CRACK: return kCracks[engine::Random::integer(0, 3)];
        case COUNTDOWN: return kCountdown;
        case WIN: return kWin;
        case LOSE: return kLose;
        case PRIZE: return kPrize;
        case COIN: return kCoin;
    }
    // Reached by a value that matches no case; playSoundFX recognises the empty name and logs
    // instead of playing.
    return kNone;
}

void QMSoundManager::playSoundFX(QMSOUNDFX fx) {
    const std::string& file = fileForEffect(fx);
    if (file.empty()) {
        engine::log("sound: playSoundFX(%d) is not an effect of the game; nothing played",
                    static_cast<int>(fx));
        return;
    }
    _audioEngine->playSound(file, false, 1.0f, 0.0f, 1.0f);
}

void QMSoundManager::playBackgroundMusic(QMMUSIC, bool loop) {
    _audioEngine->playMusic("play.mp3", loop);
}

void QMSoundManager::stopBackgroundMusic() { _audioEngine->stopMusic(false); }

void QMSoundManager::setMusicVolume(float volume) {
    _audioEngine->setMusicVolume(_musicOff ? 0.0f : volume);
}

void QMSoundManager::setSoundFXVolume(float volume) {
    _audioEngine->setSoundVolume(_soundOff ? 0.0f : volume);
}

void QMSoundManager::setMusicOff(bool off) {
    // The flag changes before the volume is set: switching music back on with the old flag still
    // true would apply 0 instead of 0.5.
    _musicOff = off;
    setMusicVolume(off ? 0.0f : kMusicVolume);
    saveDefaults();
}

void QMSoundManager::setSoundOff(bool off) {
    _soundOff = off;
    setSoundFXVolume(off ? 0.0f : kEffectsOnVolume);
    saveDefaults();
}

void QMSoundManager::saveDefaults() {
    engine::Prefs& store = engine::Prefs::shared();
    store.setBool(kMusicOffKey, _musicOff);
    store.setBool(kSoundOffKey, _soundOff);
}
