/*
 * Makes floating scenes sized to the stage's visible area.
 */
#include "engine/core/Scene.h"

#include "engine/core/Stage.h"

namespace engine {

Scene* Scene::create() {
    return makeFloating(new Scene, [](Scene* s) { return s->init(); });
}

bool Scene::init() {
    setPlacedByCorner(true);
    setAnchorPoint({0.5f, 0.5f});
    // Read during init, so the stage needs its size before create().
    setContentSize(Stage::shared().getVisibleSize());
    return true;
}

}  // namespace engine
