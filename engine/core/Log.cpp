#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<bool> g_stderrEnabled{true};
std::atomic<bool> g_terminalVerbose{true};
int g_nextSinkId = 1;
}  // namespace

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
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    if (needed < 0) return;
    std::string line;
    if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(needed));
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    Log::write(line, level);
}

std::mutex& Log::mutex() {
    static std::mutex m;
    return m;
}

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

void Log::write(const std::string& line, LogLevel level) {
    std::lock_guard<std::mutex> lock(mutex());
    if (g_stderrEnabled && (level == LogLevel::Warning || g_terminalVerbose)) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    for (auto& sink : sinks()) sink.fn(line);
}

LogCapture::LogCapture() {
    _sinkId = Log::addSink([this](const std::string& line) {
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

int LogCapture::count(const std::string& exactLine) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(std::count(_lines.begin(), _lines.end(), exactLine));
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

}  // namespace engine
