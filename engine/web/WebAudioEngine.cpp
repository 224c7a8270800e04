/*
 * Plays effects and one music track through Web Audio. The C++ methods resolve a file name to a
 * path and call small script functions, which share the state kept in Module['mdAudio']. Decoded
 * buffers are stored there under the game's file name, for effects and music alike. Decoding is
 * asynchronous, so an effect that is not ready is skipped, while music is remembered as wanted and
 * started once both its buffer and the audio context are ready.
 */
#include "engine/web/WebAudioEngine.h"

#include <emscripten.h>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Builds the shared state and the two gains, each wired straight to the output. Suspending the
// context on a hidden page also stops its clock, so the music position stays right without extra
// work.
EM_JS(void, md_audio_open, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        // With null here the other script functions do nothing and report "not playing".
        Module['mdAudio'] = null;
        return;
    }
    const a = Module['mdAudio'] = {
        ctx : new Context(),
        buffers : {},   // name -> AudioBuffer, or 'loading' / 'failed'
        waiting : {},   // name -> functions to run once it is decoded
        playing : {},   // id -> {source, gain}
        music : null,   // {name, loop, source, startedAt, offset, paused, wanted}
        hidden : false,
    };
    a.effects = a.ctx.createGain();
    a.effects.connect(a.ctx.destination);
    a.musicGain = a.ctx.createGain();
    a.musicGain.connect(a.ctx.destination);
    // The first touch, click or key lets the page make sound.
    const start = () => {
        if (a.ctx.state !== 'running' && !a.hidden) a.ctx.resume();
    };
    for (const type of [ 'touchend', 'mousedown', 'keydown', 'pointerdown' ])
        document.addEventListener(type, start, {capture : true});
    document.addEventListener('visibilitychange', () => {
        a.hidden = document.visibilityState === 'hidden';
        if (a.hidden) a.ctx.suspend();
        else if (a.unlocked) a.ctx.resume();
    });
    a.ctx.addEventListener('statechange', () => {
        if (a.ctx.state === 'running') {
            // Set only once the context has really run. Until then, showing a hidden page again
            // does not try to resume it.
            a.unlocked = true;
            a.startMusicIfWanted();
        }
    });
    a.load = (name, path, then) => {
        const b = a.buffers[name];
        if (b && b !== 'loading') {
            // A buffer that is ready runs the callback at once, inside this call; a failed one
            // never runs it.
            if (then && b !== 'failed') then(b);
            return;
        }
        if (then) (a.waiting[name] = a.waiting[name] || []).push(then);
        if (b === 'loading') return;
        a.buffers[name] = 'loading';
        let bytes;
        try {
            // The decoder takes over the memory it is given, so it gets a copy, cut to exactly
            // this file's bytes.
            bytes = FS.readFile(path);
        } catch (e) {
            // The mark keeps later calls from trying the file again until its entry is deleted.
            a.buffers[name] = 'failed';
            console.warn('marrowdale: audio: cannot read ' + path);
            return;
        }
        a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
            .then((buffer) => {
                if (a.buffers[name] !== 'loading') return;  // unloaded meanwhile
                a.buffers[name] = buffer;
                const then = a.waiting[name] || [];
                delete a.waiting[name];
                then.forEach((fn) => fn(buffer));
            })
            .catch(() => {
                a.buffers[name] = 'failed';
                delete a.waiting[name];
                console.warn('marrowdale: audio: the browser cannot decode ' + path);
            });
    };
    a.startMusicIfWanted = () => {
        const m = a.music;
        if (!m || !m.wanted || m.paused || m.source || a.ctx.state !== 'running') return;
        const buffer = a.buffers[m.name];
        if (!buffer || typeof buffer === 'string') return;
        const source = a.ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = m.loop;
        source.connect(a.musicGain);
        source.onended = () => {
            if (m.source === source) {
                // Reached only when the track ends by itself, because stopMusicSource removes this
                // handler first. A finished track that does not loop is no longer wanted, so
                // resuming will not start it again.
                m.source = null;
                if (!m.loop) m.wanted = false;
            }
        };
        const offset = m.offset % buffer.duration;
        source.start(0, offset);
        m.source = source;
        m.startedAt = a.ctx.currentTime - offset;
    };
    a.stopMusicSource = () => {
        const m = a.music;
        if (!m || !m.source) return;
        m.offset = a.ctx.currentTime - m.startedAt;
        const source = m.source;
        m.source = null;
        source.onended = null;
        source.stop();
    };
});

EM_JS(int, md_audio_has_context, (), { return Module['mdAudio'] ? 1 : 0; });

EM_JS(void, md_audio_load, (const char* name, const char* path), {
    const a = Module['mdAudio'];
    if (a) a.load(UTF8ToString(name), UTF8ToString(path), null);
});

EM_JS(void, md_audio_unload, (const char* name), {
    const a = Module['mdAudio'];
    if (!a) return;
    const n = UTF8ToString(name);
    for (const id in a.playing) {
        // Stops the effects that use this file. Deleting the buffer entry below also makes a
        // decode still under way drop its result.
        if (a.playing[id].name === n) {
            a.playing[id].source.stop();
            delete a.playing[id];
        }
    }
    delete a.buffers[n];
    delete a.waiting[n];
});

EM_JS(int, md_audio_play, (int id, const char* name, const char* path, int loop, float pan,
                           float gain), {
    const a = Module['mdAudio'];
    // Before the first touch nothing may sound; an effect then is simply not heard.
    if (!a || a.ctx.state !== 'running') return 0;
    const n = UTF8ToString(name);
    const buffer = a.buffers[n];
    if (!buffer || buffer === 'loading' || buffer === 'failed') {
        if (!buffer) a.load(n, UTF8ToString(path), null);  // heard from the next play on
        return 0;
    }
    const source = a.ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = !!loop;
    const level = a.ctx.createGain();
    level.gain.value = gain;
    let last = level;
    if (pan !== 0 && a.ctx.createStereoPanner) {
        const panner = a.ctx.createStereoPanner();
        panner.pan.value = pan;
        level.connect(panner);
        last = panner;
    }
    source.connect(level);
    last.connect(a.effects);
    source.onended = () => { delete a.playing[id]; };
    a.playing[id] = {source : source, name : n};
    source.start();
    return 1;
});

EM_JS(void, md_audio_stop, (int id), {
    const a = Module['mdAudio'];
    if (!a) return;
    if (id < 0) {
        for (const k in a.playing) a.playing[k].source.stop();
        a.playing = {};
    } else if (a.playing[id]) {
        a.playing[id].source.stop();
        delete a.playing[id];
    }
});

// An effect's entry goes when it ends or is stopped, so its presence is the answer.
EM_JS(int, md_audio_is_playing, (int id), {
    const a = Module['mdAudio'];
    return a && a.playing[id] ? 1 : 0;
});

EM_JS(void, md_audio_volume, (int music, float volume), {
    const a = Module['mdAudio'];
    if (a) (music ? a.musicGain : a.effects).gain.value = volume;
});

EM_JS(void, md_audio_music, (int what, const char* name, const char* path, int loop), {
    // what: 0 start, 1 halt, 2 halt and forget, 3 pause, 4 resume
    const a = Module['mdAudio'];
    if (!a) return;
    if (what === 0) {
        const n = UTF8ToString(name);
        // Must come before a.music is replaced: it finds the old source through a.music, and that
        // source would otherwise play on under the new track.
        a.stopMusicSource();
        a.music = {name : n, loop : !!loop, source : null, startedAt : 0, offset : 0,
                   paused : false, wanted : true};
        // The callback looks at whichever track is current when decoding ends, so a late result
        // for an earlier track cannot start that one.
        a.load(n, UTF8ToString(path), () => a.startMusicIfWanted());
        a.startMusicIfWanted();
        return;
    }
    const m = a.music;
    if (!m) return;
    if (what === 1 || what === 2) {
        a.stopMusicSource();
        // Forgets the decoded data; the next start of this track reads and decodes the file again.
        if (what === 2) delete a.buffers[m.name];
        a.music = null;
    } else if (what === 3) {
        // Saves the position. A track started from 12 s at clock time 40 has startedAt 28; paused
        // at 45 it keeps offset 17. On resuming, the offset is taken modulo the duration, so 125 s
        // into a looping 60 s track continues at 5 s.
        a.stopMusicSource();
        m.paused = true;
    } else if (what === 4) {
        m.paused = false;
        a.startMusicIfWanted();
    }
});

// Tells what is wanted, not what is heard: it is already 1 while the track waits for decoding or
// the first touch.
EM_JS(int, md_audio_music_playing, (), {
    const a = Module['mdAudio'];
    return a && a.music && a.music.wanted && !a.music.paused ? 1 : 0;
});

EM_JS(int, md_audio_state, (char* out, int size), {
    const a = Module['mdAudio'];
    stringToUTF8(a ? a.ctx.state : 'none', out, size);
    return 0;
});

}  // namespace

WebAudioEngine::WebAudioEngine() {
    md_audio_open();
    if (!md_audio_has_context()) warn("audio: this browser has no Web Audio; the game is silent");
}

WebAudioEngine::~WebAudioEngine() {
    // Effects and music stop here, but the decoded buffers stay in the page's shared state.
    md_audio_stop(-1);
    md_audio_music(1, "", "", 0);
}

std::string WebAudioEngine::contextState() {
    char state[32] = {0};
    md_audio_state(state, sizeof state);
    return state;
}

std::string WebAudioEngine::resolve(const std::string& file, const char* what) {
    std::string path = Files::shared().find(file);
    // insert reports true only for a new name, which limits the warning to one per file.
    if (path.empty() && _missing.insert(file).second)
        warn("audio: %s \"%s\" not found in the search paths; it will not play", what,
             file.c_str());
    return path;
}

void WebAudioEngine::loadSound(const std::string& file) {
    std::string path = resolve(file, "effect");
    if (!path.empty()) md_audio_load(file.c_str(), path.c_str());
}

void WebAudioEngine::unloadSound(const std::string& file) {
    md_audio_unload(file.c_str());
    // Forgetting the name lets a later failed lookup be logged again.
    _missing.erase(file);
}

// The unnamed parameter is the pitch, which has no effect here. The result is -1 when the file is
// not found, is still being decoded or the context is not running.
int WebAudioEngine::startSound(const std::string& file, bool loop, float, float pan, float gain) {
    std::string path = resolve(file, "effect");
    if (path.empty()) return -1;
    // The number is used up even if the effect does not start, so ids can have gaps.
    int id = _nextId++;
    return md_audio_play(id, file.c_str(), path.c_str(), loop ? 1 : 0, pan, gain) ? id : -1;
}

void WebAudioEngine::stopSound(int id) {
    // The test is essential: startSound returns -1 for an effect that did not start, and
    // md_audio_stop would take that as "stop all".
    if (id >= 0) md_audio_stop(id);
}

void WebAudioEngine::stopAllSounds() { md_audio_stop(-1); }

bool WebAudioEngine::isSoundPlaying(int id) const { return id >= 0 && md_audio_is_playing(id); }

void WebAudioEngine::loadMusic(const std::string& file) {
    std::string path = resolve(file, "music");
    if (!path.empty()) md_audio_load(file.c_str(), path.c_str());
}

void WebAudioEngine::startMusic(const std::string& file, bool loop) {
    std::string path = resolve(file, "music");
    // If the file is not found, the script is not called and the current track is left as it is.
    if (!path.empty()) md_audio_music(0, file.c_str(), path.c_str(), loop ? 1 : 0);
}

// The script reads the name, path and loop arguments only for a start, so the other commands pass
// blanks.
void WebAudioEngine::haltMusic(bool releaseData) { md_audio_music(releaseData ? 2 : 1, "", "", 0); }
void WebAudioEngine::pauseMusic() { md_audio_music(3, "", "", 0); }
void WebAudioEngine::resumeMusic() { md_audio_music(4, "", "", 0); }
bool WebAudioEngine::isMusicPlaying() const { return md_audio_music_playing() != 0; }

// Sets the shared gain, so effects already playing change at once; the music volume works the same
// way.
void WebAudioEngine::applySoundVolume() { md_audio_volume(0, getSoundVolume()); }
void WebAudioEngine::applyMusicVolume() { md_audio_volume(1, getMusicVolume()); }

}  // namespace engine
