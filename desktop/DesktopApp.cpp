#include "desktop/DesktopApp.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "desktop/CommandLine.h"
#include "desktop/DesktopConfiguration.h"
#include "desktop/EngineDemo.h"
#include "desktop/PlatformStandIns.h"
#include "engine/assets/Files.h"
#include "engine/core/Configuration.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Stage.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/Script.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/InstallRenderer.h"
#include "engine/sdl/OffscreenSurface.h"
#include "engine/sdl/SdlEventLoop.h"
#include "engine/sdl/SdlWindowView.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Prefs.h"
#include "game/bridge/GameConfiguration.h"
#include "game/app/QMApplication.h"

namespace fs = std::filesystem;

namespace desktop {

namespace {

// The folder that holds "Resources": next to the program in the build tree,
// else the install's data folder (MARROWDALE_DATADIR_FROM_BINDIR, relative to
// the program's folder, e.g. ../share/games/marrowdale) or ../share/marrowdale,
// else where the build put it. Logged, so a run shows which copy it reads.
std::string findResourceBase() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        for (const fs::path& candidate :
             {dir, (dir / MARROWDALE_DATADIR_FROM_BINDIR).lexically_normal(),
              dir.parent_path() / "share" / "marrowdale"}) {
            if (fs::is_directory(candidate / "Resources", ec)) {
                std::string base = (candidate / "").string();
                engine::log("desktop: resources found in %sResources", base.c_str());
                return base;
            }
        }
    }
    std::string base = fs::path(MARROWDALE_RESOURCES_DIR).parent_path().string() + "/";
    engine::log("desktop: no Resources beside the program or in its data folder; using %sResources",
                base.c_str());
    return base;
}

// Mirrors every log line into the state folder's marrowdale.log.
class LogFile {
  public:
    explicit LogFile(const std::string& path) : _out(path, std::ios::trunc) {
        if (!_out) return;
        _sink = engine::Log::addSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _out << line << '\n';
            _out.flush();
        });
    }
    ~LogFile() {
        if (_sink) engine::Log::removeSink(_sink);
    }

  private:
    std::ofstream _out;
    std::mutex _mutex;
    int _sink = 0;
};

int runHeadless(const Options& o, engine::OffscreenSurface* surface) {
    engine::HeadlessRunner runner;
    if (surface)
        runner.setFrameRenderer(
            {[surface](const std::string& path) { return surface->screenshot(path); }});
    engine::Script script;
    if (!o.scriptFile.empty()) {
        std::string error;
        if (!engine::Script::load(o.scriptFile, script, error)) {
            std::fprintf(stderr, "marrowdale: %s\n", error.c_str());
            return 2;
        }
    }
    if (!o.screenshotFile.empty() && !runner.canScreenshot()) {
        std::fprintf(stderr, "marrowdale: --screenshot needs drawing; drop --no-render\n");
        return 2;
    }
    bool ok = true;
    if (!o.scriptFile.empty()) ok = script.run(runner);
    if (o.frames) {
        runner.runFrames(static_cast<int>(*o.frames));
    } else if (o.scriptFile.empty()) {
        runner.runSeconds(3);  // a headless run with nothing to do shows the start
    }
    if (!o.screenshotFile.empty()) ok = runner.screenshot(o.screenshotFile) && ok;
    return ok ? 0 : 1;
}

// Draws into an offscreen surface of the frame size, which becomes the
// stage's view (so the art folder follows its width). Null, with a log line,
// when there is no GL to be had; the run then goes on without drawing.
std::unique_ptr<engine::OffscreenSurface> openOffscreen(const Options& o,
                                                        engine::GlRenderer& renderer) {
    auto surface = engine::OffscreenSurface::create(
        {static_cast<float>(o.width), static_cast<float>(o.height)});
    if (surface && surface->makeCurrent() && renderer.initGl()) {
        engine::Stage::shared().setView(surface.get());
        engine::installRenderer(renderer, *surface);
        return surface;
    }
    engine::log("desktop: cannot draw offscreen; running without drawing");
    return nullptr;
}

// Plays in the window until it is closed. `window` is null when it could
// not be opened (the reason is in the log).
int runWindow(const Options& o, engine::SdlWindowView* window, engine::GlRenderer& renderer) {
    if (!window) {
        std::fprintf(stderr,
                     "marrowdale: cannot open the game window (see above); --headless runs "
                     "without one\n");
        return 1;
    }
    if (!window->makeCurrent() || !renderer.initGl()) {
        engine::log("desktop: cannot draw in the window");
        return 1;
    }
    engine::installRenderer(renderer, *window);
    // A frame that shows what the last one showed is not drawn again, so a
    // still screen costs next to nothing.
    renderer.setSkipUnchangedFrames(true);
    engine::SdlEventLoop loop(*window, renderer);
    engine::log("desktop: playing in the window; close it to quit");
    loop.run();
    bool ok = o.screenshotFile.empty() || loop.redraw(o.screenshotFile);
    engine::log("desktop: the window was closed after %llu frames",
                static_cast<unsigned long long>(engine::Stage::shared().getFrameCount()));
    return ok ? 0 : 1;
}

std::unique_ptr<engine::SdlWindowView> openWindow(const Options& o, const std::string& title) {
    return engine::SdlWindowView::create(
        {static_cast<float>(o.width), static_cast<float>(o.height)}, o.fullscreen, title);
}

// The engine demo, in the window or headless; it needs no store.
int runDemo(const Options& o) {
    engine::Stage& stage = engine::Stage::shared();
    stage.setFrameSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    std::unique_ptr<engine::OffscreenSurface> surface;
    std::unique_ptr<engine::SdlWindowView> window;
    engine::GlRenderer renderer;
    if (o.headless) {
        if (o.render) surface = openOffscreen(o, renderer);
    } else {
        window = openWindow(o, "Marrowdale engine demo");
        if (window) stage.setView(window.get());
    }
    EngineDemo::setUpStage();
    stage.show(EngineDemo::create());
    int rc = o.headless ? runHeadless(o, surface.get()) : runWindow(o, window.get(), renderer);
    stage.reset();
    engine::uninstallRenderer();
    return rc;
}

}  // namespace

int runDesktop(int argc, char** argv) {
    Options o;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!parseCommandLine(args, o, error)) {
        std::fprintf(stderr, "marrowdale: %s\n\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("marrowdale %s\n", MARROWDALE_VERSION);
        return 0;
    }

    engine::Files& files = engine::Files::shared();
    files.setBaseDir(findResourceBase());
    if (!o.dataDir.empty()) files.setDataDir(o.dataDir);
    std::error_code ec;
    fs::create_directories(files.getStateDir(), ec);
    LogFile logFile(files.getStateDir() + "marrowdale.log");

    engine::Random::seed(o.seed ? *o.seed : static_cast<unsigned long long>(std::time(nullptr)));

    declareDesktopConfiguration();
    declareGameConfiguration();
    std::string configPath =
        o.configFile.empty() ? files.getConfigDir() + "marrowdale.conf" : o.configFile;
    if (!o.configFile.empty() || fs::exists(configPath, ec)) {
        auto problems = engine::Configuration::shared().loadFile(configPath);
        if (!o.configFile.empty() && !problems.empty() && !fs::exists(configPath, ec)) {
            std::fprintf(stderr, "marrowdale: %s\n", problems.front().c_str());
            return 2;
        }
    }

    if (o.helpConfig) {
        std::fputs(engine::Configuration::shared().describe().c_str(), stdout);
        return 0;
    }
    if (o.demo) return runDemo(o);

    engine::Prefs store(files.getDataDir() + engine::Prefs::kDefaultFileName);
    if (store.status() == engine::Prefs::Status::Locked) {
        std::fprintf(stderr, "marrowdale: another copy of the game is using %s; close it first\n",
                     store.path().c_str());
        return 1;
    }
    engine::Prefs::install(&store);

    engine::Stage& stage = engine::Stage::shared();
    stage.setFrameSize({static_cast<float>(o.width), static_cast<float>(o.height)});

    // Declared before the renderer, so the renderer lets go of its GL
    // objects while the context is still there.
    std::unique_ptr<engine::OffscreenSurface> surface;
    std::unique_ptr<engine::SdlWindowView> window;
    engine::GlRenderer renderer;
    if (o.headless) {
        // Headless runs draw offscreen unless told not to.
        if (o.render) surface = openOffscreen(o, renderer);
    } else {
        // The launch asks for the view (after the GL context attributes are
        // set) and names the window.
        stage.setViewFactory([&o, &window](const std::string& title) -> engine::View* {
            window = openWindow(o, title);
            return window.get();
        });
    }

    // The promotion download runs on the client's worker thread; its answer comes back through
    // the stage's main-thread queue. Uninstalled when it goes out of scope.
    engine::HttpClient http([](std::function<void()> task) {
        engine::Stage::shared().post(std::move(task));
    });
    engine::HttpClient::install(&http);

    installPlatformStandIns();
    QMApplication app(DevStart{o.start, o.mode});
    app.chooseSurfaceFormat();
    if (!app.onLaunch()) {
        engine::log("desktop: launch failed");
        stage.reset();
        engine::uninstallRenderer();
        uninstallPlatformStandIns();
        engine::Prefs::install(nullptr);
        return 1;
    }
    int rc = o.headless ? runHeadless(o, surface.get()) : runWindow(o, window.get(), renderer);
    stage.reset();
    engine::uninstallRenderer();
    uninstallPlatformStandIns();
    engine::Prefs::install(nullptr);
    return rc;
}

}  // namespace desktop
