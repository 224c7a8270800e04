// The application object the program runs until the game's own exists: it
// sets up the stage and shows a plain background scene (or the engine demo).
#pragma once

#include "engine/core/Application.h"

namespace desktop {

class PlaceholderApplication : public engine::Application {
public:
    explicit PlaceholderApplication(bool demo) : _demo(demo) {}
    void initGLContextAttributes() override;
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    bool _demo;
};

}  // namespace desktop
