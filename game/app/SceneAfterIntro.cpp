#include "game/app/SceneAfterIntro.h"

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "game/app/QMColorManager.h"

// Until the home screen exists: the light background the menu will sit on.
engine::Scene* createSceneAfterIntro() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(QMColorManager::getColor4B(QMCOLOR_BACKGROUND)));
    return scene;
}
