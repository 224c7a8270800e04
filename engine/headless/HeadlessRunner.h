// Runs the stage on a virtual clock: every frame is exactly 1/60 s, as fast
// as the machine goes, with no window. Input is injected in design points
// and reaches the game in the next frame, like a real touch. Drawing is
// optional: attach a frame renderer (offscreen GL) to draw every frame and
// take screenshots; without one the runner steps the game only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class HeadlessRunner {
public:
    static constexpr double kFrameTime = 1.0 / 60;

    // What draws frames and writes screenshots; supplied by the platform
    // layer (SDL offscreen + GL) when rendering is wanted.
    struct FrameRenderer {
        std::function<bool(const std::string& path)> screenshot;
    };

    HeadlessRunner() = default;

    void setFrameRenderer(FrameRenderer renderer) { _renderer = std::move(renderer); }
    // Work begun on other threads that must be finished before each frame (pictures being
    // written), so that what the game sees on the virtual clock does not depend on how fast
    // the machine runs the frames.
    void setSettle(std::function<void()> settle) { _settle = std::move(settle); }
    // Runs after every frame with the virtual clock's reading (a paced sound device follows it).
    void setFrameHook(std::function<void(double seconds)> hook) { _frameHook = std::move(hook); }
    // Virtual seconds run so far: frames x 1/60, stopped frames included.
    double seconds() const { return double(_frames) * kFrameTime; }
    bool canScreenshot() const { return static_cast<bool>(_renderer.screenshot); }

    // Steps n frames (frames are skipped while the stage's loop is stopped,
    // as on a phone in the background, but still count here; none runs once
    // the player has asked to quit).
    void runFrames(int n);
    // Steps the whole frames that fit in seconds (rounded up).
    void runSeconds(double seconds);
    static int framesForSeconds(double seconds);

    // A tap is a press and a release, both delivered in the next frame.
    void tap(Vec2 point);
    void press(Vec2 point);
    void move(Vec2 point);
    void release(Vec2 point);
    void key(const std::string& name);

    // Writes the last drawn frame; false (and a log line) when it cannot.
    bool screenshot(const std::string& path);

private:
    FrameRenderer _renderer;
    std::function<void(double)> _frameHook;
    std::function<void()> _settle;
    long long _frames = 0;
};

}  // namespace engine
