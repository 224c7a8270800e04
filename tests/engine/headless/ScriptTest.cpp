// Scripted play: parsing (good lines and every kind of bad one) and running
// commands against the virtual clock.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/core/WallClock.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/Script.h"

using namespace engine;
using namespace std::string_literals;

namespace {

// Parses script text into commands and plays them on the shared stage, checking the parsed values,
// the error messages and the effect on frames, touches and clock. Parsing fills a Script, or
// returns false with one message giving source name, line and reason. Running takes the commands
// in order through a HeadlessRunner and returns false when one fails. Bad input is caught while
// parsing, so those tests need no stage, while tests that run a script use a fixture with a fresh
// scene and a fixed clock.
TEST(Script, ParsesEveryCommand) {
    Script s;
    std::string error;
    ASSERT_TRUE(Script::parse("# a match\n\nwait 0.5\nframes 3\ntap 160 100\npress 1 2\n"
                              "move 3.5 4\nrelease 5 6\nkey space\nscreenshot out.png\n"
                              "clock +21600\nquit\r\n",
                              "play.txt", s, error))
        << error;
    using K = ScriptCommand::Kind;
    std::vector<K> kinds;
    for (auto& c : s.commands()) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Frames, K::Tap, K::Press, K::Move, K::Release,
                                     K::Key, K::Screenshot, K::Clock, K::Quit}));
    EXPECT_EQ(s.commands()[0].line, 3);
    EXPECT_DOUBLE_EQ(s.commands()[0].seconds, 0.5);
    EXPECT_EQ(s.commands()[4].point, Vec2(3.5f, 4));
    EXPECT_EQ(s.commands()[7].text, "out.png");
    EXPECT_DOUBLE_EQ(s.commands()[8].seconds, 21600);
}

// Each message ends by quoting the whole line, comment included. Checks go from the number of
// arguments to their form and then their range: "tap 10" lacks one, "tap ten 10" is no number, and
// "move 10 1e39" is out of bounds. NaN reads as a number but lies in no range, so it gets the
// range message. "clock 60" fails for its missing plus sign although 60 would be allowed.
TEST(Script, BadLinesNameTheirLineAndReason) {
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump', got 'jump 3'"},
        {"tap 10\n", "s.txt:1: tap needs X and Y, got 'tap 10'"},
        {"tap ten 10\n", "s.txt:1: tap needs X and Y as numbers, got 'tap ten 10'"},
        // 1e39 is past the largest float: the touch would land at infinity.
        {"move 10 1e39\n",
         "s.txt:1: move needs X and Y between -1000000 and 1000000, got 'move 10 1e39'"},
        {"press -1000001 0\n",
         "s.txt:1: press needs X and Y between -1000000 and 1000000, got 'press -1000001 0'"},
        {"wait -1\n", "s.txt:1: wait needs seconds between 0 and 86400, got 'wait -1'"},
        {"wait nan\n", "s.txt:1: wait needs seconds between 0 and 86400, got 'wait nan'"},
        {"frames 2.5\n", "s.txt:1: frames needs a whole number of frames, got 'frames 2.5'"},
        {"clock 60\n",
         "s.txt:1: clock needs +SECONDS between 0 and 31622400 (moves the wall clock forward), "
         "got 'clock 60'"},
        {"quit now\n", "s.txt:1: quit needs nothing, got 'quit now'"},
        {"screenshot\n", "s.txt:1: screenshot needs PATH, got 'screenshot'"},
        // Out of range: converting 1e300 seconds to a clock value is not defined.
        {"clock +1e300\n",
         "s.txt:1: clock needs +SECONDS between 0 and 31622400 (moves the wall clock forward), "
         "got 'clock +1e300'"},
        {"clock +31622401\n",
         "s.txt:1: clock needs +SECONDS between 0 and 31622400 (moves the wall clock forward), "
         "got 'clock +31622401'"},
        // Past the comment sign nothing counts, so the missing Y is still missing.
        {"tap 10 # 20\n", "s.txt:1: tap needs X and Y, got 'tap 10 # 20'"},
    };
    for (const auto& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, "s.txt", s, error)) << c.expected;
        EXPECT_EQ(error, c.expected);
    }
    {
        Script s;
        std::string error;
        // The limits themselves are allowed: 31622400 passes here, while 31622401 above is
        // refused.
        EXPECT_TRUE(Script::parse("clock +31622400\nwait 86400\ntap -1000000 1e6\n", "s.txt", s,
                                  error))
            << error;
        EXPECT_EQ(s.commands().size(), 3u);
    }
    // A NUL inside a word would make "10<NUL>junk" read as 10; the message shows it escaped.
    using namespace std::string_literals;
    // One NUL sits in an argument and one in the command word; the s suffix keeps the text behind
    // it.
    for (const std::string& text : {"tap 10\0junk 20\n"s, "wait\0 1\n"s}) {
        Script s;
        std::string error;
        EXPECT_FALSE(Script::parse(text, "s.txt", s, error));
        EXPECT_NE(error.find("s.txt:1: a line may not hold a NUL byte, got '"), std::string::npos)
            << error;
        EXPECT_NE(error.find("\\x00"), std::string::npos) << error;
        // The message must not carry the raw byte either, or printing it as a C string would cut
        // it short.
        EXPECT_EQ(error.find('\0'), std::string::npos);
    }
    Script s;
    std::string error;
    EXPECT_FALSE(Script::load("/nonexistent/script.txt", s, error));
    EXPECT_EQ(error, "/nonexistent/script.txt: cannot read the script (No such file or directory)");
    // A folder opens as a stream and reads as an empty script; it is refused by name.
    EXPECT_FALSE(Script::load("/tmp", s, error));
    EXPECT_EQ(error, "/tmp: is a folder, not a script");
}

TEST(Script, ACommentMayFollowACommand) {
    Script s;
    std::string error;
    // Three lines give two commands: a trailing comment is dropped before the arguments are
    // counted, and a line holding only an indented comment gives none.
    ASSERT_TRUE(Script::parse("clock +21600   # six hours\nwait 1 #one\n  # only a comment\n",
                              "s.txt", s, error))
        << error;
    ASSERT_EQ(s.commands().size(), 2u);
    EXPECT_DOUBLE_EQ(s.commands()[0].seconds, 21600);
    EXPECT_DOUBLE_EQ(s.commands()[1].seconds, 1);
}

class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        Stage::shared().reset();
        scene = Scene::create();
        Stage::shared().show(scene);
        // A fixed start makes clock commands exact, and it has to be dropped in TearDown so that
        // later tests see real time.
        WallClock::setFixed(1000);
    }
    void TearDown() override {
        Stage::shared().reset();
        WallClock::clearOverride();
    }
    Scene* scene = nullptr;
};

TEST_F(ScriptRun, RunsOnTheVirtualClockAndDeliversTouchesInTheNextFrame) {
    std::vector<std::string> seen;
    Stage::shared().touchDispatcher().addListener(
        scene, {[&](const Touch& t) {
                    seen.push_back("began " + std::to_string(int(t.location.x)) + " @" +
                                   std::to_string(Stage::shared().getFrameCount()));
                    return true;
                },
                nullptr,
                [&](const Touch&) {
                    seen.push_back("ended @" + std::to_string(Stage::shared().getFrameCount()));
                },
                nullptr});
    Script s;
    std::string error;
    // Half a second is 30 frames. The tap only queues its press and release, so both arrive in
    // frame 31, run by the next line, and the counter already reads 31 inside the callbacks.
    ASSERT_TRUE(Script::parse("wait 0.5\ntap 160 100\nframes 1\nclock +60\nquit\nframes 100\n",
                              "s", s, error));
    HeadlessRunner runner;
    EXPECT_TRUE(s.run(runner));
    EXPECT_EQ(Stage::shared().getFrameCount(), 31u);  // quit stops before the last line
    EXPECT_EQ(seen, (std::vector<std::string>{"began 160 @31", "ended @31"}));
    // 1000 plus the 60 of the clock command: the 31 frames did not move the wall clock, which is
    // separate from frame time.
    EXPECT_EQ(WallClock::now(), 1060);
}

TEST_F(ScriptRun, ScreenshotWithoutRendererFailsTheRun) {
    Script s;
    std::string error;
    // The failing command comes first, so a frame count of 0 shows that the run stops there and
    // does not go on to the next line.
    ASSERT_TRUE(Script::parse("screenshot /tmp/x.png\nframes 5\n", "s", s, error));
    HeadlessRunner runner;
    EXPECT_FALSE(s.run(runner));
    EXPECT_EQ(Stage::shared().getFrameCount(), 0u);
}

TEST(Script, KeyNamesAreTheEnginesOwnInAnyCase) {
    Script s;
    std::string error;
    ASSERT_TRUE(Script::parse("key Space\nkey ENTER\nkey esc\nkey shift+tab\nkey PageDown\n"
                              "key ctrl+q\n",
                              "k.txt", s, error))
        << error;
    std::vector<std::string> names;
    for (auto& c : s.commands()) names.push_back(c.text);
    // Names are stored in one canonical form: case is folded, and the aliases ENTER and esc become
    // "return" and "escape".
    EXPECT_EQ(names, (std::vector<std::string>{"space", "return", "escape", "shift+tab",
                                               "pagedown", "ctrl+q"}));
    // A misspelt key is caught before anything runs.
    EXPECT_FALSE(Script::parse("wait 1\nkey retrun\n", "k.txt", s, error));
    // rfind with position 0 tests for a prefix. The list of keys is long, so just its start is
    // compared, and the quoted line is looked for separately.
    EXPECT_EQ(error.rfind("k.txt:2: key needs one of: space return escape tab shift+tab", 0), 0u)
        << error;
    EXPECT_NE(error.find("got 'key retrun'"), std::string::npos) << error;
}

TEST_F(ScriptRun, CtrlQEndsTheRunAsQuitDoesAndNoFrameRunsAfterIt) {
    Script s;
    std::string error;
    // The key line runs no frame itself. Two frames, then the one in which the key is heard, make
    // 3 of the 22 asked for, and the run still counts as a success.
    ASSERT_TRUE(Script::parse("frames 2\nkey ctrl+q\nframes 10\nframes 10\n", "s", s, error));
    HeadlessRunner runner;
    EXPECT_TRUE(s.run(runner));
    // The key is heard in the first frame of the next line; none follows it.
    EXPECT_EQ(Stage::shared().getFrameCount(), 3u);
    EXPECT_TRUE(Stage::shared().isQuitRequested());
}

// At 60 frames a second, 0.5 s is 30 frames. 0.01 s is 0.6 of a frame and becomes 1, where cutting
// off the fraction would give 0 and the wait would vanish. Zero and negative times give no frames.
TEST(HeadlessRunner, SecondsBecomeWholeFrames) {
    EXPECT_EQ(HeadlessRunner::framesForSeconds(0.5), 30);
    EXPECT_EQ(HeadlessRunner::framesForSeconds(2.0), 120);
    EXPECT_EQ(HeadlessRunner::framesForSeconds(0.01), 1);
    EXPECT_EQ(HeadlessRunner::framesForSeconds(0), 0);
    EXPECT_EQ(HeadlessRunner::framesForSeconds(-3), 0);
}

}  // namespace
