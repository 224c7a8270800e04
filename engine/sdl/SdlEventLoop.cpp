/*
 * Sorts SDL events to mouse, key, window and controller handlers and runs the stage's frames
 * between them. run() drains the waiting events, measures the real time since the last frame, runs
 * one frame, then waits in SDL for the next deadline while still handling events. The handlers
 * share a few flags: _touchDown pairs a queued touch start with its end, _background holds back
 * touches, game keys and controller input, and _clockRestart keeps time spent stopped out of the
 * next dt.
 */
#include "engine/sdl/SdlEventLoop.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/KeyNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/GlRenderer.h"
#include "engine/sdl/SdlWindowView.h"

namespace engine {

SdlEventLoop::SdlEventLoop(SdlWindowView& view, GlRenderer& renderer)
    : _view(view), _renderer(renderer) {}

const char* SdlEventLoop::keyName(SDL_Keycode key, Uint16 modifiers) {
    // Both masks cover the left and the right key. Modifiers matter just for Tab and Q: Shift with
    // Tab gives the back-tab name, while Q without Ctrl gives null and is dropped in onKey().
    const bool ctrl = modifiers & KMOD_CTRL, shift = modifiers & KMOD_SHIFT;
    switch (key) {
        case SDLK_SPACE: return keys::kSpace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return keys::kReturn;
        case SDLK_ESCAPE: return keys::kEscape;
        case SDLK_TAB: return shift ? keys::kBackTab : keys::kTab;
        case SDLK_LEFT: return keys::kLeft;
        case SDLK_RIGHT: return keys::kRight;
        case SDLK_UP: return keys::kUp;
        case SDLK_DOWN: return keys::kDown;
        case SDLK_PAGEUP: return keys::kPageUp;
        case SDLK_PAGEDOWN: return keys::kPageDown;
        case SDLK_q: return ctrl ? keys::kQuit : nullptr;
        default: return nullptr;
    }
}

bool SdlEventLoop::quitRequested() const { return _quit || Stage::shared().isQuitRequested(); }

void SdlEventLoop::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void SdlEventLoop::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            onMouseButton(e.button, true);
            break;
        case SDL_MOUSEBUTTONUP:
            onMouseButton(e.button, false);
            break;
        case SDL_MOUSEMOTION:
            onMouseMotion(e.motion);
            break;
        case SDL_KEYDOWN:
            onKey(e.key);
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(e.window);
            break;
        default:
            _gamepad.handleEvent(e, _background);
            break;
    }
}

void SdlEventLoop::onMouseButton(const SDL_MouseButtonEvent& e, bool down) {
    if (e.button != SDL_BUTTON_LEFT) return;
    Stage& stage = Stage::shared();
    // SDL gives mouse positions in window units, but the letterbox works in drawable pixels. With
    // a drawable twice the window's size, a click at (100, 50) becomes (200, 100).
    Vec2 pixel = _view.windowToDrawable({float(e.x), float(e.y)});
    if (down) {
        // A press in a bar, or while the game is stopped, is no touch at all.
        if (_touchDown || _background) return;
        auto point = _view.letterbox().toDesign(pixel, stage.getVisibleSize());
        if (!point) return;
        _touchDown = true;
        _touchPoint = *point;
        stage.queueTouch(TouchPhase::Began, *point);
        return;
    }
    // A release whose press was ignored, or whose touch enterBackground() already cancelled, has
    // nothing to end.
    if (!_touchDown) return;
    _touchDown = false;
    // A touch that began on the picture always ends, even in a bar, or the
    // game would wait for it forever.
    stage.queueTouch(TouchPhase::Ended,
                     _view.letterbox().toDesignClamped(pixel, stage.getVisibleSize()));
}

void SdlEventLoop::onMouseMotion(const SDL_MouseMotionEvent& e) {
    if (!_touchDown) return;
    Stage& stage = Stage::shared();
    Vec2 pixel = _view.windowToDrawable({float(e.x), float(e.y)});
    // A drag may leave the picture, so the clamped conversion is used here. The point is stored as
    // well as queued because enterBackground() cancels the touch there.
    _touchPoint = _view.letterbox().toDesignClamped(pixel, stage.getVisibleSize());
    stage.queueTouch(TouchPhase::Moved, _touchPoint);
}

void SdlEventLoop::onKey(const SDL_KeyboardEvent& e) {
    // F11 concerns the window, not the game, so it is handled ahead of the background test and is
    // not queued. Auto-repeat is dropped, or holding the key would flip the mode back and forth.
    if (e.keysym.sym == SDLK_F11) {
        if (e.repeat) return;
        _view.toggleFullscreen();
        _renderer.invalidate();
        return;
    }
    if (_background) return;
    const char* name = keyName(e.keysym.sym, e.keysym.mod);
    if (!name) return;
    if (e.repeat && !keys::repeats(name)) return;
    Stage::shared().queueKey(name);
}

void SdlEventLoop::onWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            break;
        case SDL_WINDOWEVENT_MOVED:
            _view.noteGeometry();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            _view.noteGeometry();
            // The letterbox is refitted before any drawing because the view's beginFrame() reads
            // its viewport. With the loop stopped runFrame() does nothing, so the picture has to
            // be drawn from here.
            _view.updateLetterbox();
            _renderer.invalidate();
            if (!Stage::shared().isLooping()) redraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            _renderer.invalidate();
            if (!Stage::shared().isLooping()) redraw();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            enterForeground();
            break;
        default:
            break;
    }
}

void SdlEventLoop::enterBackground() {
    // Minimising also takes the focus: the application hears it once.
    if (_background) return;
    _background = true;
    // Controller releases are ignored while _background is set, so a direction held now would
    // still count as held on return.
    _gamepad.releaseAll();
    Stage& stage = Stage::shared();
    if (_touchDown) {
        // The button may come up where we never hear it: the touch is
        // called off where it was last.
        _touchDown = false;
        stage.queueTouch(TouchPhase::Cancelled, _touchPoint);
    }
    if (Application* app = Application::shared())
        app->onEnterBackground();
    else
        stage.stopLoop();
}

void SdlEventLoop::enterForeground() {
    if (!_background) return;
    _background = false;
    _clockRestart = true;  // the time away is not game time
    _renderer.invalidate();
    if (Application* app = Application::shared())
        app->onEnterForeground();
    else
        Stage::shared().startLoop();
}

void SdlEventLoop::runFrame(double dt) {
    Stage& stage = Stage::shared();
    if (!stage.isLooping()) return;
    _gamepad.advance(dt);
    stage.runFrame(dt);
}

bool SdlEventLoop::redraw(const std::string& screenshotPath) {
    Stage& stage = Stage::shared();
    Scene* scene = stage.getScene();
    if (!scene || !_view.makeCurrent()) {
        if (!screenshotPath.empty())
            log("png: %s: nothing is on screen to write", screenshotPath.c_str());
        return false;
    }
    _renderer.invalidate();
    FrameTarget target = _view.beginFrame();
    target.area = stage.getVisibleSize();
    _renderer.beginFrame(target);
    scene->visit(_renderer, AffineTransform::identity());
    if (!_renderer.endFrame()) return false;
    // The file is written before present() because a buffer swap leaves the back buffer's contents
    // undefined. A failed write still shows the frame and just makes the result false.
    bool ok = screenshotPath.empty() || _view.screenshot(screenshotPath);
    _view.present();
    return ok;
}

double SdlEventLoop::now() const {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SdlEventLoop::waitUntil(double deadline) {
    Stage& stage = Stage::shared();
    // An event handled during the wait may quit or stop the loop, so both are tested again and the
    // time left is worked out anew.
    while (!quitRequested() && stage.isLooping()) {
        double left = deadline - now();
        // SDL waits in whole milliseconds; the last fraction is not worth a
        // wake-up (the next frame measures its real dt anyway).
        if (left < 0.001) return;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, int(left * 1000))) handleEvent(e);
    }
}

void SdlEventLoop::run() {
    Stage& stage = Stage::shared();
    double last = now(), next = last;
    while (!quitRequested()) {
        pumpEvents();
        if (quitRequested()) break;
        if (!stage.isLooping()) {
            // Stopped (background): sleep until something happens.
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, kBackgroundWaitMs)) handleEvent(e);
            _clockRestart = true;
            continue;
        }
        double interval = stage.getFrameInterval();
        if (!(interval > 0)) interval = 1.0 / 60;
        double t = now();
        if (_clockRestart) {
            // Puts the last frame one interval ago, so dt comes out as one interval, up to
            // kMaxFrameTime, however long the loop was stopped.
            last = t - interval;
            next = t;
            _clockRestart = false;
        }
        double dt = std::clamp(t - last, 0.0, kMaxFrameTime);
        last = t;
        runFrame(dt);
        next += interval;
        // Far behind (a stall): start counting again instead of rushing
        // through the missed frames.
        t = now();
        // At 60 frames a second, a frame that takes 20 ms leaves next 3.3 ms behind, so the
        // following one starts at once and catches up. One that takes 50 ms leaves it 33.3 ms
        // behind, more than the 16.7 ms interval, and next moves up to the present.
        if (next < t - interval) next = t;
        waitUntil(next);
    }
}

}  // namespace engine
