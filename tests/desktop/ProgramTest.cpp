// The real program, run headless as a player's script would run it.
#include <gtest/gtest.h>

#include "support/GlRequirement.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

using Result = desktop_testing::ProgramRun;
using desktop_testing::runProgram;

// Runs the program with a window (SDL's offscreen driver in tests), waits
// for `ready` in its output, then asks it to close the way a desktop does on
// logout (SIGTERM, which SDL turns into a quit event).
Result runWindowUntilClosed(const std::vector<std::string>& args, const std::string& ready) {
    Result r{-1, {}};
    int out[2];
    if (pipe(out) != 0) return r;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        // No real window pops up when the test runs outside CTest.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::vector<char*> argv{const_cast<char*>(MARROWDALE_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(MARROWDALE_BINARY, argv.data());
        _exit(127);
    }
    close(out[1]);
    bool asked = false;
    char buf[4096];
    for (;;) {
        // Only a guard against a program that never gets ready or never
        // closes; nothing is measured.
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) {
            r.output += "\n[test: no output for 60 s; killed]\n";
            kill(pid, SIGKILL);
            break;
        }
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        r.output.append(buf, size_t(n));
        if (!asked && r.output.find(ready) != std::string::npos) {
            kill(pid, SIGTERM);
            asked = true;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

engine::Image readPng(const std::string& path) {
    std::string bytes = testing_support::readFile(path);
    engine::Image image;
    std::string error;
    if (!image.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error))
        ADD_FAILURE() << path << ": " << error;
    return image;
}

// Some pixel differs from the first one: the picture is not a blank fill.
bool hasDetail(const engine::Image& image) {
    if (image.empty()) return false;
    const uint8_t* first = image.pixel(0, 0);
    for (uint32_t y = 0; y < image.height(); y += 4)
        for (uint32_t x = 0; x < image.width(); x += 4)
            if (std::memcmp(image.pixel(x, y), first, 4) != 0) return true;
    return false;
}

TEST(Program, HelpAndVersion) {
    Result help = runProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    Result version = runProgram("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("marrowdale ", 0), 0u);
}

TEST(Program, BadScriptLineStopsTheRunWithItsLineNumber) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("play.txt"), "wait 1\ntap 1\n");
    Result r = runProgram("--headless --no-render --data-dir " + dir.path() + " --script " +
                          dir.file("play.txt"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("play.txt:2: tap needs X and Y, got 'tap 1'"), std::string::npos)
        << r.output;
}

TEST(Program, HeadlessScriptRunsToTheEnd) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("play.txt"), "wait 1\ntap 160 200\nframes 2\nquit\n");
    Result r = runProgram("--headless --no-render --seed 1 --data-dir " + dir.path() +
                          " --script " + dir.file("play.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(Program, BadConfigurationValueIsReportedByKeyAndTheRunGoesOn) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("m.conf"), "links.store_web_template = ftp://x\n");
    Result r = runProgram("--headless --no-render --frames 1 --data-dir " + dir.path() +
                          " --config " + dir.file("m.conf"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("m.conf:1: links.store_web_template: expected an http:// or "
                            "https:// address"),
              std::string::npos)
        << r.output;
}

TEST(Program, HeadlessDemoWritesItsPicture) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());
    testing_support::TempDir dir;
    Result r = runProgram("--demo --headless --frames 30 --data-dir " + dir.path() +
                          " --screenshot " + dir.file("demo.png"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::Image shot = readPng(dir.file("demo.png"));
    EXPECT_EQ(shot.width(), 640u);
    EXPECT_EQ(shot.height(), 852u);
    EXPECT_TRUE(hasDetail(shot));
}

TEST(Program, ClosingTheWindowEndsTheRunCleanly) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());  // the window draws
    struct Case {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {{"game", {"--seed", "3"}}, {"demo", {"--demo"}}};
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        std::vector<std::string> args = c.args;
        for (const char* a : {"--data-dir", dir.path().c_str()}) args.push_back(a);
        args.push_back("--screenshot");
        args.push_back(dir.file("last.png"));
        Result r = runWindowUntilClosed(args, "desktop: playing in the window");
        EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find("desktop: the window was closed"), std::string::npos)
            << c.name << "\n"
            << r.output;
        // The last picture is written when the window closes.
        engine::Image last = readPng(dir.file("last.png"));
        EXPECT_EQ(last.width(), 640u) << c.name;
        EXPECT_EQ(last.height(), 852u) << c.name;
        if (c.args[0] == "--demo") {
            EXPECT_TRUE(hasDetail(last));
            continue;
        }
        // The store was closed: the next run opens it without a complaint.
        Result next = runProgram("--headless --no-render --frames 1 --data-dir " + dir.path());
        EXPECT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(next.output.find("another copy"), std::string::npos) << next.output;
    }
}

}  // namespace
