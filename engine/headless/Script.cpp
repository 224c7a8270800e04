/*
 * Turns script text into a list of checked commands, then plays that list in order against a
 * runner. load() reads a file and hands its text to parse(), which gives up at the first bad line.
 * run() checks no values itself: it relies on the ranges parse() enforced, such as frame counts
 * that fit an int. Touch and key commands only queue input, so a script needs a wait or frames
 * after them before the game reacts.
 */
#include "engine/headless/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/KeyNames.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/WallClock.h"
#include "engine/headless/HeadlessRunner.h"

namespace engine {

namespace {

// Accepts a word only if strtod uses all of it: "10x" stops at the x and fails. "inf" and "nan" do
// parse, so isfinite turns them away. out may be overwritten even when the result is false.
bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a leftover value would reject a
    // good number.
    errno = 0;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// The words of a line; a word that starts with '#' begins a comment that runs to the end.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) {
        // Extraction never yields an empty word, so w[0] exists. Only a leading '#' counts: "a#b"
        // stays one word.
        if (w[0] == '#') break;
        out.push_back(w);
    }
    return out;
}


// Limits keep a typo from running for hours, or the wall clock off its range.
constexpr double kMaxWaitSeconds = 24 * 3600;
// One day at 60 frames a second, 5184000, which fits the int it is later cast to.
constexpr double kMaxFrames = 24 * 3600 * 60;
// A year and a day covers every timer the game has, and keeps the whole
// seconds that the wall clock is moved by far inside a long long.
constexpr double kMaxClockSeconds = 366 * 24 * 3600;
// Far past any screen either way; a larger number would become an infinite
// float point.
constexpr double kMaxPoint = 1e6;

}  // namespace

bool Script::parse(const std::string& text, const std::string& sourceName, Script& out,
                   std::string& error) {
    // Drops whatever out held before. After a failure it keeps the commands that came ahead of the
    // bad line.
    out = Script();
    out._source = sourceName;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Returns false so that callers can report and leave in one statement. It reads line and
    // number by reference, so the message quotes the line being parsed at that moment.
    auto fail = [&](const std::string& why) {
        error = sourceName + ":" + std::to_string(number) + ": " + why + ", got '" +
                Log::excerpt(line) + "'";
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // getline splits at '\n' only, so a CRLF file leaves '\r' here. words() would skip it as
        // white space, but error messages quote the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A NUL would end a number early as C sees it ("10\0junk" read as 10).
        if (line.find('\0') != std::string::npos) return fail("a line may not hold a NUL byte");
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        ScriptCommand c{};
        c.line = number;
        const std::string& verb = w[0];
        auto needArgs = [&](size_t n, const char* what) {
            // n leaves out the verb: "tap 10" is two words where n = 2 needs three.
            if (w.size() != n + 1) return fail(verb + " needs " + what);
            return true;
        };
        if (verb == "wait") {
            if (!needArgs(1, "SECONDS")) return false;
            if (!parseNumber(w[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds)
                return fail("wait needs seconds between 0 and 86400");
            c.kind = ScriptCommand::Kind::Wait;
        } else if (verb == "frames") {
            double n;
            if (!needArgs(1, "N")) return false;
            // Comparing with floor rejects 2.5 but lets "1e3" through as 1000. The upper limit
            // must hold before the cast to int below.
            if (!parseNumber(w[1], n) || n < 0 || n != std::floor(n) || n > kMaxFrames)
                return fail("frames needs a whole number of frames");
            c.kind = ScriptCommand::Kind::Frames;
            c.frames = static_cast<int>(n);
        } else if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
            double x, y;
            if (!needArgs(2, "X and Y")) return false;
            if (!parseNumber(w[1], x) || !parseNumber(w[2], y))
                return fail(verb + " needs X and Y as numbers");
            if (std::fabs(x) > kMaxPoint || std::fabs(y) > kMaxPoint)
                return fail(verb + " needs X and Y between -1000000 and 1000000");
            c.point = {static_cast<float>(x), static_cast<float>(y)};
            c.kind = verb == "tap"     ? ScriptCommand::Kind::Tap
                     : verb == "press" ? ScriptCommand::Kind::Press
                     : verb == "move"  ? ScriptCommand::Kind::Move
                                       : ScriptCommand::Kind::Release;
        } else if (verb == "key") {
            if (!needArgs(1, "NAME")) return false;
            c.kind = ScriptCommand::Kind::Key;
            // The normalised name is what gets stored, so run() sends the same form that isKnown()
            // accepted.
            c.text = keys::normalised(w[1]);
            if (!keys::isKnown(c.text)) return fail("key needs one of: " + keys::listed());
        } else if (verb == "screenshot") {
            if (!needArgs(1, "PATH")) return false;
            c.kind = ScriptCommand::Kind::Screenshot;
            c.text = w[1];
        } else if (verb == "clock") {
            if (!needArgs(1, "+SECONDS")) return false;
            // "+" alone leaves an empty word, which parseNumber refuses; "+-5" parses as -5 and
            // fails the sign test.
            if (w[1][0] != '+' || !parseNumber(w[1].substr(1), c.seconds) || c.seconds < 0 ||
                c.seconds > kMaxClockSeconds)
                return fail("clock needs +SECONDS between 0 and 31622400 (moves the wall clock "
                            "forward)");
            c.kind = ScriptCommand::Kind::Clock;
        } else if (verb == "quit") {
            if (!needArgs(0, "nothing")) return false;
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        out._commands.push_back(c);
    }
    return true;
}

bool Script::load(const std::string& path, Script& out, std::string& error) {
    std::error_code ec;
    // With ec this overload does not throw. A path that does not exist gives false and goes on to
    // the open below, which reports the reason.
    if (std::filesystem::is_directory(path, ec)) {
        // A folder opens as a stream on Linux and reads as nothing.
        error = path + ": is a folder, not a script";
        return false;
    }
    // Binary mode passes the bytes through unchanged, leaving line endings for parse() to deal
    // with.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script (" + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing and marks text as failed, not in, so it becomes a valid script
    // with no commands.
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the script (" + std::strerror(errno) + ")";
        return false;
    }
    return parse(text.str(), path, out, error);
}

bool Script::run(HeadlessRunner& runner) const {
    for (const ScriptCommand& c : _commands) {
        switch (c.kind) {
            case ScriptCommand::Kind::Wait: runner.runSeconds(c.seconds); break;
            case ScriptCommand::Kind::Frames: runner.runFrames(c.frames); break;
            case ScriptCommand::Kind::Tap: runner.tap(c.point); break;
            case ScriptCommand::Kind::Press: runner.press(c.point); break;
            case ScriptCommand::Kind::Move: runner.move(c.point); break;
            case ScriptCommand::Kind::Release: runner.release(c.point); break;
            case ScriptCommand::Kind::Key: runner.key(c.text); break;
            case ScriptCommand::Kind::Screenshot:
                // The picture is the last drawn frame, so input queued just before it does not
                // show yet. A failure ends the run, and the commands after it are not played.
                if (!runner.screenshot(c.text)) {
                    log("script: %s:%d: screenshot '%s' failed", _source.c_str(), c.line,
                        c.text.c_str());
                    return false;
                }
                break;
            case ScriptCommand::Kind::Clock:
                // The cast drops any fraction: +1.9 moves the clock by 1 second. No frame runs
                // here, so the runner's virtual seconds stay as they were.
                WallClock::advance(static_cast<long long>(c.seconds));
                break;
            case ScriptCommand::Kind::Quit: return true;
        }
        // ctrl+q ends the run as quit does.
        if (Stage::shared().isQuitRequested()) return true;
    }
    return true;
}

}  // namespace engine
