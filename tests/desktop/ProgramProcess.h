// The real marrowdale binary as a child process that a test can watch and kill at any moment:
// its output (stdout and stderr together) is collected as it comes. runProgram is the simpler
// choice for a run that is only waited for.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <string>
#include <vector>

namespace desktop_testing {

class ProgramProcess {
  public:
    // Starts programPath() with args; `env` as for runProgram ("NAME=value" sets, "-NAME"
    // removes; a ProgramHome's env() keeps the user's folders out of it). False if it cannot.
    bool start(const std::vector<std::string>& args, const std::vector<std::string>& env);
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
