// The real marrowdale binary as a child process that a test can watch and kill: its output
// (stdout and stderr together) is collected as it comes, and its state and configuration
// folders are the test's own, so no run reads or writes the user's files.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <string>
#include <vector>

namespace desktop_testing {

class ProgramProcess {
  public:
    // Starts the program with args. XDG_STATE_HOME and XDG_CONFIG_HOME point into homeDir (the
    // log file lands in homeDir/state/marrowdale/marrowdale.log). False if it cannot start.
    bool start(const std::vector<std::string>& args, const std::string& homeDir);
    ~ProgramProcess();

    // Reads output until `text` appears after byte `from` of the output, the program closes its
    // output, or timeoutMs passes with nothing to read (a guard against a hung program, not a
    // measurement). True when the text was seen.
    bool waitForOutput(const std::string& text, size_t from, int timeoutMs = 30000);
    // Reads output for about `microseconds` of real time, or until the program closes its output.
    void readFor(long long microseconds);
    // Kills the program with SIGKILL and reaps it; keeps what it wrote before it died.
    void killNow();
    // Waits for the program to end (reading its output); returns the exit code, or -1 when it
    // died from a signal.
    int wait();
    // True when it died from SIGKILL (after killNow, false if it had already exited by itself).
    bool wasKilled() const { return _killed; }

    const std::string& output() const { return _output; }
    pid_t pid() const { return _pid; }

  private:
    bool readSome(const timespec* timeout);
    bool readSome(int timeoutMs);
    void reap(int options);

    pid_t _pid = -1;
    int _out = -1;
    bool _reaped = false;
    bool _killed = false;
    int _exitCode = -1;
    std::string _output;
};

}  // namespace desktop_testing
