/*
 * Cleans the game's sound arguments before a backend sees them and keeps the process-wide pointer
 * to the installed engine. The public calls are not virtual; they pass on to the backend's
 * protected hooks, so each backend gets the same checked values.
 */
#include "engine/services/AudioEngine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/NullAudioEngine.h"

namespace engine {

namespace {

std::atomic<AudioEngine*>& installedEngine() {
    static std::atomic<AudioEngine*> slot{nullptr};
    return slot;
}

}  // namespace

AudioEngine::~AudioEngine() {
    AudioEngine* self = this;
    installedEngine().compare_exchange_strong(self, nullptr);
}

int AudioEngine::playSound(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    // NaN is tested first because std::clamp would let it through. A pan of -3 becomes -1 and a
    // gain of 1.5 becomes 1; pitch has no upper limit.
    if (std::isnan(pitch) || pitch <= 0.0f) pitch = 1.0f;
    if (std::isnan(pan)) pan = 0.0f;
    if (std::isnan(gain)) gain = 1.0f;
    return startSound(file, loop, pitch, std::clamp(pan, -1.0f, 1.0f),
                       std::clamp(gain, 0.0f, 1.0f));
}

// False leaves `target` as it was, and the setters then skip the backend; 1.7 is stored as 1.0 and
// returns true.
bool AudioEngine::acceptVolume(float volume, const char* what, float& target) {
    if (std::isnan(volume)) {
        log("audio: ignored a %s volume that is not a number", what);
        return false;
    }
    target = std::clamp(volume, 0.0f, 1.0f);
    return true;
}

void AudioEngine::setSoundVolume(float volume) {
    if (acceptVolume(volume, "effects", _effectsVolume)) applySoundVolume();
}

void AudioEngine::setMusicVolume(float volume) {
    if (acceptVolume(volume, "music", _musicVolume)) applyMusicVolume();
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
    startMusic(file, loop);
}

void AudioEngine::stopMusic(bool releaseData) {
    haltMusic(releaseData);
}

AudioEngine& AudioEngine::shared() {
    if (AudioEngine* engine = installedEngine().load()) return *engine;
    // Holds its own volumes, so one set here does not reach an engine installed later.
    static NullAudioEngine fallback(NullAudioEngine::Calls::Ignored);
    return fallback;
}

void AudioEngine::install(AudioEngine* engine) {
    installedEngine().store(engine);
}

}  // namespace engine
