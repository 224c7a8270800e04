#include "support/game/ScreenTour.h"

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "game/app/DevStart.h"
#include "game/match/QMSceneGame.h"
#include "game/popups/PopUpEndGame.h"
#include "game/popups/QMPopUpPauseGame.h"

namespace testing_support {

namespace {

QMSceneGame* runningMatch() {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* match = dynamic_cast<QMSceneGame*>(child)) return match;
    return nullptr;
}

bool start(GameStage& stage, const char* name, std::string& error) {
    // The screen before goes first: a match's meter and pop-ups are one each for the
    // process, and a match is not built while the last one still holds them.
    if (engine::Stage::shared().getScene()) {
        stage.newScene();
        stage.runFrames(1);
    }
    engine::Scene* scene = createDevStartScene(DevStart{name, "single"}, error);
    if (!scene) return false;
    engine::Stage::shared().show(scene);
    // The replacement happens at the end of the first frame.
    stage.runFrames(1);
    return true;
}

}  // namespace

const std::vector<TourStop>& tourStops() {
    static const std::vector<TourStop> stops = {{TourScreen::Home, "home"},
                                                {TourScreen::Match, "match"},
                                                {TourScreen::Pause, "pause"},
                                                {TourScreen::End, "end"}};
    return stops;
}

bool openScreen(GameStage& stage, TourScreen screen, std::string& error) {
    if (screen == TourScreen::Home) {
        if (!start(stage, "home", error)) return false;
        stage.runSeconds(1);
        return true;
    }
    if (!start(stage, "match", error)) return false;
    // The rock drops in (1 s) and the 3-2-1 countdown runs (1.5 s).
    stage.runSeconds(2.6);
    QMSceneGame* match = runningMatch();
    if (!match) {
        error = "no match scene is running";
        return false;
    }
    if (screen == TourScreen::Match) return true;
    if (screen == TourScreen::Pause) {
        stage.runner().key("escape");
        stage.runSeconds(0.5);
        if (!match->getPopUpPause() || !match->getPopUpPause()->isOpened()) {
            error = "the pause pop-up did not open";
            return false;
        }
        return true;
    }
    // A key press on the field every 0.4 s kicks whenever it is the player's turn.
    for (int i = 0; i < 100 && !match->isMatchOver(); ++i) {
        stage.runner().key("space");
        stage.runSeconds(0.4);
    }
    stage.runSeconds(1);
    if (!match->getPopUpEndGame() || !match->getPopUpEndGame()->isOpened()) {
        error = "the match did not end with the end-of-match pop-up (try another seed)";
        return false;
    }
    return true;
}

}  // namespace testing_support
