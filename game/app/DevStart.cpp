#include "game/app/DevStart.h"

#include "game/app/SceneSwitcher.h"
#include "game/progress/Params.h"
#include "game/app/QMSceneUiGallery.h"

std::vector<std::string> devStartNames() { return {"home", "match", "ui-gallery"}; }

std::vector<std::string> devStartSheets(const DevStart& start) {
    // Home and the match show menu faces (default1) and the match's art (default2) from their
    // first frame; the gallery is all widgets.
    if (start.name == "home" || start.name == "match") return {"default1.plist", "default2.plist"};
    if (start.name == "ui-gallery") return {"default1.plist"};
    return {};
}

engine::Scene* createDevStartScene(const DevStart& start, std::string& error) {
    engine::Scene* scene = nullptr;
    if (start.name == "home") {
        scene = SceneSwitcher::buildHome();
    } else if (start.name == "match") {
        // The match reads its mode from the settings, as it does when the
        // game-mode pop-up starts it.
        Quillmoor::Params::setGAMEMODE(start.mode == "two" ? TWO : SINGLE);
        scene = SceneSwitcher::buildMatch();
    } else if (start.name == "ui-gallery") {
        scene = QMSceneUiGallery::createScene();
    } else {
        error = "unknown start '" + start.name + "' (try home, match or ui-gallery)";
        return nullptr;
    }
    if (!scene) error = "the '" + start.name + "' scene could not be built";
    return scene;
}
