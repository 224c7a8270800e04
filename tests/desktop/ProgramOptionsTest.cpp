// The real program's command line, terminal and input files as a player or a
// script meets them: GNU-style options with one-line refusals, a quiet
// terminal, comments after values, and folders refused where files belong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

using desktop_testing::ProgramHome;
using desktop_testing::ProgramRun;
using desktop_testing::runProgram;

// Ends in a newline because the tests compare whole outputs: a usage error must print its own
// line, then exactly this one, and nothing more.
const char kTryHelp[] = "Try 'marrowdale --help'.\n";

// Each bad command line runs in its own process, and both its exit code and its entire output are
// compared. A second complaint or a stray warning therefore fails a case just as wrong wording
// does.
TEST(ProgramOptions, ARefusalIsOneLineAndAPointerToTheHelpWithExitCode2) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    // Several values sit where a careless parser would slip: 4294967296 is 2^32 and would become
    // 0, a legal frame count, if cut to 32 bits, and the seed lies above the 9223372036854775807
    // its message names. In "--headless -- --frames 1" the bare "--" ends the options, so --frames
    // is refused as a plain argument.
    struct Case {
        std::string args;
        std::string line;  // what follows "marrowdale: "
    } cases[] = {
        {"--help=foo", "option '--help' takes no value, got '--help=foo'"},
        {"--fullscreen=yes", "option '--fullscreen' takes no value, got '--fullscreen=yes'"},
        {"--frames 4294967296",
         "--frames needs a whole number of frames from 0 to 5184000, got '4294967296'"},
        {"--frames=-1", "--frames needs a whole number of frames from 0 to 5184000, got '-1'"},
        {"--seed 99999999999999999999",
         "--seed needs a whole number from 0 to 9223372036854775807, got "
         "'99999999999999999999'"},
        {"--size 640x99999", "--size needs WIDTHxHEIGHT in pixels (64 to 32768), got '640x99999'"},
        {"--start nowhere", "--start needs home, match or ui-gallery, got 'nowhere'"},
        {"--mode two", "--mode goes with --start match"},
        {"--kick", "unknown or ambiguous option '--kick'"},
        {"-x", "unknown option '-x'"},
        {"--frames", "option '--frames' needs a value"},
        {"--headless -- --frames 1", "unexpected argument '--frames' (the program takes options only)"},
        {"--headless stray", "unexpected argument 'stray' (the program takes options only)"},
    };
    for (const Case& c : cases) {
        // The arguments are pasted into a shell command line as they stand, so the shell splits
        // them at spaces: "--size 640x99999" reaches the program as two arguments,
        // "--size=640x99999" would be one. A new case with quotes or shell characters has to bring
        // its own quoting.
        ProgramRun r = runProgram("--data-dir " + dir.path() + " " + c.args, home.env());
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_EQ(r.output, "marrowdale: " + c.line + "\n" + kTryHelp) << c.args;
    }
    // "--" ends the options and nothing follows: a normal run.
    ProgramRun r = runProgram("--headless --no-render --frames 1 --data-dir " + dir.path() + " --",
                              home.env());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// 32768 is the top of the range that --size accepts, so the value passes the option's own check
// and the refusal has to come from the later comparison with what GL can draw. The second run
// keeps the same size but adds --no-render, and must succeed.
TEST(ProgramOptions, AFrameLargerThanTheOffscreenLimitIsRefusedWithTheRealLimit) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    ProgramRun r = runProgram("--headless --size 32768x100 --frames 1 --data-dir " + dir.path(),
                              home.env());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // The match stops before the number after "at most", because that limit depends on the
    // machine. The help pointer is looked for separately for the same reason: the text between the
    // two is not fixed.
    EXPECT_NE(r.output.find("marrowdale: --size 32768x100 is more than this machine's GL draws "
                            "offscreen (at most "),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(kTryHelp), std::string::npos) << r.output;
    // Without drawing there is no such limit.
    r = runProgram("--headless --no-render --size 32768x100 --frames 1 --data-dir " + dir.path(),
                   home.env());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The unknown key gives the run exactly one warning to print. The same command is then repeated
// with --verbose, where the informational lines have to reach the terminal as well.
TEST(ProgramOptions, TheTerminalGetsWarningsOnlyAndTheLogFileEverything) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    testing_support::writeFile(dir.file("m.conf"), "ads.mystery = 1\n");
    // Shared by both runs, so that --verbose is the only difference between them.
    std::string args = "--headless --no-render --frames 30 --start home --data-dir " +
                       dir.path() + " --config " + dir.file("m.conf");
    ProgramRun quiet = runProgram(args, home.env());
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    // The promotion server is not there: a debug line, not a terminal line.
    EXPECT_EQ(quiet.output, "config: " + dir.file("m.conf") + ":1: ads.mystery: unknown key\n");
    // Read before the verbose run starts, since that run gets the same home and therefore the same
    // log path.
    std::string log = testing_support::readFile(home.logFile());
    for (const char* line : {"config: ", "MEDIUM\n", "start: home\n", "http: GET "})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

    ProgramRun verbose = runProgram(args + " --verbose", home.env());
    EXPECT_EQ(verbose.exitCode, 0);
    // Unlike the log above, the terminal is not checked for "http: GET " here.
    for (const char* line : {"config: ", "MEDIUM\n", "start: home\n"})
        EXPECT_NE(verbose.output.find(line), std::string::npos) << line << "\n" << verbose.output;
}

// Both kinds of input file are given to one run: the script has a whole comment line and one after
// "clock +21600" (6 x 3600 seconds), the configuration one after "false".
TEST(ProgramOptions, ScriptAndConfigurationLinesTakeACommentAfterTheValue) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    // The README's own examples.
    testing_support::writeFile(dir.file("play.txt"),
                               "# start, wait for the rock, kick twice\nwait 3.5\ntap 160 200\n"
                               "wait 2\nkey space\nclock +21600        # move the wall clock six "
                               "hours on (the prize box)\nquit\n");
    testing_support::writeFile(dir.file("m.conf"),
                               "ads.vungle.available = false   # no videos from this one\n");
    // No --frames is given, so the script's own quit is what ends this run. Should the script be
    // refused, the exit code below shows it.
    ProgramRun r = runProgram("--headless --no-render --verbose --seed 2 --start match --data-dir " +
                                  dir.path() + " --script " + dir.file("play.txt") + " --config " +
                                  dir.file("m.conf"),
                              home.env());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Had the comment been taken as part of the value, a "config:" complaint would be expected
    // here. The next check shows that the value also took effect: the simulated network starts
    // without videos.
    EXPECT_EQ(r.output.find("config:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ads: vungle started (simulated, without videos)"), std::string::npos)
        << r.output;
}

TEST(ProgramOptions, BadScriptInputStopsTheRunWithItsLine) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    // The second text holds a NUL, so it is built with an explicit length of 15: 6 characters of
    // "tap 10", the NUL, 7 of "junk 20" and the newline. Without the length the string would end
    // at the NUL and the case would test a plain "tap 10".
    struct Case {
        std::string text, error;
    } cases[] = {
        {"wait 1\nclock +1e300\n",
         "play.txt:2: clock needs +SECONDS between 0 and 31622400 (moves the wall clock "
         "forward), got 'clock +1e300'"},
        {std::string("tap 10\0junk 20\n", 15),
         "play.txt:1: a line may not hold a NUL byte, got 'tap 10\\x00junk 20'"},
    };
    for (const Case& c : cases) {
        testing_support::writeFile(dir.file("play.txt"), c.text);
        ProgramRun r = runProgram("--headless --no-render --data-dir " + dir.path() +
                                      " --script " + dir.file("play.txt"),
                                  home.env());
        EXPECT_EQ(r.exitCode, 2) << r.output;
        // Each error text begins with the script's name, so dir.file() turns "play.txt:2: clock
        // ..." into the full path followed by the message. The comparison is exact, which also
        // means that a script error, unlike an option error, carries no pointer to the help.
        EXPECT_EQ(r.output, "marrowdale: " + dir.file(c.error) + "\n");
    }
}

// Three ways to meet a folder, with three different endings: --config exits with 2 and points to
// the help, --script exits with 2 without that pointer, and the default configuration path exits
// with 1.
TEST(ProgramOptions, AFolderWhereAFileBelongsIsRefusedByItsPath) {
    testing_support::TempDir dir;
    ProgramHome home(dir.path());
    std::filesystem::create_directories(dir.file("folder"));
    ProgramRun config = runProgram("--headless --no-render --frames 1 --data-dir " + dir.path() +
                                       " --config " + dir.file("folder"),
                                   home.env());
    EXPECT_EQ(config.exitCode, 2);
    EXPECT_EQ(config.output, "marrowdale: --config " + dir.file("folder") +
                                 ": is a folder, not a configuration file\n" + kTryHelp);

    ProgramRun script = runProgram("--headless --no-render --data-dir " + dir.path() +
                                       " --script " + dir.file("folder"),
                                   home.env());
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_EQ(script.output, "marrowdale: " + dir.file("folder") + ": is a folder, not a script\n");

    // A folder at the default configuration path: the player's settings
    // cannot be read, so the game does not start without them.
    std::filesystem::create_directories(home.configDir() + "marrowdale.conf");
    ProgramRun fallback =
        runProgram("--headless --no-render --frames 1 --data-dir " + dir.path(), home.env());
    // The code is 1 rather than 2: the command line itself was fine, and the message tells the
    // player how to get past the folder.
    EXPECT_EQ(fallback.exitCode, 1);
    EXPECT_EQ(fallback.output, "marrowdale: " + home.configDir() +
                                   "marrowdale.conf: is a folder, not a configuration file; move "
                                   "it away or pass --config FILE\n");
}

}  // namespace
