// Runs one of the built asset tools (<build>/tools/marrowdale-*) as a child
// process, the way the build does, and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

namespace asset_tests {

struct ToolResult {
    int exitCode = -1;     // the exit status when the tool exited normally
    bool crashed = false;  // ended by a signal (an abort or a segfault)
    std::string output;    // stdout and stderr together
};

class ToolRun {
  public:
    // <build>/tools/<name>, found next to the build's Resources folder.
    static std::string toolPath(const std::string& name);
    // Runs the tool with the arguments (no shell involved); output goes to a file
    // in scratchDir first, so a chatty tool cannot fill a pipe and stall.
    static ToolResult run(const std::string& name, const std::vector<std::string>& args,
                          const std::string& scratchDir);
    // The same for any program given by its full path.
    static ToolResult runProgram(const std::string& path, const std::vector<std::string>& args,
                                 const std::string& scratchDir);
};

}  // namespace asset_tests
