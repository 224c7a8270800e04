// The window is remembered between runs (size, place, full screen) in the
// configuration folder, and a window larger than the screen is fitted.
#include "desktop/WindowMemory.h"

#include <gtest/gtest.h>

#include "support/GlRequirement.h"

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

using desktop::WindowMemory;
using desktop_testing::ProgramHome;
using desktop_testing::ProgramRun;
using desktop_testing::readPng;
using desktop_testing::runWindowUntilClosed;

// Checks that a window's size, place and full-screen state survive from one run to the next, first
// by calling save and load on files in a temporary folder, then by running the real program. The
// program tests start it through closeWindow and read what happened from its output, from
// window.conf in the configuration folder and from the screenshot last.png in the data folder.
// Runs in one test share a ProgramHome, so each starts from what the run before it saved and their
// order matters.
TEST(WindowMemory, WhatIsSavedIsLoadedAndADamagedFileIsForgotten) {
    testing_support::TempDir dir;
    WindowMemory::State state;
    state.geometry = {120, -40, 500, 700, true};
    state.fullscreen = true;
    state.known = true;
    // Nothing here creates the cfg folder, so save has to make it.
    ASSERT_TRUE(WindowMemory::save(dir.file("cfg/window.conf"), state));
    EXPECT_EQ(WindowMemory::load(dir.file("cfg/window.conf")), state);

    state.geometry.placed = false;  // never moved: no place is written, the window is centred
    state.fullscreen = false;
    ASSERT_TRUE(WindowMemory::save(dir.file("w2.conf"), state));
    EXPECT_EQ(WindowMemory::load(dir.file("w2.conf")).geometry.placed, false);

    // Each text has one reason to be refused: no content, no height, a width too small, a height
    // too large, a full-screen value that is neither true nor false, and raw bytes.
    for (const char* text : {"", "width = 500\n", "width = 10\nheight = 700\nfullscreen = false\n",
                             "width = 500\nheight = 99999\nfullscreen = false\n",
                             "width = 500\nheight = 700\nfullscreen = maybe\n", "\x01\x02garbage"}) {
        testing_support::writeFile(dir.file("bad.conf"), text);
        EXPECT_FALSE(WindowMemory::load(dir.file("bad.conf")).known) << text;
    }
    EXPECT_FALSE(WindowMemory::load(dir.file("missing.conf")).known);
}

ProgramRun closeWindow(const ProgramHome& home, const std::string& dataDir,
                       std::vector<std::string> args, std::vector<std::string> env = {}) {
    // The data folder's path must end with a slash, since the screenshot's name is joined straight
    // onto it.
    for (const std::string& a : {std::string("--verbose"), std::string("--data-dir"), dataDir,
                                 std::string("--screenshot"), dataDir + "last.png"})
        args.push_back(a);
    std::vector<std::string> all = home.env();
    all.insert(all.end(), env.begin(), env.end());
    return runWindowUntilClosed(args, "desktop: playing in the window", all);
}

TEST(WindowMemory, TheNextRunOpensTheWindowAsItWasClosed) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());  // a window that draws
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    ProgramRun first = closeWindow(home, dir.path(), {"--size", "500x700"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string saved = testing_support::readFile(home.configDir() + "window.conf");
    EXPECT_NE(saved.find("width = 500\nheight = 700\nfullscreen = false\n"), std::string::npos)
        << saved;

    // No --size is given, so 500x700 can only come from the saved file.
    ProgramRun second = closeWindow(home, dir.path(), {});
    EXPECT_NE(second.output.find("gl: window 500x700, picture 500x700 pixels\n"),
              std::string::npos)
        << second.output;
    EXPECT_EQ(readPng(dir.file("last.png")).width(), 500u);

    // Full screen is remembered too; the command line's size wins over the remembered one.
    ProgramRun full = closeWindow(home, dir.path(), {"--fullscreen"});
    EXPECT_NE(full.output.find(", full screen\n"), std::string::npos) << full.output;
    // The saved size is still the windowed 500x700, not the full screen's.
    EXPECT_NE(testing_support::readFile(home.configDir() + "window.conf")
                  .find("width = 500\nheight = 700\nfullscreen = true\n"),
              std::string::npos);
    // Only the size is given here, so full screen has to come from the file.
    ProgramRun again = closeWindow(home, dir.path(), {"--size", "400x600"});
    EXPECT_NE(again.output.find("gl: window 400x600, picture"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find(", full screen\n"), std::string::npos) << again.output;
}

TEST(WindowMemory, AWindowLargerThanTheScreenIsFittedKeepingItsShape) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());  // a window that draws
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    ProgramRun r = closeWindow(home, dir.path(), {"--size", "1000x1400"},
                               {"SDL_DISPLAY_USABLE_BOUNDS=0,0,800,600"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The height is the tighter limit: 600/1400 is about 0.4286, and 1000 times that is 428.57,
    // cut down to 428.
    EXPECT_NE(r.output.find("gl: a 1000x1400 window is larger than the screen's 800x600; opening "
                            "it at 428x600"),
              std::string::npos)
        << r.output;
    engine::Image last = readPng(dir.file("last.png"));
    EXPECT_EQ(last.width(), 428u);
    EXPECT_EQ(last.height(), 600u);
}

}  // namespace
