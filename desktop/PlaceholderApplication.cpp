/*
 * Prepares the stage with a fixed design width and a frame interval of 1/60 s, then runs a scene
 * holding one opaque colour layer. Going to the background stops the stage's animation, and coming
 * back starts it again.
 */
#include "desktop/PlaceholderApplication.h"

#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

namespace desktop {

void PlaceholderApplication::initGLContextAttributes() {
    engine::Stage::instance().setGLContextAttributes({8, 8, 8, 8, 24, 8});
}

bool PlaceholderApplication::onLaunch() {
    engine::Stage& stage = engine::Stage::instance();
    stage.setDesignResolutionSize(320, 426, engine::ResolutionPolicy::FixedWidth);
    // The content scale follows the width of the real frame, not the 320 units of the design.
    auto screen = engine::ScreenClass::forFrameWidth(stage.getFrameSize().width);
    stage.setContentScaleFactor(screen.contentScaleFactor);
    stage.setAnimationInterval(1.0 / 60);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create({240, 236, 226, 255}));
    stage.runWithScene(scene);
    if (_demo) engine::log("desktop: the engine demo is not part of this build yet");
    return true;
}

void PlaceholderApplication::onEnterBackground() { engine::Stage::instance().stopAnimation(); }

void PlaceholderApplication::onEnterForeground() { engine::Stage::instance().startAnimation(); }

}  // namespace desktop
