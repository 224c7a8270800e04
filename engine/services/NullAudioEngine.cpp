/*
 * Turns audio requests into text lines and a little state, with no sound output. Actions hand
 * record() a lambda that builds their line, then change any state they affect. The two const
 * queries only read that state and leave no line.
 */
#include "engine/services/NullAudioEngine.h"

#include <sstream>

namespace engine {

namespace {

// Stream formatting keeps lines short: 1.0f gives "1", where std::to_string would give "1.000000".
std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

void NullAudioEngine::loadSound(const std::string& file) {
    record([&] { return "loadSound " + file; });
}

void NullAudioEngine::unloadSound(const std::string& file) {
    record([&] { return "unloadSound " + file; });
}

int NullAudioEngine::startSound(const std::string& file, bool loop, float pitch, float pan,
                                float gain) {
    record([&] {
        return "playSound " + file + " loop=" + (loop ? "1" : "0") + " pitch=" + number(pitch) +
               " pan=" + number(pan) + " gain=" + number(gain);
    });
    // One-shots use up an id too: after a first one-shot takes 1, a loop gets 2.
    int id = _nextId++;
    if (loop) _looping.insert(id);
    return id;
}

void NullAudioEngine::stopSound(int id) {
    record([&] { return "stopSound " + std::to_string(id); });
    // Erasing an unknown, one-shot or already stopped id changes nothing.
    _looping.erase(id);
}

void NullAudioEngine::stopAllSounds() {
    record([&] { return "stopAllSounds"; });
    _looping.clear();
}

bool NullAudioEngine::isSoundPlaying(int id) const {
    return _looping.count(id) != 0;
}

void NullAudioEngine::applySoundVolume() {
    record([&] { return "setSoundVolume " + number(getSoundVolume()); });
}

void NullAudioEngine::loadMusic(const std::string& file) {
    record([&] { return "loadMusic " + file; });
}

void NullAudioEngine::startMusic(const std::string& file, bool loop) {
    record([&] { return "playMusic " + file + " loop=" + (loop ? "1" : "0"); });
    _music = file;
    _musicPlaying = true;
    _musicPaused = false;
}

void NullAudioEngine::haltMusic(bool releaseData) {
    record([&] { return std::string("stopMusic release=") + (releaseData ? "1" : "0"); });
    // _music is kept, so currentMusic() still names the last file started.
    _musicPlaying = false;
    _musicPaused = false;
}

void NullAudioEngine::pauseMusic() {
    record([&] { return "pauseMusic"; });
    if (_musicPlaying) _musicPaused = true;
}

void NullAudioEngine::resumeMusic() {
    record([&] { return "resumeMusic"; });
    // Lifts only the pause: after haltMusic(), isMusicPlaying() stays false until startMusic()
    // runs again.
    _musicPaused = false;
}

bool NullAudioEngine::isMusicPlaying() const {
    return _musicPlaying && !_musicPaused;
}

void NullAudioEngine::applyMusicVolume() {
    record([&] { return "setMusicVolume " + number(getMusicVolume()); });
}

}  // namespace engine
