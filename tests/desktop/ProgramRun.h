// Runs the real marrowdale binary with arguments and collects what it
// printed (stdout and stderr together) and how it exited.
#pragma once

#include <string>

namespace desktop_testing {

struct ProgramRun {
    int exitCode = -1;  // -1 when it could not be started or did not exit normally
    std::string output;
};

ProgramRun runProgram(const std::string& args);

}  // namespace desktop_testing
