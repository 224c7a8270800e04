/*
 * Starts a program with posix_spawn, waits for it and returns its status with the output read back
 * from a file. When the program cannot be started, exitCode stays -1 and output holds the reason.
 */
#include "tests/assets/ToolRun.h"

#include "support/TempDir.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace asset_tests {

std::string ToolRun::toolPath(const std::string& name) {
    return (std::filesystem::path(MARROWDALE_RESOURCES_DIR).parent_path() / "tools" / name)
        .string();
}

ToolResult ToolRun::run(const std::string& name, const std::vector<std::string>& args,
                        const std::string& scratchDir) {
    return runProgram(toolPath(name), args, scratchDir);
}

ToolResult ToolRun::runProgram(const std::string& path, const std::vector<std::string>& args,
                               const std::string& scratchDir) {
    ToolResult result;
    if (access(path.c_str(), X_OK) != 0) {
        result.output = "not built or not executable: " + path;
        return result;
    }
    // Named after the program, so a second run of it in the same scratchDir overwrites this file.
    const std::string outFile =
        scratchDir + "/" + std::filesystem::path(path).filename().string() + ".out";
    std::vector<std::string> argvStrings;
    argvStrings.push_back(path);
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // These pointers refer into argvStrings, which must not grow from here until the spawn.
    std::vector<char*> argv;
    for (std::string& a : argvStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Runs after descriptor 1 is opened: both streams then share one file offset and do not
    // overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.output = "cannot start " + path;
        return result;
    }
    int status = 0;
    // A signal can interrupt the wait, so it is retried until the child is reaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.crashed = WIFSIGNALED(status);
    result.output = testing_support::readFile(outFile);
    return result;
}

}  // namespace asset_tests
