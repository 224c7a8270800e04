// The game's application object: the launch sequence (surface, design
// resolution, art folders of the screen class, platform bridge, settings,
// promotion download, intro scene), and the frame loop stopped in the
// background and started again in the foreground.
#pragma once

#include <utility>

#include "engine/core/Application.h"
#include "game/app/DevStart.h"
#include "game/app/SceneSwitcher.h"

class QMApplication : public engine::Application {
public:
    // A development entry point opened instead of the intro (desktop --start).
    // An unknown or failing one makes the launch fail with a log line.
    explicit QMApplication(DevStart start = {}) : _start(std::move(start)) {}

    void chooseSurfaceFormat() override;
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    // The launch's screen steps: design resolution, "Resources" first among
    // the search paths, the art folders and scale factor of the screen class
    // (with its log line). Tests that draw the game's art run it too.
    static void setUpScreen();
    // Before the surface is made, once the frame size is final: the screen steps, and the
    // pages the first frame draws (the intro's own; a development start's big sheets) start
    // decoding on workers while GL gets ready, so that frame finds the pixels ready.
    static void prepareFirstFrame(const DevStart& start);

private:
    DevStart _start;
    SceneSwitcher _scenes;  // installed while the application lives
};
