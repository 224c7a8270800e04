// An SDL window with an OpenGL ES 2 context, asked for with the stage's GL
// context attributes. Shared by the desktop view and the offscreen surface;
// SDL's video subsystem is started and stopped with the windows (SDL counts).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"

namespace engine {

class SdlGlWindow {
public:
    SdlGlWindow() = default;
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    // windowFlags are added to SDL_WINDOW_OPENGL; x and y are a position on
    // the desktop or SDL_WINDOWPOS_CENTERED. False, with a "gl:" warning
    // naming SDL's reason, when the window or the context fails.
    bool open(const std::string& title, int width, int height, uint32_t windowFlags,
              int x = SDL_WINDOWPOS_CENTERED, int y = SDL_WINDOWPOS_CENTERED);
    void close();
    // The process is ending: the window and its context are left for the exit to take down
    // with everything else, rather than having the driver stop and free what it holds piece
    // by piece first. Nothing of them is used again.
    void leaveForExit();
    bool makeCurrent();
    bool isOpen() const { return _context != nullptr; }
    SDL_Window* window() const { return _window; }
    // The drawable size in pixels (larger than the window on HiDPI screens).
    Size drawableSize() const;

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _videoStarted = false;
};

}  // namespace engine
