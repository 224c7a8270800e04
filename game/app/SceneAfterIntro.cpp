/*
 * Hands back what QMSceneMenu::createScene gives, null included; the caller shows it.
 */
#include "game/app/SceneAfterIntro.h"

#include "game/menu/QMSceneMenu.h"

engine::Scene* createSceneAfterIntro() {
    return QMSceneMenu::createScene();
}
