/*
 * Sizes a WebGL canvas in device pixels and keeps a fixed-size picture fitted inside it. create()
 * measures the page, sizes the drawing buffer, opens the context and settles the picture's pixel
 * size, in that order, since each step uses the one before. After that updateSize() changes only
 * the canvas sizes and the letterbox, which beginFrame() turns into the viewport for the next
 * frame.
 */
#include "engine/web/WebCanvasView.h"

#include <emscripten.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Stage.h"

namespace engine {

namespace {

EM_JS(int, md_is_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });

// The whole page goes full screen, so the canvas (which fills it) follows with its bars.
EM_JS(void, md_toggle_fullscreen, (), {
    const page = document.documentElement;
    if (document.fullscreenElement) {
        // The promise can reject; the empty handler keeps that from surfacing as an unhandled
        // rejection.
        document.exitFullscreen().catch(() => {});
    } else if (page.requestFullscreen) {
        page.requestFullscreen().catch(
            (e) => console.log('marrowdale: gl: full screen refused: ' + e.message));
    }
});

EM_JS(void, md_set_title, (const char* title), { document.title = UTF8ToString(title); });

}  // namespace

// Both sizes stay 0 if the canvas cannot be found, which the callers test for. Device pixels are
// rounded because a drawing buffer has whole pixels: 801 CSS pixels at a ratio of 1.25 give
// 1001.25, so 1001.
void WebCanvasView::measure(Size& css, Size& drawable) const {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double ratio = emscripten_get_device_pixel_ratio();
    // Written as a negation so that NaN falls back to 1 as well.
    if (!(ratio > 0)) ratio = 1;
    css = {float(w), float(h)};
    drawable = {float(std::lround(w * ratio)), float(std::lround(h * ratio))};
}

std::unique_ptr<WebCanvasView> WebCanvasView::create(const std::string& title) {
    std::unique_ptr<WebCanvasView> v(new WebCanvasView);
    v->_title = title;
    md_set_title(title.c_str());
    v->measure(v->_css, v->_drawable);
    if (v->_drawable.width < 1 || v->_drawable.height < 1) {
        warn("gl: the page's canvas %s is missing or has no size", kCanvas);
        return nullptr;
    }
    emscripten_set_canvas_element_size(kCanvas, int(v->_drawable.width), int(v->_drawable.height));

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_TRUE;  // clipping nodes
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    v->_context = emscripten_webgl_create_context(kCanvas, &attrs);
    // Valid handles are positive. On this return the destructor runs with the failed handle and
    // skips it by the same test.
    if (v->_context <= 0) {
        warn("gl: this browser gives the page no WebGL context (%d)", int(v->_context));
        return nullptr;
    }
    emscripten_webgl_make_context_current(v->_context);
    // The attributes passed in are requests, so what was granted has to be read back.
    EmscriptenWebGLContextAttributes got;
    emscripten_webgl_get_context_attributes(v->_context, &got);
    if (!got.stencil) warn("gl: the WebGL context has no stencil buffer; clipping will not work");

    // As on the desktop: the launch shape, narrowed for the design height, at device pixels.
    Size shape = Stage::pictureFor(v->_drawable, Stage::shared().getDesignSize());
    // The first fit yields the picture's size in whole pixels; the second places that picture, and
    // later resizes start from it too.
    Letterbox::Viewport fitted = Letterbox::fit(shape, v->_drawable).viewport();
    v->_picture = fitted.width > 0 ? Size(float(fitted.width), float(fitted.height)) : shape;
    v->_letterbox = Letterbox::fit(v->_picture, v->_drawable);
    log("gl: canvas %.0fx%.0f CSS pixels at %.2f device pixels each, picture %.0fx%.0f pixels",
        v->_css.width, v->_css.height, emscripten_get_device_pixel_ratio(), v->_picture.width,
        v->_picture.height);
    return v;
}

WebCanvasView::~WebCanvasView() {
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

// A collapsed canvas reports no change and keeps the last usable sizes.
bool WebCanvasView::updateSize() {
    Size css, drawable;
    measure(css, drawable);
    if (drawable.width < 1 || drawable.height < 1) return false;
    if (css == _css && drawable == _drawable) return false;
    _css = css;
    // Setting a canvas's size clears it even when the numbers are the same, so it is skipped if
    // only the CSS size moved: 1000 wide at ratio 2 and 2000 wide at ratio 1 both need 2000
    // pixels.
    if (!(drawable == _drawable)) {
        _drawable = drawable;
        emscripten_set_canvas_element_size(kCanvas, int(drawable.width), int(drawable.height));
    }
    _letterbox = Letterbox::fit(_picture, _drawable);
    return true;
}

// Scales by the stored sizes, not the pixel ratio, so the canvas's far edge lands exactly on the
// rounded buffer's edge: with 801 CSS and 1001 device pixels, x = 801 gives 1001.
Vec2 WebCanvasView::cssToDrawable(Vec2 p) const {
    if (!(_css.width > 0 && _css.height > 0)) return p;
    return {p.x * _drawable.width / _css.width, p.y * _drawable.height / _css.height};
}

bool WebCanvasView::makeCurrent() {
    return _context > 0 &&
           emscripten_webgl_make_context_current(_context) == EMSCRIPTEN_RESULT_SUCCESS;
}

FrameTarget WebCanvasView::beginFrame() {
    FrameTarget t;
    t.framebuffer = 0;
    t.framebufferWidth = int(_drawable.width);
    t.framebufferHeight = int(_drawable.height);
    const Letterbox::Viewport& v = _letterbox.viewport();
    t.viewportX = v.x;
    // GL measures the viewport from the bottom edge, hence the letterbox's separate GL value for
    // y.
    t.viewportY = _letterbox.glViewportY();
    t.viewportWidth = v.width;
    t.viewportHeight = v.height;
    return t;
}

bool WebCanvasView::isFullscreen() const { return md_is_fullscreen() != 0; }

void WebCanvasView::toggleFullscreen() { md_toggle_fullscreen(); }

}  // namespace engine
