/*
 * Formats printf-style calls into single lines and hands them to stderr and the registered sinks.
 * log() and warn() meet in logv(), which builds the text in a per-thread buffer and passes it to
 * Log::write(); there it is escaped and then sent out under one mutex. That mutex also guards the
 * sink list and the id counter, while the two terminal switches are atomics and need no lock.
 * LogCapture is a sink that stores lines under a mutex of its own.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<bool> g_stderrEnabled{true};
std::atomic<bool> g_terminalVerbose{true};
// Guarded by Log::mutex(). Ids count up and are not handed out again after a removal.
int g_nextSinkId = 1;

// High half first, always two digits: byte 0x1b becomes \x1b.
void appendHex(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 15];
}

// The length of the well-formed UTF-8 sequence at s[i] (shortest form, no surrogates, at most
// U+10FFFF), or 0.
size_t utf8Length(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    // The bounds check comes first, so a sequence cut off by the end of the string counts as
    // malformed and is not read past.
    auto cont = [&](size_t k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
    unsigned char c = byte(i);
    // Leads start at C2 because C0 and C1 could only begin overlong forms. A stray continuation
    // byte (80 to BF) matches none of the ranges and ends at the final return 0.
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && byte(i + 1) < 0xA0) return 0;   // overlong
        if (c == 0xED && byte(i + 1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        if (c == 0xF0 && byte(i + 1) < 0x90) return 0;   // overlong
        if (c == 0xF4 && byte(i + 1) >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

// Where the first character that needs escaping is (line.size() when none does).
size_t firstUnsafe(const std::string& line) {
    size_t i = 0;
    while (i < line.size()) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7f) break;
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = utf8Length(line, i);
        if (n == 0 || (n == 2 && c == 0xC2 && static_cast<unsigned char>(line[i + 1]) < 0xA0))
            break;
        i += n;
    }
    return i;
}

}  // namespace

// The cut counts bytes and may split a character; the bytes left of it are then malformed and come
// out as \xHH. Escaping can make the result longer than maxBytes.
std::string Log::excerpt(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return escapeControls(text);
    return escapeControls(text.substr(0, maxBytes)) + "...";
}

std::string Log::escapeControls(const std::string& line) {
    size_t i = firstUnsafe(line);
    if (i == line.size()) return line;  // the usual case: nothing to change

    std::string out = line.substr(0, i);
    while (i < line.size()) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            appendHex(out, c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            size_t n = utf8Length(line, i);
            // U+0080 to U+009F are the 8-bit control characters (CSI among them).
            bool control = n == 2 && c == 0xC2 && static_cast<unsigned char>(line[i + 1]) < 0xA0;
            if (n == 0 || control) {
                // A malformed byte is escaped alone and the scan resumes at the next one, so E2 82
                // followed by 'A' gives \xe2\x82A. A C1 control is well formed, and both its bytes
                // are written: C2 85 gives \xc2\x85.
                for (size_t k = 0; k < (n ? n : 1); ++k)
                    appendHex(out, static_cast<unsigned char>(line[i + k]));
                i += n ? n : 1;
                continue;
            }
            out.append(line, i, n);
            i += n;
            continue;
        }
        ++i;
    }
    return out;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Warning, format, args);
    va_end(args);
}

void logv(const char* format, va_list args) { logv(LogLevel::Debug, format, args); }

void logv(LogLevel level, const char* format, va_list args) {
    char stackBuffer[1024];
    // The first vsnprintf uses up the list it is given, so it gets a copy and args stays fresh for
    // a second pass.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    if (needed < 0) return;
    // One buffer a thread, kept: a debug line costs no allocation.
    thread_local std::string line;
    // needed leaves out the terminating zero: 1023 characters still fit the stack buffer, 1024 do
    // not.
    if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        // One byte extra for the zero vsnprintf writes; the resize after it drops that byte again.
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(needed));
    }
    // Only one newline goes. Any other stays in the text and is escaped by Log::write().
    if (!line.empty() && line.back() == '\n') line.pop_back();
    Log::write(line, level);
}

std::mutex& Log::mutex() {
    static std::mutex m;
    return m;
}

// Callers hold mutex() for as long as they use the list.
std::vector<Log::Sink>& Log::sinks() {
    static std::vector<Sink> s;
    return s;
}

int Log::addSink(LogSinkFn sink) {
    std::lock_guard<std::mutex> lock(mutex());
    int id = g_nextSinkId++;
    sinks().push_back({id, std::move(sink)});
    return id;
}

// An unknown id changes nothing. Since write() calls sinks under the same mutex, a sink removed
// from another thread is no longer running once this returns.
void Log::removeSink(int id) {
    std::lock_guard<std::mutex> lock(mutex());
    auto& s = sinks();
    s.erase(std::remove_if(s.begin(), s.end(), [id](const Sink& k) { return k.id == id; }),
            s.end());
}

void Log::setStderrEnabled(bool enabled) { g_stderrEnabled = enabled; }
bool Log::stderrEnabled() { return g_stderrEnabled; }

void Log::setTerminalVerbose(bool verbose) { g_terminalVerbose = verbose; }
bool Log::terminalVerbose() { return g_terminalVerbose; }

void Log::write(const std::string& rawLine, LogLevel level) {
    // Lines carry text from outside (a server's headers, a file's contents): escaped here, once,
    // for every sink, so none of it can steer the terminal or start a forged line in the file.
    std::string escaped;
    const bool plain = firstUnsafe(rawLine) == rawLine.size();
    if (!plain) escaped = escapeControls(rawLine);
    const std::string& line = plain ? rawLine : escaped;
    // Held across stderr and all sinks, so lines from different threads do not mix. The mutex is
    // not recursive: a sink must not log, add or remove sinks.
    std::lock_guard<std::mutex> lock(mutex());
    if (g_stderrEnabled && (level == LogLevel::Warning || g_terminalVerbose)) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    for (auto& sink : sinks()) sink.fn(line);
}

// The sink keeps a bare this, which is why the class cannot be copied and the destructor must
// unregister it before the members go.
LogCapture::LogCapture() {
    _sinkId = Log::addSink([this](const std::string& line) {
        if (_paused.load()) return;
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::removeSink(_sinkId); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

bool LogCapture::contains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Compares with the line as sinks get it: escaped, and without its trailing newline.
int LogCapture::count(const std::string& exactLine) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(std::count(_lines.begin(), _lines.end(), exactLine));
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

}  // namespace engine
