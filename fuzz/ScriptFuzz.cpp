// Fuzzes the scripted-play reader: any bytes as a --script file. Every command
// it accepts must be one the runner can carry out as written: lines in order,
// times and counts inside their limits, numbers that fit the types they go
// into, names and paths without blanks or NUL bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/headless/Script.h"
#include "fuzz/FuzzCheck.h"

using fuzz::check;
using Kind = engine::ScriptCommand::Kind;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Script script;
    std::string error;
    if (!engine::Script::parse(text, "fuzz.txt", script, error)) {
        check(error.rfind("fuzz.txt:", 0) == 0, "an error names the file and line");
        check(error.find('\0') == std::string::npos, "an error message holds no NUL byte");
        return 0;
    }
    int lastLine = 0;
    for (const engine::ScriptCommand& c : script.commands()) {
        check(c.line > lastLine, "commands keep the order of their lines");
        lastLine = c.line;
        switch (c.kind) {
            case Kind::Wait:
                check(c.seconds >= 0 && c.seconds <= 24 * 3600, "a wait is 0 to 86400 seconds");
                break;
            case Kind::Frames:
                check(c.frames >= 0, "a frame count is not negative");
                break;
            case Kind::Clock:
                // Script::run moves the wall clock by the whole seconds.
                check(c.seconds >= 0 && c.seconds <= 366 * 24 * 3600,
                      "a clock move is 0 to a year and a day");
                break;
            case Kind::Tap:
            case Kind::Press:
            case Kind::Move:
            case Kind::Release:
                check(std::isfinite(c.point.x) && std::isfinite(c.point.y) &&
                          std::fabs(c.point.x) <= 1e6f && std::fabs(c.point.y) <= 1e6f,
                      "a touch point is finite and within a million points");
                break;
            case Kind::Key:
            case Kind::Screenshot:
                check(!c.text.empty(), "a key name or path is not empty");
                for (char ch : c.text)
                    check(ch != '\0' && ch != ' ' && ch != '\t' && ch != '\n',
                          "a key name or path holds no blanks or NUL bytes");
                break;
            case Kind::Quit:
                break;
        }
    }
    return 0;
}
