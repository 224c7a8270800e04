#include "support/game/GameStage.h"

#include <filesystem>

#include "engine/assets/FileUtils.h"
#include "engine/assets/FontCache.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/InstallRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/app/QMApplication.h"
#include "game/app/QMSceneIntro.h"
#include "game/match/Rock.h"
#include "game/progress/Params.h"

namespace testing_support {

GameStage::GameStage(engine::Size framePixels, unsigned long long seed) : _env(seed) {
    engine::Stage& stage = engine::Stage::instance();
    stage.setFrameSize(framePixels);
    _surface = engine::OffscreenSurface::create(framePixels);
    if (!_surface || !_surface->makeCurrent() || !_renderer.initGl()) {
        _surface.reset();
        return;
    }
    stage.setView(_surface.get());
    engine::installRenderer(_renderer, *_surface);
    _runner.setFrameRenderer({[this](const std::string& path) { return screenshot(path); }});

    // The launch's screen steps, with the built art as the search path, and
    // none of its platform calls.
    engine::FileUtils::getInstance().setSearchPaths({std::string(MARROWDALE_RESOURCES_DIR) + "/"});
    QMApplication::setUpScreen();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::FontCache::getInstance().clear();
    QMSceneIntro::loadSpriteSheets();
    Rock::_setupDone = false;
    Quillmoor::Params::Setup();
}

GameStage::~GameStage() {
    engine::Stage::instance().reset();
    if (_surface) engine::uninstallRenderer();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::FontCache::getInstance().clear();
    Rock::_setupDone = false;
}

engine::Scene* GameStage::newScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Stage& stage = engine::Stage::instance();
    if (stage.getRunningScene()) stage.replaceScene(scene);
    else stage.runWithScene(scene);
    return scene;
}

std::string shotPath(const std::string& name) {
    std::error_code ignored;
    std::filesystem::create_directories("test-shots", ignored);
    return "test-shots/" + name;
}

}  // namespace testing_support
