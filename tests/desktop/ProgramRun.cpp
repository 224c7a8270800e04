#include "ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace desktop_testing {

ProgramRun runProgram(const std::string& args) {
    std::string command = std::string(MARROWDALE_BINARY) + " " + args + " 2>&1";
    ProgramRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace desktop_testing
