/*
 * Holds a window, its GL context and one start of SDL's video subsystem as a unit. open() takes
 * them in the order video, window, context; close() gives them back in reverse and skips what was
 * not reached, so it also clears up after a half-finished open(). Textures live no longer than the
 * context, which is why close() tells them when it goes.
 */
#include "engine/sdl/SdlGlWindow.h"

#include <GLES2/gl2.h>

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/Texture.h"

namespace engine {

SdlGlWindow::~SdlGlWindow() { close(); }

bool SdlGlWindow::open(const std::string& title, int width, int height, uint32_t flags, int x,
                       int y) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        warn("gl: SDL video does not start: %s", SDL_GetError());
        return false;
    }
    _videoStarted = true;
    SurfaceFormat a = Stage::shared().getSurfaceFormat();
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _window = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_OPENGL | flags);
    if (!_window) {
        warn("gl: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        warn("gl: cannot create an OpenGL ES 2 context: %s", SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    return true;
}

void SdlGlWindow::close() {
    if (_context) {
        // glFinish() acts on the current context, which may be another window's, so this one is
        // selected first.
        SDL_GL_MakeCurrent(_window, _context);
        glFinish();
        SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
        // Textures uploaded to this context are gone with it.
        Texture::forgetGpuObjects();
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoStarted = false;
    }
}

void SdlGlWindow::leaveForExit() {
    // With the handles cleared, close() in the destructor finds nothing to do.
    _context = nullptr;
    _window = nullptr;
    _videoStarted = false;
}

bool SdlGlWindow::makeCurrent() {
    if (!_context) return false;
    if (SDL_GL_GetCurrentContext() == _context) return true;
    return SDL_GL_MakeCurrent(_window, _context) == 0;
}

Size SdlGlWindow::drawableSize() const {
    // Stays zero by zero without a window; SdlWindowView::windowToDrawable() takes that as a size
    // not known.
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return {float(w), float(h)};
}

}  // namespace engine
