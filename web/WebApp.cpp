#include "web/WebApp.h"

#include <cxxabi.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopConfiguration.h"
#include "desktop/JavaHalf.h"
#include "desktop/JavaHalfOverlay.h"
#include "desktop/JavaHalfShare.h"
#include "desktop/PlatformStandIns.h"
#include "engine/assets/Files.h"
#include "engine/core/Configuration.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/InstallRenderer.h"
#include "engine/render/Label.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaCalls.h"
#include "engine/services/Prefs.h"
#include "engine/web/WebArtPackage.h"
#include "engine/web/WebAudioEngine.h"
#include "engine/web/WebCanvasView.h"
#include "engine/web/WebFrameLoop.h"
#include "engine/web/WebLinks.h"
#include "engine/web/WebShare.h"
#include "engine/web/WebStorage.h"
#include "game/app/QMApplication.h"
#include "game/bridge/GameConfiguration.h"

namespace web {

// Everything the running page holds; it lives as long as the page.
struct Page {
    std::unique_ptr<engine::WebCanvasView> view;
    engine::GlRenderer renderer;
    std::unique_ptr<engine::WebFrameLoop> loop;
    std::unique_ptr<engine::Prefs> store;
    std::unique_ptr<engine::HttpClient> http;
    std::unique_ptr<engine::WebAudioEngine> audio;
    std::unique_ptr<QMApplication> app;
    bool storageIn = false, artIn = false, launched = false;
};

Page& page() {
    static Page* p = new Page;  // never destroyed: the page ends without a shutdown
    return *p;
}

namespace {

// Log lines go to the browser's console as ordinary messages, marked as ours.
EM_JS(void, md_console_log, (const char* line), {
    console.log('marrowdale: ' + UTF8ToString(line));
});

EM_JS(void, md_page_failed, (const char* why), {
    const text = UTF8ToString(why);
    console.warn('marrowdale: ' + text);
    const note = document.getElementById('status');
    if (note) {
        note.textContent = text;
        note.hidden = false;
    }
});

EM_JS(void, md_page_started, (), {
    const note = document.getElementById('status');
    if (note) note.hidden = true;
    (Module['marrowdale'] = Module['marrowdale'] || {frameWorkMs : []}).launched = true;
});

// The page's own address (scheme, host and port), where the ad server is looked for.
EM_JS(int, md_page_origin, (char* out, int size), {
    stringToUTF8(location.origin, out, size);
    return 0;
});

// The share sheet: the same checks and the same copy in the data folder as on the desktop,
// then the picture goes to the browser's share sheet, or downloads.
engine::JavaValue shareFromGame(const std::vector<engine::JavaValue>& a) {
    desktop::JavaHalfShare::Saved saved;
    std::string why;
    if (!desktop::JavaHalfShare().save(a[0].asString(), a[1].asString(), saved, why)) {
        desktop::JavaHalfOverlay::showNotice("Could not share: " + why);
        return {};
    }
    std::string path = engine::Files::shared().getDataDir() + saved.picture;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::WebShare::offer(a[0].asString(), png, "marrowdale-share.png");
    desktop::JavaHalfOverlay::showNotice("Shared");
    return {};
}

void fail(const std::string& why) {
    engine::warn("web: %s", why.c_str());
    md_page_failed(why.c_str());
}

void launch() {
    Page& p = page();
    if (p.launched || !p.storageIn || !p.artIn) return;
    p.launched = true;
    engine::Files& files = engine::Files::shared();

    p.store = std::make_unique<engine::Prefs>(files.getDataDir() + engine::Prefs::kDefaultFileName);
    if (!p.store->isUsable())
        engine::log("web: the settings store cannot be used; playing without saving");
    engine::Prefs::install(p.store.get());

    p.audio = std::make_unique<engine::WebAudioEngine>();
    engine::AudioEngine::install(p.audio.get());

    p.http = std::make_unique<engine::HttpClient>(
        [](std::function<void()> task) { engine::Stage::shared().post(std::move(task)); });
    engine::HttpClient::install(p.http.get());
    engine::WebLinks::install();

    desktop::installPlatformStandIns();
    engine::JavaCalls::add(desktop::JavaHalf::kClassPath, "Share",
                           "(Ljava/lang/String;Ljava/lang/String;)V", shareFromGame);

    p.app = std::make_unique<QMApplication>(DevStart{});
    p.app->chooseSurfaceFormat();
    if (!p.app->onLaunch()) {
        fail("the game could not start (see the console)");
        return;
    }
    engine::installRenderer(p.renderer, *p.view);
    // A frame that shows what the last one showed is not drawn again.
    p.renderer.setSkipUnchangedFrames(true);
    p.loop = std::make_unique<engine::WebFrameLoop>(*p.view, p.renderer);
    p.loop->setAfterFrame([] { engine::WebStorage::flushChanges(); });
    p.loop->start();
    md_page_started();
}

// One line per visible node of the running scene, depth first: its class, and a label's text
// after a tab ("QMEUBox", "engine::Label\tOK").
void describe(const engine::Node* node, std::string& out, int depth) {
    if (!node || !node->isVisible() || depth > 32) return;
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    out += status == 0 && name ? name : typeid(*node).name();
    std::free(name);
    if (auto* label = dynamic_cast<const engine::Label*>(node)) out += "\t" + label->getString();
    out += "\n";
    for (const engine::Node* child : node->getChildren()) describe(child, out, depth + 1);
}

}  // namespace

}  // namespace web

// What is on screen, for the browser tests and anyone at the console:
//   UTF8ToString(Module._md_scene_summary())
extern "C" EMSCRIPTEN_KEEPALIVE const char* md_scene_summary() {
    static std::string text;
    text.clear();
    web::describe(engine::Stage::shared().getScene(), text, 0);
    return text.c_str();
}

// Where the picture is on the page: its rectangle in CSS pixels and the design size it shows,
// as "x y width height visibleWidth visibleHeight".
extern "C" EMSCRIPTEN_KEEPALIVE const char* md_view_summary() {
    static std::string text;
    text.clear();
    web::Page& p = web::page();
    if (!p.view) return "";
    engine::Size css = p.view->cssSize();
    engine::Size drawable = p.view->letterbox().drawable();
    const auto& v = p.view->letterbox().viewport();
    float k = drawable.width > 0 ? css.width / drawable.width : 1;
    engine::Size visible = engine::Stage::shared().getVisibleSize();
    char buf[160];
    std::snprintf(buf, sizeof buf, "%g %g %g %g %g %g", v.x * k, v.y * k, v.width * k,
                  v.height * k, visible.width, visible.height);
    text = buf;
    return text.c_str();
}

namespace web {

int startWebGame() {
    // Every line goes to the console once, as an ordinary message (stderr would make it a
    // warning).
    engine::Log::setStderrEnabled(false);
    engine::Log::addSink([](const std::string& line) { md_console_log(line.c_str()); });
    engine::Files& files = engine::Files::shared();
    files.setBaseDir("/");
    files.setDataDir(engine::WebStorage::kFolder);
    engine::Random::seed(static_cast<unsigned long long>(std::time(nullptr)));

    desktop::declareDesktopConfiguration();
    declareGameConfiguration();
    // The promotion comes from the page's own server: the browser refuses answers from other
    // origins that do not allow this page.
    char origin[512] = {0};
    md_page_origin(origin, sizeof origin);
    std::string why;
    if (!engine::Configuration::shared().set(kConfigAdServer, origin, &why))
        engine::log("web: the ad server stays as configured: %s", why.c_str());

    Page& p = page();
    engine::Stage& stage = engine::Stage::shared();
    p.view = engine::WebCanvasView::create("Marrowdale");
    if (!p.view || !p.view->makeCurrent() || !p.renderer.initGl()) {
        fail("this browser cannot draw the game (no WebGL)");
        return 1;
    }
    stage.setView(p.view.get());

    // The art scale follows the picture's width in device pixels, as on a phone: only that
    // scale's package is downloaded.
    engine::ScreenClass screen = engine::ScreenClass::forFrameWidth(p.view->getFrameSize().width);
    std::string package = engine::WebArtPackage::nameFor(screen.folder);
    engine::log("web: %s screen; loading %s", screen.name, package.c_str());
    engine::WebArtPackage::load(package, [](bool ok, const std::string& reason) {
        if (!ok) {
            fail("the game's files could not be loaded: " + reason);
            return;
        }
        page().artIn = true;
        launch();
    });
    // Nothing opens the stores before the saved files are in.
    engine::WebStorage::load([](bool) {
        page().storageIn = true;
        launch();
    });
    return 0;
}

}  // namespace web
