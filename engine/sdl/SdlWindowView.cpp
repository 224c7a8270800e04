/*
 * Opens the desktop window at a size that fits the screen and maps between window units, drawable
 * pixels and the picture inside them. create() settles the picture's size; a later resize just
 * refits the letterbox through updateLetterbox(), which has to run after the drawable changes
 * because beginFrame() and screenshot() read the stored viewport. _windowed remembers where the
 * plain window was, so going full screen does not lose it.
 */
#include "engine/sdl/SdlWindowView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/PixelReadback.h"

namespace engine {

namespace {

// True when the window's top left corner, and some room right and below it,
// lies on one of the screens: a remembered spot on a screen that is gone is
// not used.
bool isOnAScreen(int x, int y) {
    int screens = SDL_GetNumVideoDisplays();
    for (int i = 0; i < screens; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) != 0) continue;
        // On a screen 1920 wide that starts at 0, x may be at most 1856, which leaves 64 units of
        // the window in view.
        if (x >= r.x && y >= r.y && x + 64 <= r.x + r.w && y + 64 <= r.y + r.h) return true;
    }
    return false;
}

}  // namespace

Size SdlWindowView::fitToScreen(Size size, Size screen) {
    if (!(screen.width > 0 && screen.height > 0)) return size;
    if (size.width <= screen.width && size.height <= screen.height) return size;
    // One factor for both sides keeps the shape: 2000x1000 on a 1000x800 screen gives min(0.5,
    // 0.8), so 1000x500. The lower limit of 1 keeps a very thin window from shrinking to nothing.
    float k = std::min(screen.width / size.width, screen.height / size.height);
    return {std::max(1.0f, std::floor(size.width * k)), std::max(1.0f, std::floor(size.height * k))};
}

std::unique_ptr<SdlWindowView> SdlWindowView::create(Size size, bool fullscreen,
                                                     const std::string& title,
                                                     const Geometry* at) {
    std::unique_ptr<SdlWindowView> v(new SdlWindowView);
    v->_title = title;
    int w = int(size.width), h = int(size.height);
    if (w <= 0 || h <= 0) {
        warn("gl: a window of %dx%d is not possible", w, h);
        return nullptr;
    }
    // Video is started here already to ask for the screen's size; SDL counts
    // the starts, and the window's own start keeps it running.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        warn("gl: SDL video does not start: %s", SDL_GetError());
        return nullptr;
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (at && at->placed && isOnAScreen(at->x, at->y)) {
        x = at->x;
        y = at->y;
    }
    SDL_Point corner{x, y};
    // A centred window is measured against display 0. SDL_GetPointDisplayIndex() returns a
    // negative number on failure, which becomes 0 as well.
    int screen = x == SDL_WINDOWPOS_CENTERED ? 0 : std::max(0, SDL_GetPointDisplayIndex(&corner));
    // The offscreen and dummy drivers invent a screen; only a size given for
    // it (SDL_DISPLAY_USABLE_BOUNDS) is one to fit.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool inventedScreen = driver && (std::string(driver) == "offscreen" ||
                                     std::string(driver) == "dummy");
    bool screenGiven = SDL_GetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS) != nullptr;
    SDL_Rect usable{0, 0, 0, 0};
    if ((!inventedScreen || screenGiven) && SDL_GetDisplayUsableBounds(screen, &usable) == 0) {
        Size fitted = fitToScreen(size, {float(usable.w), float(usable.h)});
        if (int(fitted.width) != w || int(fitted.height) != h) {
            log("gl: a %dx%d window is larger than the screen's %dx%d; opening it at %.0fx%.0f", w,
                h, usable.w, usable.h, fitted.width, fitted.height);
            w = int(fitted.width);
            h = int(fitted.height);
        }
    }
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    bool opened = v->_window.open(title, w, h, flags, x, y);
    // Gives back the start made above. An opened window holds its own; if opening failed, video
    // stops here unless something else still uses it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!opened) return nullptr;
    // Recorded by hand first because noteGeometry() skips a full-screen window and would leave no
    // size to remember. A centred window counts as not placed, its x and y being no real position.
    v->_windowed = {x, y, w, h, x != SDL_WINDOWPOS_CENTERED};
    v->noteGeometry();
    // Without vsync the event loop still paces frames with its own timer.
    v->_vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!v->_vsync) log("gl: no vsync here (%s); frames are paced by timer", SDL_GetError());
    // The picture has the window's shape (narrowed for the design height),
    // at the drawable's pixel density: on a HiDPI screen or in full screen it
    // has more pixels than the window.
    Size shape = Stage::pictureFor({float(w), float(h)}, Stage::shared().getDesignSize());
    Size drawable = v->_window.drawableSize();
    Letterbox::Viewport fitted = Letterbox::fit(shape, drawable).viewport();
    v->_picture = fitted.width > 0 ? Size(float(fitted.width), float(fitted.height)) : shape;
    v->updateLetterbox();
    log("gl: window %dx%d, picture %.0fx%.0f pixels%s", w, h, v->_picture.width, v->_picture.height,
        fullscreen ? ", full screen" : "");
    return v;
}

void SdlWindowView::noteGeometry() {
    SDL_Window* window = _window.window();
    // In these states the position and size are not those of the plain window, so the last ones
    // noted are kept.
    if (!window || (SDL_GetWindowFlags(window) &
                    (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED |
                     SDL_WINDOW_MAXIMIZED)))
        return;
    Geometry g;
    SDL_GetWindowPosition(window, &g.x, &g.y);
    SDL_GetWindowSize(window, &g.width, &g.height);
    g.placed = true;
    if (g.width > 0 && g.height > 0) _windowed = g;
}

SdlWindowView::~SdlWindowView() = default;

uint32_t SdlWindowView::windowId() const {
    return _window.window() ? SDL_GetWindowID(_window.window()) : 0;
}

bool SdlWindowView::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this is true for
    // either kind of full screen.
    return _window.window() &&
           (SDL_GetWindowFlags(_window.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindowView::setFullscreen(bool on) {
    if (!_window.window()) return false;
    // Noted before the switch when entering and after it when leaving, since noteGeometry()
    // ignores a window that is full screen.
    if (on) noteGeometry();
    if (SDL_SetWindowFullscreen(_window.window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("gl: cannot %s full screen: %s", on ? "enter" : "leave", SDL_GetError());
        return false;
    }
    if (!on) noteGeometry();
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
    // With a size unknown the point passes through unchanged, which also avoids dividing by zero.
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
    // GL counts y from the bottom of the framebuffer, so the letterbox's GL value is used in place
    // of v.y. The target's area is left for the caller to set, as SdlEventLoop::redraw() does.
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
    // Reads the window's own framebuffer, 0, and just the viewport, so the bars are not in the
    // file. It has to come before present(), while the drawn frame is still in the back buffer.
    return PixelReadback::savePng(path, 0, v.x, _letterbox.glViewportY(), v.width, v.height);
}

}  // namespace engine
