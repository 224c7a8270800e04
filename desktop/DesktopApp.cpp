#include "desktop/DesktopApp.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "desktop/CommandLine.h"
#include "desktop/DesktopConfiguration.h"
#include "desktop/EngineDemo.h"
#include "desktop/JavaHalfOverlay.h"
#include "desktop/PlatformStandIns.h"
#include "desktop/WindowMemory.h"
#include "engine/assets/Files.h"
#include "engine/core/Configuration.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Stage.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/Script.h"
#include "engine/render/Canvas.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/InstallRenderer.h"
#include "engine/render/Textures.h"
#include "engine/sdl/OffscreenSurface.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "engine/sdl/SdlEventLoop.h"
#include "engine/sdl/SdlWindowView.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Prefs.h"
#include "engine/services/UrlOpener.h"
#include "game/bridge/GameConfiguration.h"
#include "game/app/QMApplication.h"
#include "game/progress/QMSoundManager.h"
#include "game/progress/Statistics.h"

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

// Mirrors every log line into the state folder's marrowdale.log. Lines from
// before the file opens are kept and written first: the file is opened only
// once this copy holds the data folder, so a second copy never empties the
// log of the one that is running.
class LogFile {
  public:
    LogFile() {
        _sink = engine::Log::addSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_out.is_open()) {
                _out << line << '\n';
                _out.flush();
            } else if (_early.size() < 1000) {
                _early.push_back(line);
            }
        });
    }
    ~LogFile() { engine::Log::removeSink(_sink); }

    void open(const std::string& path) {
        std::lock_guard<std::mutex> lock(_mutex);
        _out.open(path, std::ios::trunc);
        if (!_out) {
            std::fprintf(stderr, "marrowdale: cannot write the log file %s: %s\n", path.c_str(),
                         std::strerror(errno));
            _early.clear();
            return;
        }
        for (const std::string& line : _early) _out << line << '\n';
        _out.flush();
        _early.clear();
    }

  private:
    std::ofstream _out;
    std::vector<std::string> _early;
    std::mutex _mutex;
    int _sink = 0;
};

constexpr const char* kNoBrowserNotice = "No web browser could open the link";

// Why the program cannot go on, where the player will see it: on the
// terminal, and in a message box too when the window program runs without a
// terminal (started from a desktop menu).
void tellPlayer(const Options& o, const std::string& text) {
    std::fprintf(stderr, "marrowdale: %s\n", text.c_str());
    engine::log("desktop: stopped: %s", text.c_str());
    if (o.headless || isatty(STDERR_FILENO)) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Marrowdale", text.c_str(), nullptr) != 0)
        engine::log("desktop: no message box could be shown (%s)", SDL_GetError());
    else
        engine::log("desktop: the player was shown the message box");
}

// The data folder is where progress is kept; a folder that cannot be made or
// written into would lose everything the player earns.
bool checkDataFolder(const std::string& dir, std::string& why) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        why = ec ? ec.message() : "it is not a folder";
        return false;
    }
    // access() lets root through a read-only permission; a file made and
    // removed again asks the file system itself.
    std::string probe = dir + ".marrowdale-write-check-" + std::to_string(getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Video kept started for the whole window run (SDL counts the starts).
class VideoStarted {
  public:
    bool start(std::string& why) {
        _on = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!_on) why = SDL_GetError();
        return _on;
    }
    ~VideoStarted() {
        if (_on) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

  private:
    bool _on = false;
};

// A window needs a display. SDL falls back on its offscreen driver when there
// is none, and the game would then play where nobody sees it; that driver is
// for runs that ask for it by name (SDL_VIDEODRIVER=offscreen).
bool checkDisplay(VideoStarted& video, std::string& why) {
    std::string reason;
    if (!video.start(reason)) {
        why = "cannot open the game window: no display could be used (" + reason +
              "); --headless plays without one";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((name == "offscreen" || name == "dummy") && !(asked && *asked)) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        why = std::string("cannot open the game window: no display to show it on (") +
              (display || wayland ? "the display set in DISPLAY or WAYLAND_DISPLAY does not answer"
                                  : "neither DISPLAY nor WAYLAND_DISPLAY is set") +
              "); --headless plays without one";
        return false;
    }
    return true;
}

int runHeadless(const Options& o, engine::OffscreenSurface* surface, engine::GlRenderer& renderer,
                engine::SdlAudioEngine* audio) {
    engine::HeadlessRunner runner;
    if (surface)
        runner.setFrameRenderer({[surface, &renderer](const std::string& path) {
            // Frames are held back until a picture of one is wanted.
            return renderer.drawHeldFrame() && surface->screenshot(path);
        }});
    // A share picture started in one frame is written before the next, however fast
    // the frames go.
    runner.setSettle(engine::Canvas::waitForSaves);
    // A recording device follows the virtual clock, so each sound lands at its game time.
    if (audio) runner.setFrameHook([audio](double seconds) { audio->advanceTo(seconds); });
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
    if (audio) audio->finishClock();
    return ok ? 0 : 1;
}

// Draws into an offscreen surface of the frame size, which becomes the
// stage's view (so the art folder follows its picture's width). Null, with
// a log line, when there is no GL to be had; the run then goes on without
// drawing. `tooLarge` is set when this GL cannot draw a frame that size.
// `meanwhile` runs once the GL context is made, before the frame's buffers.
std::unique_ptr<engine::OffscreenSurface> openOffscreen(
    const Options& o, engine::GlRenderer& renderer, int* tooLarge,
    const std::function<void()>& meanwhile = {}) {
    engine::Size frame{static_cast<float>(o.width), static_cast<float>(o.height)};
    auto surface = engine::OffscreenSurface::create({16, 16});
    if (surface && surface->maxSide() > 0 &&
        (o.width > surface->maxSide() || o.height > surface->maxSide())) {
        *tooLarge = surface->maxSide();
        return nullptr;
    }
    // What starts here runs beside the frame's buffers being made and the sprite program's
    // link. Started any earlier, a decode slows the driver's own loading more than it gains.
    if (surface && meanwhile) meanwhile();
    if (surface && !surface->resize(frame)) surface.reset();
    if (surface && surface->makeCurrent() && renderer.initGl()) {
        surface->setPicture(engine::Stage::pictureFor(frame, engine::Stage::shared().getDesignSize()));
        engine::Stage::shared().setView(surface.get());
        engine::installRenderer(renderer, *surface);
        renderer.setDrawOnDemand(!o.drawEveryFrame);
        // Only the frames whose picture is taken are drawn: a picture decodes once such a
        // frame shows it, and never when none does.
        engine::Textures::shared().setDecodeAhead(o.drawEveryFrame);
        return surface;
    }
    engine::warn("desktop: cannot draw offscreen; running without drawing");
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
        engine::warn("desktop: cannot draw in the window");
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

std::unique_ptr<engine::SdlWindowView> openWindow(const Options& o, const std::string& title,
                                                  const WindowMemory::State& remembered) {
    engine::Size size{static_cast<float>(o.width), static_cast<float>(o.height)};
    bool fullscreen = o.fullscreen;
    const engine::SdlWindowView::Geometry* at = nullptr;
    if (remembered.known) {
        // The command line wins over what was remembered.
        if (!o.sizeGiven) {
            size = {float(remembered.geometry.width), float(remembered.geometry.height)};
            at = &remembered.geometry;
        }
        fullscreen = fullscreen || remembered.fullscreen;
    }
    return engine::SdlWindowView::create(size, fullscreen, title, at);
}

int refuseTooLarge(const Options& o, int maxSide) {
    std::fprintf(stderr,
                 "marrowdale: --size %dx%d is more than this machine's GL draws offscreen (at most "
                 "%dx%d)\nTry 'marrowdale --help'.\n",
                 o.width, o.height, maxSide, maxSide);
    return 2;
}

// The engine demo, in the window or headless; it needs no store.
int runDemo(const Options& o) {
    engine::Stage& stage = engine::Stage::shared();
    stage.setFrameSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    std::unique_ptr<engine::OffscreenSurface> surface;
    std::unique_ptr<engine::SdlWindowView> window;
    VideoStarted video;
    engine::GlRenderer renderer;
    if (o.headless) {
        int tooLarge = 0;
        if (o.render) surface = openOffscreen(o, renderer, &tooLarge);
        if (tooLarge) return refuseTooLarge(o, tooLarge);
    } else {
        std::string why;
        if (!checkDisplay(video, why)) {
            tellPlayer(o, why);
            return 1;
        }
        window = openWindow(o, "Marrowdale engine demo", {});
        if (window) stage.setView(window.get());
    }
    EngineDemo::setUpStage();
    stage.show(EngineDemo::create());
    int rc = o.headless ? runHeadless(o, surface.get(), renderer, nullptr)
                        : runWindow(o, window.get(), renderer);
    stage.reset();
    engine::uninstallRenderer();
    return rc;
}

// The configuration file: --config FILE must be readable (exit 2 when not,
// a usage mistake); the default one is read when it is there, and one that
// is there but cannot be read (a folder in its place) stops the program too,
// or the player would play with settings other than the ones written down.
int loadConfiguration(const Options& o, const std::string& defaultPath) {
    engine::Configuration& config = engine::Configuration::shared();
    bool unreadable = false;
    if (!o.configFile.empty()) {
        auto problems = config.loadFile(o.configFile, &unreadable);
        if (unreadable) {
            std::fprintf(stderr, "marrowdale: --config %s\nTry 'marrowdale --help'.\n",
                         problems.front().c_str());
            return 2;
        }
        return 0;
    }
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(defaultPath, ec))) return 0;
    auto problems = config.loadFile(defaultPath, &unreadable);
    if (unreadable) {
        std::fprintf(stderr, "marrowdale: %s; move it away or pass --config FILE\n",
                     problems.front().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int runDesktop(int argc, char** argv) {
    Options o;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!parseCommandLine(args, o, error)) {
        std::fprintf(stderr, "marrowdale: %s\nTry 'marrowdale --help'.\n", error.c_str());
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
    // Warnings and errors on the terminal; everything in the log file.
    engine::Log::setTerminalVerbose(o.verbose);
    LogFile logFile;
    // A headless run draws offscreen whatever display the desktop has; it
    // never opens anything on it.
    if (o.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);

    engine::Files& files = engine::Files::shared();
    files.setBaseDir(findResourceBase());
    if (!o.dataDir.empty()) files.setDataDir(o.dataDir);

    engine::Random::seed(o.seed ? *o.seed : static_cast<unsigned long long>(std::time(nullptr)));

    declareDesktopConfiguration();
    declareGameConfiguration();
    if (int rc = loadConfiguration(o, files.getConfigDir() + "marrowdale.conf")) return rc;
    applyDesktopConfiguration();

    if (o.helpConfig) {
        std::fputs(engine::Configuration::shared().describe().c_str(), stdout);
        return 0;
    }
    if (o.demo) return runDemo(o);

    // The data folder first: the store's lock says whether another copy is
    // running, and only the copy that holds it may write the log.
    std::string dataDir = files.getDataDir();
    std::string why;
    if (!checkDataFolder(dataDir, why)) {
        tellPlayer(o, "cannot keep progress in the data folder " + dataDir + " (" + why +
                          "); choose another with --data-dir DIR");
        return 1;
    }
    engine::Stage& stage = engine::Stage::shared();
    stage.setFrameSize({static_cast<float>(o.width), static_cast<float>(o.height)});

    // The store is made on a worker while a headless run's GL starts: its file, journal and
    // table are each written through to the disk (4 ms on an idle machine, 10-30 ms when the
    // disk is busy), and nothing before the launch reads it. What became of it (locked by
    // another copy, unusable) is looked at before anything else is done, as before. The
    // views are declared after the store and before the renderer, so the renderer lets go of
    // its GL objects while the context is still there.
    std::optional<engine::Prefs> storeMade;
    std::unique_ptr<engine::OffscreenSurface> surface;
    std::unique_ptr<engine::SdlWindowView> window;
    VideoStarted video;
    engine::GlRenderer renderer;
    int tooLarge = 0;
    {
        std::jthread opening([&storeMade, path = dataDir + engine::Prefs::kDefaultFileName] {
            storeMade.emplace(path);
        });
        // Headless runs draw offscreen unless told not to. The frame size is final here, so
        // the first frame's pictures start decoding on workers while GL gets ready: a
        // development start's big pages (60 ms for the match's at 2x) before the window system
        // and GL start, as they overlap all of it; the intro's small page once the context is
        // made, as earlier it slows the driver's loading more than it gains.
        if (o.headless && o.render) {
            engine::Textures::shared().setDecodeAhead(o.drawEveryFrame);
            const DevStart start{o.start, o.mode};
            const bool early = !start.name.empty();
            if (early) QMApplication::prepareFirstFrame(start);
            surface = openOffscreen(o, renderer, &tooLarge, [&start, early] {
                if (!early) QMApplication::prepareFirstFrame(start);
            });
        }
    }
    engine::Prefs& store = *storeMade;
    // A refusal lets go of the surface the stage draws on before it goes.
    auto refuse = [&](const std::string& text) {
        tellPlayer(o, text);
        stage.reset();
        engine::uninstallRenderer();
        return 1;
    };
    if (store.status() == engine::Prefs::Status::Locked)
        return refuse("another copy of the game is using the data folder " + dataDir +
                      "; close it first");
    if (!store.isUsable()) {
        logFile.open(files.getStateDir() + "marrowdale.log");
        return refuse("cannot keep progress in the data folder " + dataDir + " (" + store.path() +
                      " cannot be opened; see " + files.getStateDir() +
                      "marrowdale.log); choose another with --data-dir DIR");
    }
    std::error_code ec;
    fs::create_directories(files.getStateDir(), ec);
    logFile.open(files.getStateDir() + "marrowdale.log");
    engine::Prefs::install(&store);

    std::string windowFile = files.getConfigDir() + WindowMemory::kFileName;
    WindowMemory::State remembered;
    auto uninstall = [&] {
        engine::Prefs::install(nullptr);
    };
    if (o.headless) {
        if (tooLarge) {
            uninstall();
            return refuseTooLarge(o, tooLarge);
        }
    } else {
        if (!checkDisplay(video, why)) {
            tellPlayer(o, why);
            uninstall();
            return 1;
        }
        remembered = WindowMemory::load(windowFile);
        // The launch asks for the view (after the GL context attributes are
        // set) and names the window.
        stage.setViewFactory([&o, &window, &remembered](const std::string& title) -> engine::View* {
            window = openWindow(o, title, remembered);
            return window.get();
        });
    }

    // Sound: the real device in the window. A headless run goes many times
    // faster than real time, so it plays only into SDL's disk driver, in step
    // with its virtual clock (SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE).
    std::unique_ptr<engine::SdlAudioEngine> audio;
    const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
    if (!o.headless) {
        audio = std::make_unique<engine::SdlAudioEngine>();
    } else if (audioDriver && std::string(audioDriver) == "disk") {
        audio = std::make_unique<engine::SdlAudioEngine>(engine::SdlAudioEngine::Clock::Virtual);
    } else {
        engine::log("audio: a headless run plays no sound (SDL_AUDIODRIVER=disk records it)");
    }
    if (audio && !audio->isReady()) audio.reset();  // it said why; the game plays silently
    if (audio) engine::AudioEngine::install(audio.get());

    // The promotion download runs on the client's worker thread; its answer comes back through
    // the stage's main-thread queue. Uninstalled when it goes out of scope. The client starts
    // once the first frame is drawn: its worker opens libcurl and the two dozen libraries it
    // brings, and while the loader is busy with them the driver's shader compiler, which looks
    // up symbols through the same loader, waits (12 ms of the first frame at any size).
    std::unique_ptr<engine::HttpClient> http;
    stage.afterNextFrame([&http] {
        http = std::make_unique<engine::HttpClient>([](std::function<void()> task) {
            engine::Stage::shared().post(std::move(task));
        });
        engine::HttpClient::install(http.get());
    });

    // A link that no browser opens is said on screen, not only in the log.
    engine::UrlOpener::shared().setFailureHandler([](const std::string&) {
        engine::Stage::shared().post([] {
            engine::log("desktop: told the player that no web browser opened the link");
            JavaHalfOverlay::showNotice(kNoBrowserNotice);
        });
    });

    installPlatformStandIns();
    QMApplication app(DevStart{o.start, o.mode});
    app.chooseSurfaceFormat();
    int rc = 1;
    if (!app.onLaunch()) {
        engine::warn("desktop: launch failed");
    } else {
        rc = o.headless ? runHeadless(o, surface.get(), renderer, audio.get())
                        : runWindow(o, window.get(), renderer);
    }
    // A picture still being written on its worker (the share picture of a match won just
    // before the quit) is finished first: ending the process under it would lose the picture
    // and leave its unfinished file in the player's folder.
    engine::Canvas::waitForSaves();
    if (window) {
        WindowMemory::State closing{window->windowedGeometry(), window->isFullscreen(), true};
        WindowMemory::save(windowFile, closing);
    }
    engine::UrlOpener::shared().setFailureHandler(nullptr);
    stage.reset();
    engine::uninstallRenderer();
    uninstallPlatformStandIns();
    // The sound manager lets go of the audio engine before the engine closes.
    delete QMSoundManager::existingInstance();
    engine::AudioEngine::install(nullptr);
    audio.reset();
    // The statistics file folds its log back in and closes, leaving no side files behind.
    Quillmoor::Statistics::destroyInstance();
    uninstall();
    // The run is over and its last frame finished: closing the GL context would only have the
    // driver stop its threads and free its buffers one by one, which the exit does at once.
    if (surface) surface->leaveForExit();
    return rc;
}

}  // namespace desktop
