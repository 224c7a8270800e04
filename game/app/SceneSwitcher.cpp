#include "game/app/SceneSwitcher.h"

#include "engine/core/Stage.h"
#include "engine/render/Sheets.h"
#include "engine/render/Textures.h"
#include "game/match/QMSceneGame.h"
#include "game/menu/QMSceneMenu.h"

SceneSwitcher::SceneSwitcher() { Screens::install(this); }

SceneSwitcher::~SceneSwitcher() = default;  // the base uninstalls it

engine::Scene* SceneSwitcher::buildHome() { return QMSceneMenu::createScene(); }

engine::Scene* SceneSwitcher::buildMatch() {
    // The kick bursts and the share picture draw from texture2, which no screen before the
    // match shows: it goes to GL as the match is built, so home does not hold it and no frame
    // of play decodes it. Runs that draw nothing never need its pixels.
    if (engine::Stage::shared().getRenderer())
        engine::Textures::shared().uploadNow(engine::Sheets::shared().pageOf("texture2.plist"));
    return QMSceneGame::createScene();
}

void SceneSwitcher::showHome() {
    if (engine::Scene* menu = buildHome()) engine::Stage::shared().show(menu);
}

void SceneSwitcher::showMatch() {
    if (engine::Scene* game = buildMatch()) engine::Stage::shared().show(game);
}
