// The browser's frame loop: requestAnimationFrame drives the stage with the desktop's clock
// rules (FrameClock), and the page's events become the stage's input. As on the phone, the
// first finger down is the touch and other fingers are ignored until it lifts; a mouse's left
// button is one touch; Space, Enter and Escape go to the stage's key listeners by the names
// the desktop uses, F11 toggles full screen. A hidden page (another tab, the phone's home
// screen) sends the application to the background and a visible one brings it back.
#pragma once

#include <emscripten/html5.h>

#include <functional>

#include "engine/core/FrameClock.h"
#include "engine/core/Math.h"

namespace engine {

class GlRenderer;
class WebCanvasView;

class WebFrameLoop {
  public:
    WebFrameLoop(WebCanvasView& view, GlRenderer& renderer);
    ~WebFrameLoop();
    WebFrameLoop(const WebFrameLoop&) = delete;
    WebFrameLoop& operator=(const WebFrameLoop&) = delete;

    // Runs after every frame the stage ran (the storage's write-back hangs here).
    void setAfterFrame(std::function<void()> fn) { _afterFrame = std::move(fn); }
    // Listens to the page and starts the animation-frame loop.
    void start();

    bool isInBackground() const { return _background; }

    // The stage's name (engine/core/KeyNames.h) for a KeyboardEvent.key, or null.
    static const char* keyName(const char* key, bool shift = false);

  private:
    static EM_BOOL onFrame(double timeMs, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* e, void* self);

    static void listen(WebFrameLoop* loop);
    void frame(double seconds);
    bool press(Vec2 css);
    void move(Vec2 css);
    void release(Vec2 css, bool cancelled);
    void enterBackground();
    void enterForeground();

    WebCanvasView& _view;
    GlRenderer& _renderer;
    FrameClock _clock;
    std::function<void()> _afterFrame;
    bool _background = false;
    bool _touchDown = false;
    bool _byMouse = false;
    long _touchId = -1;
    Vec2 _touchPoint;  // design points, where the touch was last
    bool _firstFrameReported = false;
};

}  // namespace engine
