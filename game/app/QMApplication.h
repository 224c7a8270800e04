// The game's application object: the launch sequence (surface, design
// resolution, art folders of the screen class, platform bridge, settings,
// promotion download, intro scene), and the frame loop stopped in the
// background and started again in the foreground.
#pragma once

#include "engine/core/Application.h"

class QMApplication : public engine::Application {
public:
    void initGLContextAttributes() override;
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};
