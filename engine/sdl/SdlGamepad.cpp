/*
 * Reduces the open controllers to one held direction plus single button presses, and queues both
 * on the stage as key names. D-pad and stick events update _pad and _stick, updateHeld() picks one
 * of them as _held and queues its first key, and advance(), called once a frame, queues the
 * repeats. This state is shared by the controllers, not kept for each, so removing one lets go of
 * everything. A controller is opened just when its "added" event reaches handleEvent().
 */
#include "engine/sdl/SdlGamepad.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/KeyNames.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"

namespace engine {

SdlGamepad::SdlGamepad() {
    // Controllers already plugged in arrive as "added" events once this runs.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        warn("gamepad: no game controller support (%s); keyboard and mouse only", SDL_GetError());
        return;
    }
    _ready = true;
}

SdlGamepad::~SdlGamepad() {
    for (SDL_GameController* c : _controllers) SDL_GameControllerClose(c);
    _controllers.clear();
    // SDL counts the starts of a subsystem, so it is quit here only if the constructor started it,
    // and after the controllers that depend on it are closed.
    if (_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

const char* SdlGamepad::buttonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return keys::kReturn;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return keys::kEscape;
        case SDL_CONTROLLER_BUTTON_START:
            return keys::kPause;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return keys::kPageUp;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return keys::kPageDown;
        default:
            return nullptr;
    }
}

const char* SdlGamepad::directionKey(Direction d) {
    switch (d) {
        case Left:
            return keys::kLeft;
        case Right:
            return keys::kRight;
        case Up:
            return keys::kUp;
        case Down:
            return keys::kDown;
        default:
            return nullptr;
    }
}

bool SdlGamepad::handleEvent(const SDL_Event& e, bool background) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // The field means two things: a device index when a controller is added, an instance
            // id when one is removed. Both events are handled in the background too, so the list
            // stays up to date.
            onDeviceAdded(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            onDeviceRemoved(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!background) onButton(e.cbutton);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (!background) onAxis(e.caxis);
            return true;
        default:
            return false;
    }
}

void SdlGamepad::onDeviceAdded(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        warn("gamepad: controller %d could not be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    // Device indices can change as controllers come and go, so the instance id tells whether this
    // one is already open. SDL counts opens, so closing the second leaves the first usable.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (SDL_GameController* open : _controllers) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) {
            // Reported twice (at start-up and as plugged in): one is enough.
            SDL_GameControllerClose(c);
            return;
        }
    }
    _controllers.push_back(c);
    const char* name = SDL_GameControllerName(c);
    log("gamepad: %s connected", name ? name : "a controller");
}

void SdlGamepad::onDeviceRemoved(SDL_JoystickID id) {
    for (auto it = _controllers.begin(); it != _controllers.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
        const char* name = SDL_GameControllerName(*it);
        log("gamepad: %s disconnected", name ? name : "a controller");
        SDL_GameControllerClose(*it);
        _controllers.erase(it);
        // A direction held on the controller that left must not repeat forever.
        releaseAll();
        return;
    }
}

void SdlGamepad::onButton(const SDL_ControllerButtonEvent& e) {
    const bool down = e.state == SDL_PRESSED;
    Direction d = None;
    switch (e.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            d = Left;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            d = Right;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            d = Up;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            d = Down;
            break;
        default:
            break;
    }
    // The last direction pressed wins. With Left held, pressing Up makes _pad Up, and letting go
    // of Left then changes nothing.
    if (d != None) {
        if (down)
            _pad = d;
        else if (_pad == d)
            _pad = None;
        updateHeld();
        return;
    }
    if (!down) return;
    if (const char* key = buttonKey(e.button)) Stage::shared().queueKey(key);
}

void SdlGamepad::onAxis(const SDL_ControllerAxisEvent& e) {
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX)
        _stickX = e.value;
    else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY)
        _stickY = e.value;
    else
        return;
    // A pushed stick keeps its direction until it is nearly back in the middle.
    const int along = _stick == Left    ? -_stickX
                      : _stick == Right ? _stickX
                      : _stick == Up    ? -_stickY
                      : _stick == Down  ? _stickY
                                        : 0;
    // Pushed right to 20000 the stick reads Right, and still does at 12000. At 9000 it is below
    // kReleaseZone and is judged afresh: None if both axes are under 16000, but Down at once if y
    // is already at 20000.
    if (_stick == None || along < kReleaseZone) {
        const int ax = std::abs(_stickX), ay = std::abs(_stickY);
        if (std::max(ax, ay) < kDeadZone)
            _stick = None;
        else if (ax >= ay)
            _stick = _stickX > 0 ? Right : Left;
        else
            _stick = _stickY > 0 ? Down : Up;  // SDL's y grows downwards
    }
    updateHeld();
}

void SdlGamepad::updateHeld() {
    const Direction held = _pad != None ? _pad : _stick;
    // If the stick takes over the same direction the D-pad just gave up, _held does not change and
    // no second key is queued.
    if (held == _held) return;
    _held = held;
    if (held == None) return;
    Stage::shared().queueKey(directionKey(held));
    _repeatIn = kRepeatDelay;
}

void SdlGamepad::advance(double dt) {
    if (_held == None) return;
    _repeatIn -= dt;
    if (_repeatIn > 0) return;
    // One repeat a frame at most, however long the frame was.
    Stage::shared().queueKey(directionKey(_held));
    // Counts from now, not from when the repeat was due: a timer at -0.02 becomes 0.12, not 0.10.
    _repeatIn = kRepeatInterval;
}

void SdlGamepad::releaseAll() {
    _pad = _stick = _held = None;
    // The axis values are cleared too, or the next event for one axis would be judged together
    // with the other's old value.
    _stickX = _stickY = 0;
}

}  // namespace engine
