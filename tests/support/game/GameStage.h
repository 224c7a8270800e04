// A game test's stage with the real art: its own data folder and key/value
// store (GameTestEnvironment), an offscreen GL surface of the chosen frame
// size, the launch's design resolution and art folder for that size, the
// four sprite sheets loaded and the settings read. Frames advance by exactly
// 1/60 s; screenshots show what the window would.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/sdl/OffscreenSurface.h"
#include "game/app/SceneSwitcher.h"
#include "support/GameTestEnvironment.h"

namespace engine {
class Scene;
}

namespace testing_support {

class GameStage {
public:
    // 640 x 852 is the desktop's default window (the medium screen class).
    explicit GameStage(engine::Size framePixels = {640, 852}, unsigned long long seed = 1);
    ~GameStage();
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;

    // False when no GL context could be had: the stage then draws into the null renderer,
    // and a test that reads pixels skips (MARROWDALE_NEED_GL).
    bool hasGl() const { return _surface != nullptr; }
    const engine::NullRenderer& nullRenderer() const { return _null; }
    GameTestEnvironment& env() { return _env; }
    engine::HeadlessRunner& runner() { return _runner; }
    // The renderer frames go through; its statistics are the last frame's.
    engine::GlRenderer& renderer() { return _renderer; }

    // A new empty scene, running from the next frame on.
    engine::Scene* newScene();
    void runFrames(int n) { _runner.runFrames(n); }
    void runSeconds(double s) { _runner.runSeconds(s); }
    bool screenshot(const std::string& path) { return _surface && _surface->screenshot(path); }
    // The last frame, top row first (empty without GL).
    engine::Image readPixels() { return _surface ? _surface->readPixels() : engine::Image(); }

private:
    GameTestEnvironment _env;
    std::unique_ptr<engine::OffscreenSurface> _surface;
    engine::GlRenderer _renderer;
    engine::NullRenderer _null;
    engine::HeadlessRunner _runner;
    SceneSwitcher _scenes;  // home and match buttons move between the real scenes
};

// Where a test may leave pictures for people to look at (build/test-shots/).
std::string shotPath(const std::string& name);

}  // namespace testing_support
