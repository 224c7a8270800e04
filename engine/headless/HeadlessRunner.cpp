/*
 * Steps the shared stage by a counted number of fixed frames, and that count is the only source of
 * virtual time. Input calls just queue on the stage, so the game reacts when runFrames() next
 * steps it.
 */
#include "engine/headless/HeadlessRunner.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Stage.h"

namespace engine {

int HeadlessRunner::framesForSeconds(double seconds) {
    // The negated comparison also catches NaN, which would otherwise reach the cast to int.
    if (!(seconds > 0)) return 0;
    // 0.5 s is 30 frames, not 31 from rounding noise.
    return static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6));
}

void HeadlessRunner::runFrames(int n) {
    Stage& stage = Stage::shared();
    // Once the player has asked to quit no frame runs any more.
    for (int i = 0; i < n && !stage.isQuitRequested(); ++i) {
        if (_settle) _settle();
        if (stage.isLooping()) stage.runFrame(kFrameTime);
        ++_frames;
        // The count is already raised, so after the very first frame the hook gets 1/60, not 0.
        if (_frameHook) _frameHook(seconds());
    }
}

void HeadlessRunner::runSeconds(double seconds) { runFrames(framesForSeconds(seconds)); }

void HeadlessRunner::tap(Vec2 p) {
    press(p);
    release(p);
}

void HeadlessRunner::press(Vec2 p) { Stage::shared().queueTouch(TouchPhase::Began, p); }
void HeadlessRunner::move(Vec2 p) { Stage::shared().queueTouch(TouchPhase::Moved, p); }
void HeadlessRunner::release(Vec2 p) { Stage::shared().queueTouch(TouchPhase::Ended, p); }
void HeadlessRunner::key(const std::string& name) { Stage::shared().queueKey(name); }

bool HeadlessRunner::screenshot(const std::string& path) {
    if (!_renderer.screenshot) {
        log("headless: cannot write screenshot '%s': this run draws nothing (--no-render)",
            path.c_str());
        return false;
    }
    return _renderer.screenshot(path);
}

}  // namespace engine
