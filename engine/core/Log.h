// The engine's printf-style log. Every line goes to every registered sink (the
// log file, tests), so tests can read exactly what the game logged. The
// terminal (stderr) gets warnings always and the other lines only when it is
// verbose. Subsystems tag their own lines ("prefs: ...", "atlas: ..."). A line
// is always one line: control characters in it are escaped.
#pragma once

#include <atomic>
#include <cstdarg>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel {
    Debug,    // what happened: the log file, and the terminal when verbose
    Warning,  // something the player or the person running the program should see
};

// printf-style; a trailing newline is added when the text has none.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);
// The same at warning level: bad data, a missing asset or device, a refused setting.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(LogLevel level, const char* format, va_list args);

// Receives each finished line (without its trailing newline).
using LogSinkFn = std::function<void(const std::string& line)>;

class Log {
public:
    // Returns an id for removeSink. Sinks may be added from any thread.
    static int addSink(LogSinkFn sink);
    static void removeSink(int id);
    // Muting stderr keeps the sinks; tests use it to keep their output short.
    static void setStderrEnabled(bool enabled);
    static bool stderrEnabled();
    // A verbose terminal (the default) shows every line; a quiet one only warnings.
    static void setTerminalVerbose(bool verbose);
    static bool terminalVerbose();
    // One line, with its control characters escaped (see escapeControls).
    static void write(const std::string& line, LogLevel level = LogLevel::Debug);
    // The line as a terminal and a log file can take it: newline, carriage return and tab as
    // \n, \r and \t, every other control byte (C0, DEL, the C1 range U+0080 to U+009F) and
    // every byte that is not well-formed UTF-8 as \xHH. Everything else, backslashes included,
    // stays as it is.
    static std::string escapeControls(const std::string& line);
    // Outside text as a message quotes it: its first maxBytes bytes, escaped, and "..." when
    // there was more.
    static std::string excerpt(const std::string& text, size_t maxBytes = 200);

private:
    struct Sink {
        int id;
        LogSinkFn fn;
    };
    static std::mutex& mutex();
    static std::vector<Sink>& sinks();
};

// Collects every line logged while it is alive; the usual way tests read logs.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& text) const;       // some line contains text
    int count(const std::string& exactLine) const;      // lines equal to exactLine
    void clear();
    // While paused, lines pass by unkept (a benchmark that counts allocations turns it off).
    void setPaused(bool paused) { _paused.store(paused); }

private:
    int _sinkId;
    std::atomic<bool> _paused{false};
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace engine
