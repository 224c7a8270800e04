#include "engine/services/NullAudioEngine.h"

#include <sstream>

namespace engine {

namespace {

std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

void NullAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect " + file);
}

void NullAudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect " + file);
}

int NullAudioEngine::startEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    record("playEffect " + file + " loop=" + (loop ? "1" : "0") + " pitch=" + number(pitch) +
           " pan=" + number(pan) + " gain=" + number(gain));
    int id = _nextId++;
    if (loop) _looping.insert(id);
    return id;
}

void NullAudioEngine::stopEffect(int id) {
    record("stopEffect " + std::to_string(id));
    _looping.erase(id);
}

void NullAudioEngine::stopAllEffects() {
    record("stopAllEffects");
    _looping.clear();
}

bool NullAudioEngine::isEffectPlaying(int id) const {
    return _looping.count(id) != 0;
}

void NullAudioEngine::applyEffectsVolume() {
    record("setEffectsVolume " + number(getEffectsVolume()));
}

void NullAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic " + file);
}

void NullAudioEngine::startMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic " + file + " loop=" + (loop ? "1" : "0"));
    _music = file;
    _musicPlaying = true;
    _musicPaused = false;
}

void NullAudioEngine::haltMusic(bool releaseData) {
    record(std::string("stopBackgroundMusic release=") + (releaseData ? "1" : "0"));
    _musicPlaying = false;
    _musicPaused = false;
}

void NullAudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    if (_musicPlaying) _musicPaused = true;
}

void NullAudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    _musicPaused = false;
}

bool NullAudioEngine::isBackgroundMusicPlaying() const {
    return _musicPlaying && !_musicPaused;
}

void NullAudioEngine::applyMusicVolume() {
    record("setBackgroundMusicVolume " + number(getBackgroundMusicVolume()));
}

}  // namespace engine
