#include "engine/sdl/OffscreenSurface.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/PixelReadback.h"

namespace engine {

std::unique_ptr<OffscreenSurface> OffscreenSurface::create(Size pixels, const std::string& title) {
    std::unique_ptr<OffscreenSurface> s(new OffscreenSurface);
    s->_title = title;
    // The window only carries the context; frames go to our own framebuffer,
    // which may be any size whatever the video driver allows for windows.
    if (!s->_window.open(title, 16, 16, SDL_WINDOW_HIDDEN)) return nullptr;
    if (!s->resize(pixels)) return nullptr;
    return s;
}

OffscreenSurface::~OffscreenSurface() {
    if (_window.makeCurrent()) deleteFramebuffer();
}

bool OffscreenSurface::resize(Size pixels) {
    int w = int(pixels.width), h = int(pixels.height);
    if (!_window.makeCurrent()) return false;
    if (_maxSide == 0) {
        GLint renderbuffer = 0, viewport[2] = {0, 0};
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
        _maxSide = std::max(1, std::min({renderbuffer, viewport[0], viewport[1]}));
    }
    if (w <= 0 || h <= 0 || w > _maxSide || h > _maxSide) {
        warn("gl: an offscreen surface of %dx%d pixels is not possible; this GL draws at most "
             "%dx%d",
             w, h, _maxSide, _maxSide);
        return false;
    }
    deleteFramebuffer();
    _width = _pictureW = w;
    _height = _pictureH = h;
    return makeFramebuffer();
}

void OffscreenSurface::setPicture(Size picture) {
    _pictureW = std::clamp(int(picture.width), 1, std::max(1, _width));
    _pictureH = std::clamp(int(picture.height), 1, std::max(1, _height));
}

bool OffscreenSurface::makeFramebuffer() {
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    // RGBA8 where the driver has it (Mesa does, as OES_rgb8_rgba8); one allocation either way.
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (ext && std::string(ext).find("GL_OES_rgb8_rgba8") != std::string::npos) {
        glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* GL_RGBA8_OES */, _width, _height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, _width, _height);
        log("gl: no 8-bit renderbuffers here; offscreen frames have 4 bits per channel");
    }
    // The stencil comes with the first frame that clips (addStencil): the intro's first frame
    // does not wait for a buffer it does not use.
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("gl: offscreen framebuffer %dx%d is not complete (status 0x%x)", _width, _height,
            status);
        deleteFramebuffer();
        return false;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

bool OffscreenSurface::addStencil() {
    if (_stencil) return true;
    if (!_fbo || _stencilFailed || !makeCurrent()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    // Clips need only the stencil: one byte a pixel rather than the four of a packed
    // depth-stencil buffer (2.6 MB less at 720x1280). Drivers that cannot attach a stencil
    // of its own get the packed one.
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    GLenum status = attachStencil(false);
    if (status != GL_FRAMEBUFFER_COMPLETE && ext &&
        std::string(ext).find("GL_OES_packed_depth_stencil") != std::string::npos)
        status = attachStencil(true);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Drawn unclipped rather than not at all; said once.
        log("gl: offscreen framebuffer %dx%d takes no stencil (status 0x%x); clips do not clip",
            _width, _height, status);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &_stencil);
        _stencil = 0;
        _stencilFailed = true;
        return false;
    }
    return true;
}

unsigned OffscreenSurface::attachStencil(bool packed) {
    if (_stencil) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &_stencil);
        _stencil = 0;
    }
    glGenRenderbuffers(1, &_stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, _stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, packed ? 0x88F0 /* DEPTH24_STENCIL8_OES */
                                                  : GL_STENCIL_INDEX8,
                          _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil);
    if (packed)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _stencil);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER);
}

void OffscreenSurface::deleteFramebuffer() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_stencil) glDeleteRenderbuffers(1, &_stencil);
    _fbo = _color = _stencil = 0;
    _stencilFailed = false;
}

void OffscreenSurface::leaveForExit() {
    _fbo = _color = _stencil = 0;
    _window.leaveForExit();
}

bool OffscreenSurface::makeCurrent() { return _window.makeCurrent(); }

FrameTarget OffscreenSurface::beginFrame() {
    FrameTarget t;
    t.framebuffer = _fbo;
    t.framebufferWidth = _width;
    t.framebufferHeight = _height;
    // Centred; the odd pixel of a bar goes right and (GL counts from the
    // bottom) top, as the window's letterbox puts it right and bottom.
    t.viewportX = (_width - _pictureW) / 2;
    t.viewportY = (_height - _pictureH + 1) / 2;
    t.viewportWidth = _pictureW;
    t.viewportHeight = _pictureH;
    if (!_stencil && !_stencilFailed) t.addStencil = [this] { return addStencil(); };
    return t;
}

void OffscreenSurface::present() {
    // Nothing to show: the frame is finished here, as a window's swap waits for it. A flush
    // alone lets a software driver run frames ahead, each queued frame holding its own copy of
    // the work (34 MB at 720x1280 with two raster threads).
    glFinish();
}

Image OffscreenSurface::readPixels() {
    if (!makeCurrent()) return {};
    return PixelReadback::read(_fbo, 0, 0, _width, _height);
}

bool OffscreenSurface::screenshot(const std::string& path) {
    if (!makeCurrent()) {
        log("png: %s: no GL context to read the frame from", path.c_str());
        return false;
    }
    return PixelReadback::savePng(path, _fbo, 0, 0, _width, _height);
}

}  // namespace engine
