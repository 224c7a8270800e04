/*
 * Plays effects and music through SDL_mixer's function table, for the one engine in the process
 * that holds the mixer. The public calls on sounds and music go through onMixer(), which runs them
 * on the caller's thread or, on the virtual clock, hands them to the mixer's thread waiting in
 * afterMix(). That callback and advanceTo() keep the mixed and the game frame counts in step under
 * one mutex and one condition variable. Decoded files are cached by name, and _channelIds ties a
 * sound's id to its channel. The clock must be finished before the device closes, or its thread
 * would still be waiting.
 */
#include "engine/sdl/SdlAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/sdl/MixerLibrary.h"

namespace engine {

namespace {

// SDL_mixer keeps one device and one music stream per process.
std::atomic<bool>& mixerTaken() {
    static std::atomic<bool> taken{false};
    return taken;
}

// SDL_mixer's functions, once the first engine has loaded it; every call below is made by an
// engine that is ready, so it is set.
const MixerCalls* g_mix = nullptr;

// MIX_MAX_VOLUME is 128, so a volume of 0.5 becomes 64.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioEngine::SdlAudioEngine(Clock clock)
    : _channelIds(kChannels, 0), _channelGains(kChannels, 1.0f), _clock(clock) {
    // The exchange tests and claims in one step, so two engines made at once cannot both win. The
    // loser leaves _ownsMixer false, and its destructor then does not release the winner's claim.
    if (mixerTaken().exchange(true)) {
        log("audio: another audio engine already holds the sound device; this one stays silent");
        return;
    }
    _ownsMixer = true;
    std::string why;
    g_mix = MixerLibrary::calls(&why);
    if (!g_mix) {
        warn("audio: %s; the game plays without sound", why.c_str());
        return;
    }
    // Each early return leaves _ready false, which turns later calls into no-ops, but the claim on
    // the mixer is kept until this engine is destroyed.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn("audio: no sound device (%s); the game plays without sound", SDL_GetError());
        return;
    }
    // init() returns the formats that are available, so the mp3 bit is tested rather than the
    // whole value.
    if ((g_mix->init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        warn("audio: mp3 decoding is not available (%s); other formats still play",
             Mix_GetError());
    }
    if (_clock == Clock::Virtual) {
        // The disk driver writes as fast as it is fed; the clock paces it instead.
        setenv("SDL_DISKAUDIODELAY", "0", 0);
        // Hooked before the device opens, so the very first buffer is counted too.
        g_mix->setPostMix(&SdlAudioEngine::afterMix, this);
    }
    if (g_mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warn("audio: cannot open the sound device (%s); the game plays without sound",
             Mix_GetError());
        // The hook carries a pointer to this engine, so it is taken back when no device will use
        // it.
        g_mix->setPostMix(nullptr, nullptr);
        g_mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // From here on, on the virtual clock, the mixer's thread makes every mixer call.
    _mixerRunning = true;
    _ready = true;
    // The virtual clock's first buffer may already be waiting in afterMix() with the device's lock
    // held, so even this setup has to go through onMixer(), and _mixerRunning must be set before
    // it.
    onMixer([this] {
        g_mix->allocateChannels(kChannels);
        for (int ch = 0; ch < kChannels; ++ch) setChannelVolume(ch);
        g_mix->volumeMusic(mixVolume(getMusicVolume()));
    });
    log("audio: playing through SDL's \"%s\" driver%s", SDL_GetCurrentAudioDriver(),
        _clock == Clock::Virtual ? ", in step with the virtual clock" : "");
}

std::string SdlAudioEngine::driverName() const {
    const char* name = _ready ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void SdlAudioEngine::onMixer(const std::function<void()>& call) const {
    // A call already on the mixer's thread runs at once, because handing it over would make that
    // thread wait for itself.
    if (_clock != Clock::Virtual || !_mixerRunning ||
        std::this_thread::get_id() == _mixerThread.load()) {
        call();
        return;
    }
    std::unique_lock<std::mutex> lock(_clockMutex);
    // Once the clock is free, afterMix() no longer stays to take calls, so this thread makes them
    // itself.
    if (_clockFree) {
        lock.unlock();
        call();
        return;
    }
    // Only a pointer is handed over. The caller's function object outlives its use because this
    // thread waits here until _callDone is set.
    _call = &call;
    _callDone = false;
    _clockMoved.notify_all();
    _clockMoved.wait(lock, [this] { return _callDone; });
    _call = nullptr;
}

void SdlAudioEngine::afterMix(void* self, uint8_t* /*stream*/, int length) {
    auto* e = static_cast<SdlAudioEngine*>(self);
    e->_mixerThread = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(e->_clockMutex);
    // Measured once, on the first buffer: 16-bit stereo has 2 * 16 / 8 = 4 bytes a frame, so a
    // length of 4096 bytes gives 1024 frames.
    if (e->_mixedFrames == 0) {
        // The device's real format, known only once it is open.
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (g_mix->querySpec(&rate, &format, &channels) && rate > 0 && channels > 0) {
            e->_rate = rate;
            e->_bytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
        }
        e->_bufferFrames = std::max<int64_t>(1, length / std::max(1, e->_bytesPerFrame));
    }
    e->_mixedFrames += length / std::max(1, e->_bytesPerFrame);
    e->_clockMoved.notify_all();
    // The next buffer is mixed once the game has reached its end, so every sound played
    // inside it is already there. SDL holds the device's lock around this call and the game
    // would need it to start a sound, so while we wait here the game's mixer calls are made
    // by this thread instead (see onMixer).
    for (;;) {
        // The mutex is released while the call runs, and _callDone is set only after taking it
        // again, so the waiting thread wakes to a finished call. The loop then checks for more
        // work before it looks at the clock.
        if (e->_call && !e->_callDone) {
            const std::function<void()>* call = e->_call;
            lock.unlock();
            (*call)();
            lock.lock();
            e->_callDone = true;
            e->_clockMoved.notify_all();
            continue;
        }
        // With 1024-frame buffers, the first one leaves _mixedFrames at 1024, and the mixer goes
        // on once the game reaches 2048, the end of the second buffer.
        if (e->_clockFree || e->_gameFrames >= e->_mixedFrames + e->_bufferFrames) return;
        e->_clockMoved.wait(lock);
    }
}

void SdlAudioEngine::advanceTo(double seconds) {
    if (!_ready || _clock != Clock::Virtual) return;
    std::unique_lock<std::mutex> lock(_clockMutex);
    // The clock does not run backwards: an earlier time leaves the count as it was. At 44100 Hz,
    // 0.5 seconds is frame 22050.
    _gameFrames = std::max(_gameFrames, static_cast<int64_t>(std::llround(seconds * _rate)));
    _clockMoved.notify_all();
    // At game frame 3000 with 1024-frame buffers this needs 1976 mixed frames, so two buffers
    // (2048) are enough. The mixer waits only while the game is less than a buffer ahead and this
    // waits only while it is more than one ahead, so the two cannot block each other.
    _clockMoved.wait(lock, [this] {
        return _clockFree || _mixedFrames >= _gameFrames - _bufferFrames;
    });
}

void SdlAudioEngine::finishClock() {
    if (!_ready || _clock != Clock::Virtual) return;
    std::unique_lock<std::mutex> lock(_clockMutex);
    // A second call, such as the destructor's after the game's own, has nothing left to wait for.
    if (_clockFree) return;
    // One buffer past the clock, so everything played before the end is out.
    int64_t target = _gameFrames + _bufferFrames;
    // The mixer needs the game a full buffer ahead before it goes on, so the count is pushed past
    // the target. From frame 3000 with 1024-frame buffers, the target is 4024 and the count 5048,
    // which lets the mixer reach 4096.
    _gameFrames = target + _bufferFrames;
    _clockMoved.notify_all();
    _clockMoved.wait(lock, [this, target] { return _mixedFrames >= target; });
    _clockFree = true;
    _clockMoved.notify_all();
}

// Playback stops before the chunks and music it reads are freed, and they are freed while the
// library is still open. The claim is released last, so another engine cannot take the mixer
// halfway through.
SdlAudioEngine::~SdlAudioEngine() {
    finishClock();
    if (_ready) {
        g_mix->haltChannel(-1);
        g_mix->haltMusic();
        for (auto& [file, chunk] : _chunks) g_mix->freeChunk(chunk);
        for (auto& [file, music] : _music) g_mix->freeMusic(music);
        g_mix->closeAudio();
        if (_clock == Clock::Virtual) g_mix->setPostMix(nullptr, nullptr);
        g_mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (_ownsMixer) mixerTaken() = false;
}

// An empty result has already been warned about, so callers add their decoding warning only for a
// path that was found.
std::string SdlAudioEngine::resolve(const std::string& file, const char* what) {
    std::string path = Files::shared().find(file);
    if (path.empty()) {
        warn("audio: %s \"%s\" not found in the search paths; it will not play", what,
             file.c_str());
    }
    return path;
}

Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& file) {
    if (!_ready) return nullptr;
    auto it = _chunks.find(file);
    if (it != _chunks.end()) return it->second;
    // The prefix keeps effects and music apart in _failed, so a name that fails as one can still
    // be tried as the other.
    std::string failKey = "effect:" + file;
    if (_failed.count(failKey)) return nullptr;
    std::string path = resolve(file, "effect");
    // The final 1 tells the mixer to close the file stream itself.
    Mix_Chunk* chunk = path.empty() ? nullptr : g_mix->loadWavRw(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
        if (!path.empty()) {
            warn("audio: cannot decode the effect %s (%s); it will not play", path.c_str(),
                 Mix_GetError());
        }
        _failed.insert(failKey);
        return nullptr;
    }
    _chunks[file] = chunk;
    return chunk;
}

Mix_Music* SdlAudioEngine::musicFor(const std::string& file) {
    if (!_ready) return nullptr;
    auto it = _music.find(file);
    if (it != _music.end()) return it->second;
    std::string failKey = "music:" + file;
    if (_failed.count(failKey)) return nullptr;
    std::string path = resolve(file, "music");
    Mix_Music* music = path.empty() ? nullptr : g_mix->loadMus(path.c_str());
    if (!music) {
        if (!path.empty()) {
            warn("audio: cannot decode the music %s (%s); it will not play", path.c_str(),
                 Mix_GetError());
        }
        _failed.insert(failKey);
        return nullptr;
    }
    _music[file] = music;
    return music;
}

void SdlAudioEngine::loadSound(const std::string& file) {
    // Decodes ahead of time, so a later start finds the chunk in the cache.
    onMixer([&] { chunkFor(file); });
}

void SdlAudioEngine::unloadSound(const std::string& file) {
    onMixer([&] { unloadNow(file); });
}

void SdlAudioEngine::unloadNow(const std::string& file) {
    // Forgetting the failure lets the next load try the file again.
    _failed.erase("effect:" + file);
    auto it = _chunks.find(file);
    if (it == _chunks.end()) return;
    // A chunk must not be freed while a channel still mixes it.
    for (int ch = 0; ch < kChannels; ++ch) {
        // A channel can still report its last chunk after it has ended, so playing() is asked as
        // well.
        if (g_mix->playing(ch) && g_mix->getChunk(ch) == it->second) g_mix->haltChannel(ch);
    }
    g_mix->freeChunk(it->second);
    _chunks.erase(it);
}

int SdlAudioEngine::startSound(const std::string& file, bool loop, float /*pitch*/, float pan,
                                float gain) {
    int id = -1;
    // Capturing locals by reference is sound because onMixer() returns only after the call has
    // run.
    onMixer([&] { id = startNow(file, loop, pan, gain); });
    return id;
}

int SdlAudioEngine::startNow(const std::string& file, bool loop, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return -1;
    // Pick the channel ourselves so its volume and panning are set before it starts mixing.
    int channel = -1;
    // Takes the first idle channel. A playing sound is not cut off to make room, so with all of
    // them busy the new one is dropped.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (!g_mix->playing(ch)) {
            channel = ch;
            break;
        }
    }
    if (channel < 0) {
        log("audio: all %d channels are busy; \"%s\" does not play", kChannels, file.c_str());
        return -1;
    }
    // The gain is kept so that a later change of the sound volume can work out this channel's
    // level again.
    _channelGains[channel] = gain;
    setChannelVolume(channel);
    // 255/255 removes any panning an earlier sound left on this channel.
    Uint8 left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    // Only the side away from the sound is turned down: a pan of 0.5 gives left 128 and right 255.
    // Pan has to lie within -1 to 1 for both to fit a byte.
    Uint8 right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    g_mix->setPanning(channel, left, right);
    // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
    if (g_mix->playChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        log("audio: cannot play \"%s\" (%s)", file.c_str(), Mix_GetError());
        return -1;
    }
    // Ids start at 1, so the 0 in an unused slot matches no sound. Overwriting the slot makes the
    // channel's previous id stale.
    int id = _nextId++;
    _channelIds[channel] = id;
    return id;
}

int SdlAudioEngine::channelOf(int id) const {
    if (!_ready || id <= 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch) {
        // An ended sound's id stays in its slot until the channel is reused, so a match counts
        // only while the channel plays.
        if (_channelIds[ch] == id) return g_mix->playing(ch) ? ch : -1;
    }
    return -1;
}

void SdlAudioEngine::stopSound(int id) {
    onMixer([&] {
        int ch = channelOf(id);
        if (ch >= 0) g_mix->haltChannel(ch);
    });
}

void SdlAudioEngine::stopAllSounds() {
    // Channel -1 means all of them. _ready is checked first because a silent engine may have no
    // function table.
    if (_ready) onMixer([] { g_mix->haltChannel(-1); });
}

bool SdlAudioEngine::isSoundPlaying(int id) const {
    bool playing = false;
    onMixer([&] { playing = channelOf(id) >= 0; });
    return playing;
}

void SdlAudioEngine::setChannelVolume(int channel) {
    // The effect volume and the sound's own gain multiply: 0.5 * 0.8 * 128 = 51.2, set as 51.
    g_mix->volume(channel, mixVolume(getSoundVolume() * _channelGains[channel]));
}

void SdlAudioEngine::applySoundVolume() {
    if (!_ready) return;
    onMixer([this] {
        for (int ch = 0; ch < kChannels; ++ch) setChannelVolume(ch);
    });
}

void SdlAudioEngine::loadMusic(const std::string& file) {
    onMixer([&] { musicFor(file); });
}

void SdlAudioEngine::startMusic(const std::string& file, bool loop) {
    onMixer([&] {
        Mix_Music* music = musicFor(file);
        // A silent engine also stops here, since musicFor() gives it null before the mixer is
        // touched.
        if (!music) return;
        // Music counts plays rather than repeats, so 1 plays it once where an effect takes 0.
        if (g_mix->playMusic(music, loop ? -1 : 1) != 0) {
            log("audio: cannot play the music \"%s\" (%s)", file.c_str(), Mix_GetError());
        }
    });
}

void SdlAudioEngine::haltMusic(bool releaseData) {
    if (!_ready) return;
    onMixer([&] {
        // Stopped before the data is freed, as the stream still reads from it. Clearing the map
        // makes the next start decode the file again.
        g_mix->haltMusic();
        if (releaseData) {
            for (auto& [file, music] : _music) g_mix->freeMusic(music);
            _music.clear();
        }
    });
}

void SdlAudioEngine::pauseMusic() {
    if (_ready) onMixer([] { g_mix->pauseMusic(); });
}

void SdlAudioEngine::resumeMusic() {
    if (_ready) onMixer([] { g_mix->resumeMusic(); });
}

bool SdlAudioEngine::isMusicPlaying() const {
    bool playing = false;
    // Paused music still counts as playing to the mixer, so both are asked.
    if (_ready) onMixer([&] { playing = g_mix->playingMusic() && !g_mix->pausedMusic(); });
    return playing;
}

void SdlAudioEngine::applyMusicVolume() {
    if (_ready) onMixer([this] { g_mix->volumeMusic(mixVolume(getMusicVolume())); });
}

}  // namespace engine
