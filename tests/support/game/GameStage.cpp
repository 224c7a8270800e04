#include "support/game/GameStage.h"

#include <filesystem>

#include "engine/assets/Files.h"
#include "engine/assets/Fonts.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/InstallRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sheets.h"
#include "engine/render/Textures.h"
#include "game/app/QMApplication.h"
#include "game/app/QMSceneIntro.h"
#include "game/match/Rock.h"
#include "game/progress/Params.h"
#include "game/progress/SaveWarning.h"
#include "game/progress/Statistics.h"

namespace testing_support {

GameStage::GameStage(engine::Size framePixels, unsigned long long seed) : _env(seed) {
    // Its queued notice went with the last stage's tasks.
    Quillmoor::SaveWarning::reset();
    // The statistics file lives in the data folder: this stage's is a new one.
    Quillmoor::Statistics::destroyInstance();
    engine::Stage& stage = engine::Stage::shared();
    stage.setFrameSize(framePixels);
    _surface = engine::OffscreenSurface::create(framePixels);
    if (_surface && _surface->makeCurrent() && _renderer.initGl()) {
        stage.setView(_surface.get());
        engine::installRenderer(_renderer, *_surface);
        _runner.setFrameRenderer({[this](const std::string& path) { return screenshot(path); }});
    } else {
        // No GL here: scenes still build, run and count their draws; nothing reads pixels.
        _surface.reset();
        engine::installNullRenderer(_null);
    }

    // The launch's screen steps, with the built art as the search path, and
    // none of its platform calls.
    engine::Files::shared().setSearchPaths({std::string(MARROWDALE_RESOURCES_DIR) + "/"});
    QMApplication::setUpScreen();
    engine::Sheets::shared().clear();
    engine::Textures::shared().clear();
    engine::Fonts::shared().clear();
    QMSceneIntro::loadSpriteSheets();
    Rock::_setupDone = false;
    Quillmoor::Params::Setup();
}

GameStage::~GameStage() {
    engine::Stage::shared().reset();
    Quillmoor::Statistics::destroyInstance();  // its file goes with the data folder
    engine::uninstallRenderer();
    engine::Sheets::shared().clear();
    engine::Textures::shared().clear();
    engine::Fonts::shared().clear();
    Rock::_setupDone = false;
}

engine::Scene* GameStage::newScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Stage::shared().show(scene);
    return scene;
}

std::string shotPath(const std::string& name) {
    std::error_code ignored;
    std::filesystem::create_directories("test-shots", ignored);
    return "test-shots/" + name;
}

}  // namespace testing_support
