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
using desktop_testing::hasDetail;
using desktop_testing::readPng;
using desktop_testing::runWindowUntilClosed;

// Neither run needs a data folder or a home of its own, as both options are expected to print and
// exit.
TEST(Program, HelpAndVersion) {
    Result help = runProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    Result version = runProgram("--version");
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this checks that the output
    // begins with the program's name.
    EXPECT_EQ(version.output.rfind("marrowdale ", 0), 0u);
}

// The first line is valid and the second lacks its Y, so the reported number has to be 2. The
// search starts at the file name because the temporary folder's path comes before it.
TEST(Program, BadScriptLineStopsTheRunWithItsLineNumber) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("play.txt"), "wait 1\ntap 1\n");
    Result r = runProgram("--headless --no-render --data-dir " + dir.path() + " --script " +
                          dir.file("play.txt"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("play.txt:2: tap needs X and Y, got 'tap 1'"), std::string::npos)
        << r.output;
}

// With no --frames on the command line, the script's quit is what brings the run to its end.
TEST(Program, HeadlessScriptRunsToTheEnd) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("play.txt"), "wait 1\ntap 160 200\nframes 2\nquit\n");
    Result r = runProgram("--headless --no-render --seed 1 --data-dir " + dir.path() +
                          " --script " + dir.file("play.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// A bad configuration value is only reported, and the exit code stays 0, whereas a bad script line
// ends the run with 2.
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
    // ASSERT rather than EXPECT: after a failed run there may be no picture, and the checks below
    // would only add noise.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::Image shot = readPng(dir.file("demo.png"));
    EXPECT_EQ(shot.width(), 640u);
    EXPECT_EQ(shot.height(), 852u);
    EXPECT_TRUE(hasDetail(shot));
}

// Plays the game and the demo in a window, asks each to close, and checks what an orderly end
// leaves behind. A program that simply died from the SIGTERM would give -1 instead of 0.
TEST(Program, ClosingTheWindowEndsTheRunCleanly) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());  // the window draws
    struct Case {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {{"game", {"--seed", "3", "--verbose"}}, {"demo", {"--demo", "--verbose"}}};
    for (const Case& c : cases) {
        // A new folder for each case, so the demo does not meet the files of the game before it.
        testing_support::TempDir dir;
        std::vector<std::string> args = c.args;
        for (const char* a : {"--data-dir", dir.path().c_str()}) args.push_back(a);
        args.push_back("--screenshot");
        args.push_back(dir.file("last.png"));
        desktop_testing::ProgramHome home(dir.path());
        // The signal is sent only once this line has appeared in the output, so the window is
        // already in play when it is asked to close.
        Result r = runWindowUntilClosed(args, "desktop: playing in the window", home.env());
        EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find("desktop: the window was closed"), std::string::npos)
            << c.name << "\n"
            << r.output;
        // The last picture is written when the window closes.
        engine::Image last = readPng(dir.file("last.png"));
        EXPECT_EQ(last.width(), 640u) << c.name;
        EXPECT_EQ(last.height(), 852u) << c.name;
        // Only the demo's picture must show detail; the game's is checked for size alone. The demo
        // also skips the reopening below.
        if (c.args[0] == "--demo") {
            EXPECT_TRUE(hasDetail(last));
            continue;
        }
        // The store was closed: the next run opens it without a complaint.
        Result next =
            runProgram("--headless --no-render --frames 1 --data-dir " + dir.path(), home.env());
        EXPECT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(next.output.find("another copy"), std::string::npos) << next.output;
    }
}

}  // namespace
