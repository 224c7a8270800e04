/*
 * Builds command lines and child processes for the tests and turns what they print and how they
 * end into a ProgramRun. runProgram wraps its arguments in env and timeout and hands the line to
 * runShell, which reads it through popen. runWindowUntilClosed forks by itself instead, because it
 * needs the child's pid to send a signal in the middle of the run. The two picture helpers at the
 * end judge the PNG files that such runs leave behind.
 */
#include "ProgramRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/TempDir.h"

namespace desktop_testing {

namespace {

// Single quotes for the shell that popen starts; a quote inside is closed,
// escaped and reopened.
std::string quoted(const std::string& s) {
    // For example, it's becomes 'it'\''s', which the shell joins back into one word.
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// An empty MARROWDALE_TEST_BINARY counts as not set.
std::string programPath() {
    const char* other = std::getenv("MARROWDALE_TEST_BINARY");
    return other && *other ? other : MARROWDALE_BINARY;
}

void applyEnv(const std::vector<std::string>& env) {
    for (const std::string& e : env) {
        size_t eq = e.find('=');
        // The leading '-' is tested first, so such an entry is a removal even if it contains '='.
        // An entry with neither is ignored.
        if (!e.empty() && e[0] == '-')
            unsetenv(e.substr(1).c_str());
        else if (eq != std::string::npos)
            setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
}

std::vector<std::string> ProgramHome::env() const {
    return {"XDG_CONFIG_HOME=" + root + "config", "XDG_STATE_HOME=" + root + "state",
            "XDG_DATA_HOME=" + root + "data"};
}

ProgramRun runProgram(const std::string& args, const std::vector<std::string>& env) {
    // env takes its removals before its settings. Full paths: a run may be given a PATH
    // without them.
    std::string command = "/usr/bin/env";
    for (const std::string& e : env)
        if (!e.empty() && e[0] == '-') command += " -u " + quoted(e.substr(1));
    for (const std::string& e : env)
        if (!e.empty() && e[0] != '-') command += " " + quoted(e);
    // The time limit only guards against a run that never ends (exit 124 then).
    command += " /usr/bin/timeout -k 5 120 " + programPath() + " " + args;
    return runShell(command);
}

ProgramRun runShell(const std::string& command) {
    ProgramRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    // An exit code passes through unchanged; an end by signal becomes -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

ProgramRun runWindowUntilClosed(const std::vector<std::string>& args, const std::string& ready,
                                const std::vector<std::string>& env) {
    ProgramRun r;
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
        // Applied after the SDL default, so an entry in env can still replace or remove the
        // driver. The 0 above likewise keeps a driver that the caller's environment already names.
        applyEnv(env);
        std::string program = programPath();
        std::vector<char*> argv{program.data()};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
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
        // The whole output is searched, not just the new bytes, because `ready` may arrive split
        // over two reads. `asked` limits the request to one SIGTERM; reading then goes on until
        // the pipe closes, so the program's closing messages are kept.
        if (!asked && r.output.find(ready) != std::string::npos) {
            kill(pid, SIGTERM);
            asked = true;
        }
    }
    close(out[0]);
    int status = 0;
    // Needed after a kill as well, or the child would stay behind as a zombie.
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

engine::Image readPng(const std::string& path) {
    std::string bytes = testing_support::readFile(path);
    engine::Image image;
    std::string error;
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with
    // whatever image is left.
    if (!image.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error))
        ADD_FAILURE() << path << ": " << error;
    return image;
}

// Samples every fourth pixel in both directions, which for 640x852 means 160 x 213 = 34080
// comparisons at most. Detail that falls wholly between the samples is not seen.
bool hasDetail(const engine::Image& image) {
    if (image.empty()) return false;
    const uint8_t* first = image.pixel(0, 0);
    for (uint32_t y = 0; y < image.height(); y += 4)
        for (uint32_t x = 0; x < image.width(); x += 4)
            if (std::memcmp(image.pixel(x, y), first, 4) != 0) return true;
    return false;
}

}  // namespace desktop_testing
