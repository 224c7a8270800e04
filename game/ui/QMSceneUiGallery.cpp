#include "game/ui/QMSceneUiGallery.h"

#include "game/app/SceneAfterIntro.h"

// Until the widgets exist the gallery is the plain home background.
engine::Scene* QMSceneUiGallery::createScene() { return createSceneAfterIntro(); }
