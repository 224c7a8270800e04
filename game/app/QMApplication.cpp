#include "game/app/QMApplication.h"

#include <string>
#include <vector>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/Sheets.h"
#include "engine/render/Textures.h"
#include "game/app/QMSceneIntro.h"
#include "game/bridge/QMAdsHomeCove.h"
#include "game/bridge/SYSTEM.h"
#include "game/progress/Params.h"
#include "game/progress/Share.h"

namespace {

// Reference sizes of the screen classes; only the widths of the first two
// are compared. The last entry names the sound folder.
struct ResourceFolder {
    float width, height;
    const char* folder;
};
constexpr ResourceFolder kSmall{320, 480, "Scale1"};
constexpr ResourceFolder kMedium{768, 1334, "Scale2"};
constexpr ResourceFolder kLarge{1536, 2048, "Scale4"};
constexpr ResourceFolder kAudio{0, 0, "audio"};

constexpr float kLeastCapPixels = 10;

}  // namespace

void QMApplication::chooseSurfaceFormat() {
    engine::Stage::shared().setSurfaceFormat({8, 8, 8, 8, 24, 8});
}

void QMApplication::setUpScreen() {
    engine::Stage& stage = engine::Stage::shared();
    stage.setDesignSize(320, 426);
    engine::Size frame = stage.getFrameSize();

    auto& files = engine::Files::shared();
    std::vector<std::string> paths = files.getSearchPaths();
    // Once, however often the screen is set up (before the surface and again at launch).
    if (paths.empty() || paths.front() != "Resources/") paths.insert(paths.begin(), "Resources");
    files.setSearchPaths(paths);

    std::vector<std::string> order{kAudio.folder};
    if (frame.width > kMedium.width) {
        order.push_back(kLarge.folder);
        engine::log("LARGE");
        stage.setArtScale(4);
    } else if (frame.width > kSmall.width) {
        order.push_back(kMedium.folder);
        engine::log("MEDIUM");
        stage.setArtScale(2);
    } else {
        order.push_back(kSmall.folder);
        engine::log("SMALL");
        stage.setArtScale(1);
    }
    files.setSubfolders(order);
    // The body text is set at 0.6, whose capitals are some 8 pixels on a 320-pixel-wide
    // screen; drawn at least 10 pixels tall (widths as set) it reads at arm's length.
    engine::Label::setMinimumCapPixels(kLeastCapPixels);
}

void QMApplication::prepareFirstFrame(const DevStart& start) {
    setUpScreen();
    if (start.name.empty()) {
        QMSceneIntro::startDecodingPage();
        return;
    }
    // A development start's first frame draws from the big sheets at once (it waits for their
    // pages): they are read now, in the launch's order. Where pictures decode ahead of need
    // (a window, every frame drawn) they go one by one from now on, the largest first, as
    // memory is then at its highest; a run that only draws the frames whose picture is taken
    // races through its frames, and the pages its first frame draws decode side by side.
    QMSceneIntro::loadSpriteSheets();
    engine::Textures& textures = engine::Textures::shared();
    if (textures.decodesAhead()) return;
    auto& frames = engine::Sheets::shared();
    for (const std::string& sheet : devStartSheets(start))
        textures.decodeNow(frames.pageOf(sheet));
}

bool QMApplication::onLaunch() {
    engine::Stage& stage = engine::Stage::shared();
    if (!stage.getView()) {
        if (engine::View* view = stage.createView("Marrowdale")) stage.setView(view);
    }
    setUpScreen();

    stage.setStatsOverlay(false);
    stage.setFrameInterval(1.0 / 60);

    VESPER::SYSTEM::Launch();
    Quillmoor::Params::Setup();
    Quillmoor::Share::clearLeftovers();
    // The promotion is asked for once the first frame is on screen, which does not wait for
    // the network library to load.
    stage.afterNextFrame([] {
        if (Quillmoor::Params::getADSHOME()) QMAdsHomeCove::downloadAd();
    });

    if (_start.name.empty()) {
        stage.show(QMSceneIntro::createScene());
        return true;
    }
    // The intro loads the sprite sheets every later scene draws from; a
    // development start skips the intro, so it loads them itself.
    QMSceneIntro::loadSpriteSheets();
    std::string error;
    engine::Scene* scene = createDevStartScene(_start, error);
    if (!scene) {
        engine::log("start: %s", error.c_str());
        return false;
    }
    engine::log("start: %s", _start.name.c_str());
    stage.show(scene);
    return true;
}

// Going to the background stops the frame loop and nothing else.
void QMApplication::onEnterBackground() { engine::Stage::shared().stopLoop(); }

void QMApplication::onEnterForeground() { engine::Stage::shared().startLoop(); }
