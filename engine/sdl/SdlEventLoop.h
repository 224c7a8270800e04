// The desktop frame loop: turns SDL events into the stage's input (the left
// mouse button is the one touch; keys, and game controllers' buttons, go to
// the stage by the same names scripts use), tells the application when the
// window goes to the background or comes back, and runs paced frames on the
// real clock. Closing the window, or Ctrl+Q, ends the loop.
//
// Input takes the same road as in headless runs: it is queued on the stage
// and reaches the game in the next frame. Tests drive the loop without the
// real clock: push SDL events, pumpEvents(), then runFrame(1/60).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/sdl/SdlGamepad.h"

namespace engine {

class GlRenderer;
class SdlWindowView;

class SdlEventLoop {
  public:
    // A stall (a breakpoint, a slow disk) never moves the game on by more
    // than this in one frame.
    static constexpr double kMaxFrameTime = 0.1;
    // How long a stopped loop sleeps in one wait for events.
    static constexpr int kBackgroundWaitMs = 500;

    SdlEventLoop(SdlWindowView& view, GlRenderer& renderer);

    // Handles every event waiting now.
    void pumpEvents();
    void handleEvent(const SDL_Event& event);

    // One frame of dt seconds when the stage's frame loop runs; nothing
    // while it is stopped (background).
    void runFrame(double dt);
    // Until the window is closed: frames at the stage's frame interval with
    // the real dt (clamped), sleeping in SDL's event wait between frames and
    // while the frame loop is stopped.
    void run();

    // Draws the running scene again without moving the game on (the window
    // was uncovered while the frame loop is stopped); with a path, the
    // picture is written there as a PNG before it is shown.
    bool redraw(const std::string& screenshotPath = {});

    // The window was closed, or the player asked the stage to quit.
    bool quitRequested() const;
    void requestQuit() { _quit = true; }
    bool isInBackground() const { return _background; }
    bool isTouchDown() const { return _touchDown; }

    // The stage's name for a key with its modifiers ("space", "return",
    // "shift+tab", "ctrl+q"), or null for keys the game does not hear.
    static const char* keyName(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    const SdlGamepad& gamepad() const { return _gamepad; }

  private:
    void onMouseButton(const SDL_MouseButtonEvent& e, bool down);
    void onMouseMotion(const SDL_MouseMotionEvent& e);
    void onKey(const SDL_KeyboardEvent& e);
    void onWindowEvent(const SDL_WindowEvent& e);
    void enterBackground();
    void enterForeground();
    // Waits for events until the clock reads `deadline` (seconds).
    void waitUntil(double deadline);
    double now() const;

    SdlWindowView& _view;
    GlRenderer& _renderer;
    SdlGamepad _gamepad;
    bool _quit = false;
    bool _background = false;
    bool _touchDown = false;
    Vec2 _touchPoint;           // design points, where the touch was last
    bool _clockRestart = true;  // the next frame's dt is one interval
};

}  // namespace engine
