#include "game/match/QMSceneGame.h"

#include "game/app/SceneAfterIntro.h"

// Until the match is built it opens on the plain home background.
engine::Scene* QMSceneGame::createScene() { return createSceneAfterIntro(); }
