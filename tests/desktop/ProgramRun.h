// Runs the real marrowdale binary with arguments and collects what it
// printed (stdout and stderr together) and how it exited. Every run can be
// given its own environment changes, and a ProgramHome keeps a test's
// configuration and log folders apart from the user's and other tests'.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Image.h"

namespace desktop_testing {

struct ProgramRun {
    int exitCode = -1;  // -1 when it could not be started or did not exit normally
    std::string output;
};

// The program under test: the one built here, or MARROWDALE_TEST_BINARY
// (to run these tests against another build).
std::string programPath();

// `env`: "NAME=value" sets a variable for the run, "-NAME" removes it.
// applyEnv makes those changes to this process (a child's, between fork and exec).
void applyEnv(const std::vector<std::string>& env);
ProgramRun runProgram(const std::string& args, const std::vector<std::string>& env = {});
// A shell command line as it stands (its stderr joined to its stdout).
ProgramRun runShell(const std::string& command);

// Runs the program with a window (SDL's offscreen driver unless `env` says
// otherwise), waits for `ready` in its output, then asks it to close the way
// a desktop does on logout (SIGTERM, which SDL turns into a quit event).
ProgramRun runWindowUntilClosed(const std::vector<std::string>& args, const std::string& ready,
                                const std::vector<std::string>& env = {});

// The XDG folders of one test's player, under `root` (a test's temporary
// folder, ending in '/'): configuration, log and data.
struct ProgramHome {
    explicit ProgramHome(std::string root) : root(std::move(root)) {}
    std::string root;
    std::string configDir() const { return root + "config/marrowdale/"; }
    std::string stateDir() const { return root + "state/marrowdale/"; }
    std::string dataDir() const { return root + "data/marrowdale/"; }
    std::string logFile() const { return stateDir() + "marrowdale.log"; }
    // The environment entries that point the program at these folders.
    std::vector<std::string> env() const;
};

// A PNG the program wrote (a test failure when it cannot be read).
engine::Image readPng(const std::string& path);
// Some pixel differs from the first one: the picture is not a blank fill.
bool hasDetail(const engine::Image& image);

}  // namespace desktop_testing
