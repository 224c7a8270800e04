// Failures a player can meet, on the real program: another copy running, a
// data folder that cannot be used, no display, no browser for a link. Each is
// said plainly (terminal, message box without one, or on screen) and none
// harms what another copy or an earlier run left behind.
#include <gtest/gtest.h>

#include "support/GlRequirement.h"
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "engine/services/Prefs.h"
#include "support/TempDir.h"

namespace {

using desktop_testing::ProgramHome;
using desktop_testing::ProgramRun;
using desktop_testing::runProgram;

TEST(ProgramFailures, ASecondCopyIsRefusedBeforeItTouchesTheRunningCopysLog) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    testing_support::writeFile(home.logFile(), "the running copy's log\n");
    // The running copy: its store holds the data folder's lock.
    engine::Prefs running(dir.file(engine::Prefs::kDefaultFileName));
    ASSERT_TRUE(running.setInt("QMSettings_Coins", 5));

    const std::string refusal = "marrowdale: another copy of the game is using the data folder " +
                                dir.path() + "; close it first\n";
    // A run that draws makes its GL surface while the store opens: it is refused all the same,
    // with nothing else said.
    std::vector<std::string> headlessRuns{"--headless --no-render"};
    if (testing_support::offscreenGlAvailable())
        headlessRuns.push_back("--headless --size 720x1280");
    for (const std::string& run : headlessRuns) {
        ProgramRun headless = runProgram(run + " --frames 1 --data-dir " + dir.path(), home.env());
        EXPECT_EQ(headless.exitCode, 1) << run;
        // Only the refusal: no "settings will be neither read nor saved" first.
        EXPECT_EQ(headless.output, refusal) << run;
        EXPECT_EQ(testing_support::readFile(home.logFile()), "the running copy's log\n") << run;
    }

    // Started from a desktop menu (no terminal), the window program also
    // shows the refusal in a message box; here there is no display for one.
    std::vector<std::string> env = home.env();
    for (const char* e : {"-DISPLAY", "-WAYLAND_DISPLAY"}) env.push_back(e);
    ProgramRun window = runProgram("--verbose --data-dir " + dir.path(), env);
    EXPECT_EQ(window.exitCode, 1);
    EXPECT_NE(window.output.find(refusal), std::string::npos) << window.output;
    EXPECT_NE(window.output.find("desktop: no message box could be shown"), std::string::npos)
        << window.output;
    EXPECT_EQ(testing_support::readFile(home.logFile()), "the running copy's log\n");
    EXPECT_EQ(running.getInt("QMSettings_Coins", 0), 5);
}

TEST(ProgramFailures, ADataFolderThatCannotBeUsedIsRefusedByName) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    testing_support::writeFile(dir.file("a-file"), "not a folder");
    std::string folder = dir.file("a-file/progress/");
    ProgramRun r =
        runProgram("--headless --no-render --frames 1 --data-dir " + folder, home.env());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "marrowdale: cannot keep progress in the data folder " + folder +
                            " (Not a directory); choose another with --data-dir DIR\n");
}

TEST(ProgramFailures, WithoutADisplayTheWindowProgramSaysWhyAndStops) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    std::vector<std::string> env = home.env();
    for (const char* e : {"-SDL_VIDEODRIVER", "-DISPLAY", "-WAYLAND_DISPLAY"}) env.push_back(e);
    ProgramRun r = runProgram("--data-dir " + dir.path(), env);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("marrowdale: cannot open the game window: no display to show it on "
                            "(neither DISPLAY nor WAYLAND_DISPLAY is set); --headless plays "
                            "without one\n"),
              std::string::npos)
        << r.output;
}

TEST(ProgramFailures, WithoutASoundDeviceTheGameSaysSoOnceAndPlaysOn) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());  // a window that draws
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    std::vector<std::string> env = home.env();
    env.push_back("SDL_AUDIODRIVER=no-such-device");
    ProgramRun r = desktop_testing::runWindowUntilClosed(
        {"--seed", "3", "--data-dir", dir.path()}, "audio: ", env);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    size_t first = r.output.find("audio: ");
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("audio: ", first + 1), std::string::npos) << "one line\n" << r.output;
    EXPECT_NE(r.output.find("the game plays without sound"), std::string::npos) << r.output;
    EXPECT_NE(testing_support::readFile(home.logFile()).find("desktop: the window was closed"),
              std::string::npos);
}

// Listens where an X client connects first for display :N on Linux (an
// abstract socket, so nothing appears in the file system) and counts callers.
class FakeDisplay {
  public:
    explicit FakeDisplay(int number) {
        _fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        std::memcpy(a.sun_path + 1, name.data(), name.size());
        socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        _ok = _fd >= 0 && bind(_fd, reinterpret_cast<sockaddr*>(&a), length) == 0 &&
              listen(_fd, 8) == 0;
        if (_ok) _thread = std::thread([this] {
            for (;;) {
                int c = accept(_fd, nullptr, nullptr);
                if (c < 0) return;
                ++_callers;
                close(c);  // no answer: the client gives up at once
            }
        });
    }
    ~FakeDisplay() {
        if (_fd >= 0) shutdown(_fd, SHUT_RDWR), close(_fd);
        if (_thread.joinable()) _thread.join();
    }
    bool ok() const { return _ok; }
    int callers() const { return _callers; }

  private:
    int _fd = -1;
    bool _ok = false;
    std::atomic<int> _callers{0};
    std::thread _thread;
};

TEST(ProgramFailures, AHeadlessRunDrawsWithoutEverCallingTheDisplay) {
    const int kDisplay = 90 + int(getpid() % 9);
    FakeDisplay display(kDisplay);
    if (!display.ok()) GTEST_SKIP() << "display :" << kDisplay << " is taken";
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    std::vector<std::string> env = home.env();
    env.push_back("-SDL_VIDEODRIVER");
    env.push_back("DISPLAY=:" + std::to_string(kDisplay));
    ProgramRun r = runProgram("--headless --frames 5 --start home --data-dir " + dir.path() +
                                  " --screenshot " + dir.file("shot.png"),
                              env);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(display.callers(), 0);
    EXPECT_TRUE(desktop_testing::hasDetail(desktop_testing::readPng(dir.file("shot.png"))));
}

// A stand-in xdg-open first on PATH that records the address it was given.
std::string recordingXdgOpen(const testing_support::TempDir& dir) {
    std::string script = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + dir.file("opened.txt") + "'\n";
    testing_support::writeFile(dir.file("bin/xdg-open"), script);
    chmod(dir.file("bin/xdg-open").c_str(), 0755);
    return dir.file("bin");
}

TEST(ProgramFailures, ALinkThatNoBrowserOpensIsToldOnScreen) {
    // "See more..." on the first start's EU notice opens the privacy policy.
    const std::string play = "wait 1\ntap 120 135\nwait 0.5\nscreenshot SHOT\n";
    struct Run {
        bool browser;
        engine::Image shot;
        std::string output;
    } runs[] = {{true, {}, {}}, {false, {}, {}}};
    for (Run& run : runs) {
        testing_support::TempDir dir;
        ProgramHome home(dir.path());
        std::string script = play;
        script.replace(script.find("SHOT"), 4, dir.file("shot.png"));
        testing_support::writeFile(dir.file("play.txt"), script);
        std::vector<std::string> env = home.env();
        // Without a browser: nothing on PATH can open an address.
        env.push_back("PATH=" + (run.browser ? recordingXdgOpen(dir) : dir.file("empty")));
        ProgramRun r = runProgram("--headless --verbose --seed 5 --start home --size 320x426 "
                                  "--data-dir " + dir.path() + " --script " + dir.file("play.txt"),
                                  env);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        run.shot = desktop_testing::readPng(dir.file("shot.png"));
        run.output = r.output;
    }
    EXPECT_EQ(runs[0].output.find("no web browser"), std::string::npos);
    EXPECT_NE(runs[1].output.find("desktop: told the player that no web browser opened the link"),
              std::string::npos)
        << runs[1].output;
    // The notice sits above the bottom edge; everything else looks the same.
    ASSERT_EQ(runs[0].shot.width(), runs[1].shot.width());
    int bottom = 0, rest = 0;
    for (uint32_t y = 0; y < runs[0].shot.height(); ++y)
        for (uint32_t x = 0; x < runs[0].shot.width(); ++x)
            if (std::memcmp(runs[0].shot.pixel(x, y), runs[1].shot.pixel(x, y), 4) != 0)
                ++(y >= runs[0].shot.height() - 40 ? bottom : rest);
    EXPECT_GT(bottom, 500) << "the notice is on screen";
    EXPECT_EQ(rest, 0);
}

}  // namespace
