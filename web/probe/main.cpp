// The browser probe: one page that uses each platform piece the web build stands on (WebGL 1
// through GL ES 2, the animation-frame loop, html5 touch input, OpenAL on Web Audio, fetch, and
// SQLite on IDBFS opened the way the settings store opens its file) and reports what happened
// in window.probe, which web/probe/run.mjs reads and checks.
#include <AL/al.h>
#include <AL/alc.h>
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ProbeStore.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Must lie under /data, where main() mounts IDBFS; a file elsewhere would not be copied to
// IndexedDB.
constexpr const char* kStorePath = "/data/prefs.sqlite";
constexpr const char* kLaunchKey = "launches";

// window.probe[key] = JSON.parse(json): the page's report, read by the driver.
EM_JS(void, probe_report, (const char* key, const char* json), {
    (window.probe = window.probe || {})[UTF8ToString(key)] = JSON.parse(UTF8ToString(json));
});

// The text must be valid JSON, since JSON.parse throws on anything else. A second report under the
// same key replaces the first.
void report(const char* key, const std::string& json) { probe_report(key, json.c_str()); }

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Call it in the same frame callback as the drawing: WebGL may clear the canvas buffer once the
// frame has been shown. Rows count from the bottom, so (0, 0) is the lower left corner.
std::string pixelJson(int x, int y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%d,%d,%d,%d]", rgba[0], rgba[1], rgba[2], rgba[3]);
    return buf;
}

// ---- WebGL ----------------------------------------------------------------------------------

struct Gl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    GLuint program = 0;
    GLuint buffer = 0;
    GLint colorUniform = -1;
};
Gl gl;

// Returns the shader even when it did not compile; the compiler's text is then appended to log,
// which setUpGl() checks after linking both shaders.
GLuint compile(GLenum type, const char* source, std::string& log) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {0};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log += text;
    }
    return shader;
}

// Builds what frame() draws with and leaves it in gl. On false, problem holds the reason if a
// canvas, context or shader step failed; a GL error found by the last line leaves it empty.
bool setUpGl(std::string& problem) {
    if (emscripten_set_canvas_element_size("#canvas", kWidth, kHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        problem = "no #canvas element";
        return false;
    }
    EmscriptenWebGLContextAttributes attrs;
    // Fills in the defaults, so it has to come before the fields set below.
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    gl.context = emscripten_webgl_create_context("#canvas", &attrs);
    // Valid handles are positive; failures come back as zero or a negative result code.
    if (gl.context <= 0) {
        problem = "emscripten_webgl_create_context failed (" + std::to_string(gl.context) + ")";
        return false;
    }
    emscripten_webgl_make_context_current(gl.context);

    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER,
                        "attribute vec2 a_pos;\n"
                        "void main() { gl_Position = vec4(a_pos, 0.0, 1.0); }\n",
                        log);
    GLuint fs = compile(GL_FRAGMENT_SHADER,
                        "precision mediump float;\n"
                        "uniform vec4 u_color;\n"
                        "void main() { gl_FragColor = u_color; }\n",
                        log);
    gl.program = glCreateProgram();
    glAttachShader(gl.program, vs);
    glAttachShader(gl.program, fs);
    // A location binding takes effect at the next link, so this must precede glLinkProgram.
    // frame() relies on the position being attribute 0.
    glBindAttribLocation(gl.program, 0, "a_pos");
    glLinkProgram(gl.program);
    GLint linked = GL_FALSE;
    glGetProgramiv(gl.program, GL_LINK_STATUS, &linked);
    if (!linked || !log.empty()) {
        problem = "shader: " + log;
        return false;
    }
    gl.colorUniform = glGetUniformLocation(gl.program, "u_color");

    // A triangle over the middle of the canvas; the corners keep the clear colour.
    const GLfloat triangle[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    // On the 320 by 240 canvas the triangle's corners fall at (80, 60), (240, 60) and (160, 180).
    // The centre pixel (160, 120) is therefore covered and (0, 0) is not, which is why frame()
    // reads those two.
    glGenBuffers(1, &gl.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    return glGetError() == GL_NO_ERROR;
}

// ---- touch ----------------------------------------------------------------------------------

struct TouchLog {
    std::vector<std::string> events;  // JSON objects, oldest first
    // Counts callbacks, not fingers, and goes on rising after the event list is full, so frame()
    // still notices later touches.
    int seen = 0;
};
TouchLog touches;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    const char* name = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? "start"
                       : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? "move"
                       : type == EMSCRIPTEN_EVENT_TOUCHEND  ? "end"
                                                            : "cancel";
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The list also holds fingers that merely rest on the screen. When a second finger lands
        // beside a still one, only the second is logged.
        if (!t.isChanged) continue;
        char buf[160];
        std::snprintf(buf, sizeof buf, "{\"type\":\"%s\",\"id\":%ld,\"x\":%ld,\"y\":%ld}", name,
                      t.identifier, t.targetX, t.targetY);
        // Keeps the first 64 entries and drops later ones, which bounds the report that is rebuilt
        // on each event.
        if (touches.events.size() < 64) touches.events.push_back(buf);
    }
    ++touches.seen;
    std::string json = "[";
    for (size_t i = 0; i < touches.events.size(); ++i) {
        json += (i ? "," : "") + touches.events[i];
    }
    report("touches", json + "]");
    return EM_TRUE;  // handled: no emulated mouse events after it
}

// ---- audio ----------------------------------------------------------------------------------

struct Audio {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Stays 0 until setUpAudio() makes a source; frame() tests for that before asking its state.
    ALuint source = 0;
};
Audio audio;

// Each stage runs only while problem is empty, so the first failure is the one reported, and a
// report goes out either way.
void setUpAudio() {
    std::string problem;
    audio.device = alcOpenDevice(nullptr);
    if (!audio.device) problem = "alcOpenDevice failed";
    if (problem.empty()) {
        audio.context = alcCreateContext(audio.device, nullptr);
        // The al calls below act on the current context, so it must be set before them.
        if (!audio.context || !alcMakeContextCurrent(audio.context)) problem = "no context";
    }
    if (problem.empty()) {
        // A short quiet 440 Hz tone.
        constexpr int kRate = 22050;
        // A fifth of a second: 22050 / 5 = 4410 samples, or 88 whole cycles at 440 Hz, so the tone
        // ends close to zero. The peak of 2000 is about 6% of the 16-bit range.
        std::vector<short> samples(kRate / 5);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<short>(2000.0 * std::sin(2.0 * M_PI * 440.0 * i / kRate));
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(short)), kRate);
        alGenSources(1, &audio.source);
        alSourcei(audio.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcePlay(audio.source);
        // Catches an error from any of the al calls above. No error does not mean the tone is
        // heard: browsers commonly hold audio back until the user acts, and the state sent by
        // frame() follows the source from there.
        ALenum error = alGetError();
        if (error != AL_NO_ERROR) problem = "alGetError " + std::to_string(error);
    }
    report("audio", "{\"ok\":" + std::string(problem.empty() ? "true" : "false") +
                        ",\"problem\":" + quoted(problem) + "}");
}

// ---- fetch ----------------------------------------------------------------------------------

void onFetched(emscripten_fetch_t* fetch) {
    // The data is a counted block without a promised terminator, so the length comes from
    // numBytes. It is copied before emscripten_fetch_close() releases it.
    std::string body(fetch->data, static_cast<size_t>(fetch->numBytes));
    report("fetch", "{\"status\":" + std::to_string(fetch->status) + ",\"body\":" +
                        quoted(body) + "}");
    emscripten_fetch_close(fetch);
}

void startFetch() {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
    // Without this flag the success callback would not receive the body in fetch->data.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = onFetched;
    // Failures take the same path as successes, so the report appears in both cases and the status
    // tells them apart.
    attr.onerror = onFetched;
    emscripten_fetch(&attr, "fetch.txt");
}

// ---- storage --------------------------------------------------------------------------------

std::unique_ptr<probe::ProbeStore> store;

// ---- frame loop -----------------------------------------------------------------------------

int frames = 0;
// The value of touches.seen at the last afterTouch report. Several touch events between two frames
// lead to one report.
int touchesDrawn = 0;

// Draws first and reads pixels afterwards, so the reports describe the picture of this very frame.
EM_BOOL frame(double, void*) {
    ++frames;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(gl.program);
    // Orange until the first touch, green after: the touch reached the drawing code.
    if (touches.seen == 0) {
        glUniform4f(gl.colorUniform, 1.0f, 0.5f, 0.0f, 1.0f);
    } else {
        glUniform4f(gl.colorUniform, 0.0f, 1.0f, 0.0f, 1.0f);
    }
    glBindBuffer(GL_ARRAY_BUFFER, gl.buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Before any touch the centre should read about [255,128,0,255] and the corner about
    // [26,51,77,255].
    if (frames == 1) {
        // Milliseconds since navigation started: the page-load-to-first-frame time.
        report("firstFrame", "{\"ms\":" + std::to_string(emscripten_get_now()) +
                                 ",\"center\":" + pixelJson(kWidth / 2, kHeight / 2) +
                                 ",\"corner\":" + pixelJson(0, 0) +
                                 ",\"glError\":" + std::to_string(glGetError()) + "}");
    }
    if (touches.seen != touchesDrawn) {
        touchesDrawn = touches.seen;
        report("afterTouch", pixelJson(kWidth / 2, kHeight / 2));
    }
    if (frames % 10 == 0) {
        ALint state = 0;
        // Without a source the state stays 0, so the loop report still goes out when audio failed.
        if (audio.source) alGetSourcei(audio.source, AL_SOURCE_STATE, &state);
        report("loop", "{\"frames\":" + std::to_string(frames) + ",\"audioState\":" +
                           std::to_string(state) + "}");
    }
    // Returning false here would end the animation-frame loop.
    return EM_TRUE;
}

}  // namespace

extern "C" {

// Called from the page once FS.syncfs has copied the saved files from IndexedDB.
EMSCRIPTEN_KEEPALIVE void probe_storage_loaded(int loaded) {
    // Opening earlier would create a fresh file before the saved one had arrived. A failed load
    // still gets here, with loaded 0, and the store then opens on whatever /data holds.
    store = std::make_unique<probe::ProbeStore>(kStorePath);
    // The first launch reads 0 and writes 1, the next reads 1 and writes 2. A store that did not
    // open gives -1, and the test on the next line then skips the write.
    long long before = store->ok() ? store->get(kLaunchKey).value_or(0) : -1;
    bool written = store->ok() && store->set(kLaunchKey, before + 1);
    report("store", "{\"loaded\":" + std::string(loaded ? "true" : "false") +
                        ",\"ok\":" + (store->ok() ? "true" : "false") +
                        ",\"error\":" + quoted(store->error()) +
                        ",\"journal\":" + quoted(store->journalMode()) +
                        ",\"before\":" + std::to_string(before) +
                        ",\"written\":" + (written ? "true" : "false") + "}");
    // The store stays open, as the game's does; only the files' copy goes to IndexedDB.
    EM_ASM({
        FS.syncfs(false, function(err) {
            // Set only when the copy has ended: true on success, otherwise the error as text.
            window.probe = window.probe || {};
            window.probe.saved = err ? String(err) : true;
        });
    });
}

}  // extern "C"

// Starts each part on its own, so a failure in one still lets the others report. Most of the work
// happens in callbacks after main() has returned.
int main() {
    std::string problem;
    bool glOk = setUpGl(problem);
    report("gl", "{\"ok\":" + std::string(glOk ? "true" : "false") + ",\"problem\":" +
                     quoted(problem) + "}");

    // (The setters are macros, so no loop over them.)
    emscripten_set_touchstart_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback("#canvas", nullptr, EM_TRUE, onTouch);
    setUpAudio();
    startFetch();

    // The folder must exist before the mount, and the mount before the sync. Passing true copies
    // from IndexedDB into memory; this finishes later, and its callback is what opens the store.
    EM_ASM({
        FS.mkdir('/data');
        FS.mount(IDBFS, {}, '/data');
        FS.syncfs(true, function(err) { Module['_probe_storage_loaded'](err ? 0 : 1); });
    });

    // Without a working context there is nothing to draw, so the firstFrame, afterTouch and loop
    // reports do not appear either.
    if (glOk) emscripten_request_animation_frame_loop(frame, nullptr);
    return 0;
}
