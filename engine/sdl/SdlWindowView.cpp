#include "engine/sdl/SdlWindowView.h"

#include <GLES2/gl2.h>

#include "engine/core/Log.h"
#include "engine/render/PixelReadback.h"

namespace engine {

std::unique_ptr<SdlWindowView> SdlWindowView::create(Size size, bool fullscreen,
                                                     const std::string& title) {
    std::unique_ptr<SdlWindowView> v(new SdlWindowView);
    v->_title = title;
    int w = int(size.width), h = int(size.height);
    if (w <= 0 || h <= 0) {
        log("gl: a window of %dx%d is not possible", w, h);
        return nullptr;
    }
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!v->_window.open(title, w, h, flags)) return nullptr;
    // Without vsync the event loop still paces frames with its own timer.
    v->_vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!v->_vsync) log("gl: no vsync here (%s); frames are paced by timer", SDL_GetError());
    // The picture has the asked-for shape, at the drawable's pixel density:
    // on a HiDPI screen or in full screen it has more pixels than `size`.
    Size drawable = v->_window.drawableSize();
    Letterbox::Viewport fitted = Letterbox::fit(size, drawable).viewport();
    v->_picture = fitted.width > 0 ? Size(float(fitted.width), float(fitted.height)) : size;
    v->updateLetterbox();
    log("gl: window %dx%d, picture %.0fx%.0f pixels%s", w, h, v->_picture.width, v->_picture.height,
        fullscreen ? ", full screen" : "");
    return v;
}

SdlWindowView::~SdlWindowView() = default;

uint32_t SdlWindowView::windowId() const {
    return _window.window() ? SDL_GetWindowID(_window.window()) : 0;
}

bool SdlWindowView::isFullscreen() const {
    return _window.window() &&
           (SDL_GetWindowFlags(_window.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindowView::setFullscreen(bool on) {
    if (!_window.window()) return false;
    if (SDL_SetWindowFullscreen(_window.window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("gl: cannot %s full screen: %s", on ? "enter" : "leave", SDL_GetError());
        return false;
    }
    updateLetterbox();
    return true;
}

void SdlWindowView::updateLetterbox() {
    _letterbox = Letterbox::fit(_picture, _window.drawableSize());
}

Vec2 SdlWindowView::windowToDrawable(Vec2 p) const {
    int ww = 0, wh = 0;
    if (_window.window()) SDL_GetWindowSize(_window.window(), &ww, &wh);
    Size d = _window.drawableSize();
    if (ww <= 0 || wh <= 0 || d.width <= 0 || d.height <= 0) return p;
    return {p.x * d.width / float(ww), p.y * d.height / float(wh)};
}

bool SdlWindowView::makeCurrent() {
    return _window.makeCurrent();
}

FrameTarget SdlWindowView::beginFrame() {
    FrameTarget t;
    t.framebuffer = 0;
    t.framebufferWidth = int(_letterbox.drawable().width);
    t.framebufferHeight = int(_letterbox.drawable().height);
    const Letterbox::Viewport& v = _letterbox.viewport();
    t.viewportX = v.x;
    t.viewportY = _letterbox.glViewportY();
    t.viewportWidth = v.width;
    t.viewportHeight = v.height;
    return t;
}

void SdlWindowView::present() {
    if (_window.window()) SDL_GL_SwapWindow(_window.window());
}

bool SdlWindowView::screenshot(const std::string& path) {
    if (!makeCurrent()) {
        log("png: %s: no GL context to read the frame from", path.c_str());
        return false;
    }
    const Letterbox::Viewport& v = _letterbox.viewport();
    return PixelReadback::savePng(path, 0, v.x, _letterbox.glViewportY(), v.width, v.height);
}

}  // namespace engine
