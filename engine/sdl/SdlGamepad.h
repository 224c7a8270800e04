// Game controllers through SDL's game controller API. Each one is opened when
// it is plugged in (and at start, when SDL reports those already there) and
// closed when it goes. Its buttons become the stage's keys: A is Enter, B
// (and Back) Escape, Start pause, the shoulders page up and down, the D-pad
// and the left stick the arrows. A direction held on the D-pad, or the stick
// held past its dead zone, repeats like a held arrow key.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

class SdlGamepad {
  public:
    // Stick travel out of 32767: past kDeadZone the stick points somewhere;
    // it lets go only below kReleaseZone, so a stick resting near the edge
    // of the dead zone does not flicker.
    static constexpr int kDeadZone = 16000;
    static constexpr int kReleaseZone = 10000;
    static constexpr double kRepeatDelay = 0.4;      // seconds before a held direction repeats
    static constexpr double kRepeatInterval = 0.12;  // and then between repeats

    SdlGamepad();
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // True when the event was a controller's; its keys are queued on the
    // stage unless the game is in the background.
    bool handleEvent(const SDL_Event& event, bool background);
    // Moves the repeat of a held direction on by dt seconds.
    void advance(double dt);
    // Everything held lets go without a key (the window went to the background).
    void releaseAll();

    int connectedCount() const { return static_cast<int>(_controllers.size()); }
    // The key name of a controller button, or null for buttons the game does
    // not hear.
    static const char* buttonKey(Uint8 button);

  private:
    enum Direction { None, Left, Right, Up, Down };
    static const char* directionKey(Direction d);
    void onDeviceAdded(int deviceIndex);
    void onDeviceRemoved(SDL_JoystickID id);
    void onButton(const SDL_ControllerButtonEvent& e);
    void onAxis(const SDL_ControllerAxisEvent& e);
    void updateHeld();

    bool _ready = false;  // the subsystem started
    std::vector<SDL_GameController*> _controllers;
    Direction _pad = None;    // the D-pad direction held down
    Direction _stick = None;  // where the left stick points
    int _stickX = 0, _stickY = 0;
    Direction _held = None;  // what repeats: the D-pad first, else the stick
    double _repeatIn = 0;
};

}  // namespace engine
