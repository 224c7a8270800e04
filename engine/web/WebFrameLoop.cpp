#include "engine/web/WebFrameLoop.h"

#include <emscripten.h>

#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/KeyNames.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/GlRenderer.h"
#include "engine/web/WebCanvasView.h"

namespace engine {

namespace {

// What the page can read about the running game (the tests and benchmarks do):
// window.Module.marrowdale = {frames, firstFrameMs, background, frameWorkMs: [...]}.
EM_JS(void, md_status_frame, (double frames, double workMs, int background), {
    const s = Module['marrowdale'] = Module['marrowdale'] || {frameWorkMs : []};
    s.frames = frames;
    s.background = !!background;
    if (s.firstFrameMs === undefined && frames > 0) s.firstFrameMs = performance.now();
    s.frameWorkMs.push(workMs);
    if (s.frameWorkMs.length > 1200) s.frameWorkMs.splice(0, s.frameWorkMs.length - 1200);
});

EM_JS(void, md_status_background, (int background), {
    const s = Module['marrowdale'] = Module['marrowdale'] || {frameWorkMs : []};
    s.background = !!background;
});

}  // namespace

WebFrameLoop::WebFrameLoop(WebCanvasView& view, GlRenderer& renderer)
    : _view(view), _renderer(renderer) {}

WebFrameLoop::~WebFrameLoop() { listen(nullptr); }

const char* WebFrameLoop::keyName(const char* key, bool shift) {
    if (!key) return nullptr;
    // KeyboardEvent.key values, mapped as the desktop maps its keys.
    static const struct {
        const char* dom;
        const char* name;
    } kKeys[] = {
        {" ", keys::kSpace},        {"Enter", keys::kReturn},     {"Escape", keys::kEscape},
        {"ArrowLeft", keys::kLeft}, {"ArrowRight", keys::kRight}, {"ArrowUp", keys::kUp},
        {"ArrowDown", keys::kDown}, {"PageUp", keys::kPageUp},    {"PageDown", keys::kPageDown},
    };
    if (std::strcmp(key, "Tab") == 0) return shift ? keys::kBackTab : keys::kTab;
    for (const auto& k : kKeys)
        if (std::strcmp(key, k.dom) == 0) return k.name;
    return nullptr;  // a page is closed by the browser: no quit key here
}

// One place for the page's events, so that listening and letting go cannot drift apart: a
// null `loop` lets go of them all. (The setters are macros: one line each.)
void WebFrameLoop::listen(WebFrameLoop* loop) {
    const bool on = loop != nullptr;
    const char* canvas = WebCanvasView::kCanvas;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_touchstart_callback(canvas, loop, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchmove_callback(canvas, loop, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchend_callback(canvas, loop, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchcancel_callback(canvas, loop, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_mousedown_callback(canvas, loop, EM_TRUE, on ? onMouse : nullptr);
    // Moves and the release are heard outside the canvas too: a drag that leaves it ends.
    emscripten_set_mousemove_callback(window, loop, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_mouseup_callback(window, loop, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_keydown_callback(window, loop, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_visibilitychange_callback(loop, EM_TRUE, on ? onVisibility : nullptr);
    emscripten_set_resize_callback(window, loop, EM_TRUE, on ? onResize : nullptr);
}

void WebFrameLoop::start() {
    listen(this);
    _clock.restart();
    emscripten_request_animation_frame_loop(onFrame, this);
}

EM_BOOL WebFrameLoop::onFrame(double timeMs, void* self) {
    static_cast<WebFrameLoop*>(self)->frame(timeMs / 1000.0);
    return EM_TRUE;  // keep the loop; a hidden page gets no animation frames anyway
}

void WebFrameLoop::frame(double seconds) {
    Stage& stage = Stage::shared();
    if (!stage.isLooping()) {
        _clock.restart();  // the time stopped is not game time
        return;
    }
    std::optional<double> dt = _clock.tick(seconds, stage.getFrameInterval());
    if (!dt) return;
    double started = emscripten_get_now();
    stage.runFrame(*dt);
    if (_afterFrame) _afterFrame();
    md_status_frame(double(stage.getFrameCount()), emscripten_get_now() - started,
                    _background ? 1 : 0);
}

bool WebFrameLoop::press(Vec2 css) {
    Stage& stage = Stage::shared();
    // A press in a bar, or while the game is away, is no touch at all.
    if (_touchDown || _background) return false;
    auto point = _view.letterbox().toDesign(_view.cssToDrawable(css), stage.getVisibleSize());
    if (!point) return false;
    _touchDown = true;
    _touchPoint = *point;
    stage.queueTouch(TouchPhase::Began, *point);
    return true;
}

void WebFrameLoop::move(Vec2 css) {
    if (!_touchDown) return;
    Stage& stage = Stage::shared();
    _touchPoint =
        _view.letterbox().toDesignClamped(_view.cssToDrawable(css), stage.getVisibleSize());
    stage.queueTouch(TouchPhase::Moved, _touchPoint);
}

void WebFrameLoop::release(Vec2 css, bool cancelled) {
    if (!_touchDown) return;
    _touchDown = false;
    _byMouse = false;
    _touchId = -1;
    Stage& stage = Stage::shared();
    // A touch that began on the picture always ends, even in a bar.
    _touchPoint =
        _view.letterbox().toDesignClamped(_view.cssToDrawable(css), stage.getVisibleSize());
    stage.queueTouch(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, _touchPoint);
}

EM_BOOL WebFrameLoop::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* loop = static_cast<WebFrameLoop*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vec2 css{float(t.clientX), float(t.clientY)};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (!loop->_touchDown && loop->press(css)) loop->_touchId = t.identifier;
        } else if (loop->_touchDown && !loop->_byMouse && t.identifier == loop->_touchId) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
                loop->move(css);
            else
                loop->release(css, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
        }
    }
    // Handled: the browser neither scrolls, zooms nor makes mouse events of it.
    return EM_TRUE;
}

EM_BOOL WebFrameLoop::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* loop = static_cast<WebFrameLoop*>(self);
    Vec2 css{float(e->clientX), float(e->clientY)};
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button == 0 && loop->press(css)) loop->_byMouse = true;
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (loop->_byMouse) loop->move(css);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button == 0 && loop->_byMouse) loop->release(css, false);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL WebFrameLoop::onKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* loop = static_cast<WebFrameLoop*>(self);
    if (std::strcmp(e->key, "F11") == 0) {
        if (!e->repeat) loop->_view.toggleFullscreen();
        return EM_TRUE;
    }
    const char* name = keyName(e->key, e->shiftKey);
    if (!name) return EM_FALSE;  // the browser's own keys keep working
    if ((!e->repeat || keys::repeats(name)) && !loop->_background) Stage::shared().queueKey(name);
    return EM_TRUE;
}

EM_BOOL WebFrameLoop::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* loop = static_cast<WebFrameLoop*>(self);
    if (e->hidden)
        loop->enterBackground();
    else
        loop->enterForeground();
    return EM_FALSE;
}

EM_BOOL WebFrameLoop::onResize(int, const EmscriptenUiEvent*, void* self) {
    auto* loop = static_cast<WebFrameLoop*>(self);
    if (loop->_view.updateSize()) loop->_renderer.invalidate();
    return EM_FALSE;
}

void WebFrameLoop::enterBackground() {
    if (_background) return;
    _background = true;
    log("web: the page is hidden; the game goes to the background");
    Stage& stage = Stage::shared();
    if (_touchDown) {
        // The finger may lift where we never hear it: the touch is called off where it was.
        _touchDown = false;
        _byMouse = false;
        _touchId = -1;
        stage.queueTouch(TouchPhase::Cancelled, _touchPoint);
    }
    if (Application* app = Application::shared())
        app->onEnterBackground();
    else
        stage.stopLoop();
    md_status_background(1);
}

void WebFrameLoop::enterForeground() {
    if (!_background) return;
    _background = false;
    log("web: the page is visible again; the game comes back");
    _clock.restart();  // the time away is not game time
    _renderer.invalidate();
    if (Application* app = Application::shared())
        app->onEnterForeground();
    else
        Stage::shared().startLoop();
    md_status_background(0);
}

}  // namespace engine
