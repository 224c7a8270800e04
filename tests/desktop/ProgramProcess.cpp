/*
 * Runs the program as a forked child whose stdout and stderr share one pipe, and gathers that
 * pipe's bytes in _output. Every reading method goes through readSome, which sets _out to -1 once
 * the pipe ends; the callers use that to tell "closed" from "nothing yet". The exit status is
 * collected once, by reap, and _reaped then keeps later calls from signalling or waiting for a pid
 * that is no longer ours.
 */
#include "ProgramProcess.h"

#include "ProgramRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace desktop_testing {

bool ProgramProcess::start(const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
    int out[2];
    if (pipe(out) != 0) return false;
    // Settled before the fork, so the entries of env, applied in the child only, cannot change
    // which binary is run.
    const std::string program = programPath();
    pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        applyEnv(env);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the test process's exit handlers and buffered
        // output, which the child inherited copies of.
        _exit(127);
    }
    // While the parent held this write end open, reading would never see the end of the output.
    close(out[1]);
    _pid = pid;
    _out = out[0];
    return true;
}

ProgramProcess::~ProgramProcess() {
    if (_pid > 0 && !_reaped) killNow();
    if (_out >= 0) close(_out);
}

bool ProgramProcess::readSome(int timeoutMs) {
    timespec t{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    return readSome(&t);
}

bool ProgramProcess::readSome(const timespec* timeout) {
    if (_out < 0) return false;
    pollfd p{_out, POLLIN, 0};
    int ready = ppoll(&p, 1, timeout, nullptr);
    // An interrupted wait counts as progress, so callers simply try again, with the full timeout.
    if (ready < 0 && errno == EINTR) return true;
    if (ready <= 0) return false;
    char buf[8192];
    ssize_t n = read(_out, buf, sizeof buf);
    if (n <= 0) {
        close(_out);
        _out = -1;
        return false;
    }
    _output.append(buf, static_cast<size_t>(n));
    return true;
}

bool ProgramProcess::waitForOutput(const std::string& text, size_t from, int timeoutMs) {
    for (;;) {
        if (_output.size() > from && _output.find(text, from) != std::string::npos) return true;
        if (!readSome(timeoutMs)) return false;
    }
}

void ProgramProcess::readFor(long long microseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(microseconds);
    for (;;) {
        long long left =
            std::chrono::duration_cast<std::chrono::nanoseconds>(until - Clock::now()).count();
        if (left <= 0) return;
        timespec t{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
        // A plain timeout leaves _out open and the loop checks the clock again; only a closed pipe
        // ends it early.
        if (!readSome(&t) && _out < 0) return;
    }
}

void ProgramProcess::reap(int options) {
    if (_pid <= 0 || _reaped) return;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(_pid, &status, options);
    } while (r < 0 && errno == EINTR);
    // With WNOHANG in options, waitpid gives 0 for a child still running, and nothing is recorded.
    if (r != _pid) return;
    _reaped = true;
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    _killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void ProgramProcess::killNow() {
    if (_pid <= 0 || _reaped) return;
    kill(_pid, SIGKILL);
    reap(0);
    // What it wrote before it died is still in the pipe.
    while (readSome(0)) {
    }
}

int ProgramProcess::wait() {
    // A guard against a program that hangs: nothing is measured.
    while (readSome(60000)) {
    }
    // The loop above stopped with the pipe still open, so it was silence and not the end of
    // output.
    if (_out >= 0) {
        _output += "\n[test: no output for 60 s; killed]\n";
        killNow();
        return -1;
    }
    reap(0);
    return _exitCode;
}

}  // namespace desktop_testing
