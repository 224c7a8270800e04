#include "engine/core/Scene.h"

#include "engine/core/Stage.h"

namespace engine {

Scene* Scene::create() {
    return makeFloating(new Scene, [](Scene* s) { return s->init(); });
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Stage::instance().getVisibleSize());
    return true;
}

}  // namespace engine
