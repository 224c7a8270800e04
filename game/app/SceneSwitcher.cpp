#include "game/app/SceneSwitcher.h"

#include "engine/core/Stage.h"
#include "game/match/QMSceneGame.h"
#include "game/menu/QMSceneMenu.h"

SceneSwitcher::SceneSwitcher() { Screens::install(this); }

SceneSwitcher::~SceneSwitcher() = default;  // the base uninstalls it

engine::Scene* SceneSwitcher::buildHome() { return QMSceneMenu::createScene(); }

engine::Scene* SceneSwitcher::buildMatch() { return QMSceneGame::createScene(); }

void SceneSwitcher::showHome() {
    if (engine::Scene* menu = buildHome()) engine::Stage::shared().show(menu);
}

void SceneSwitcher::showMatch() {
    if (engine::Scene* game = buildMatch()) engine::Stage::shared().show(game);
}
