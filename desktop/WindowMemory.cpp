/*
 * Stores the window's geometry and full-screen flag as a small text of key = value lines. Loading
 * gathers every line in a map before judging any, so line order does not matter; width, height and
 * the flag must all be valid, while the position may be absent. Saving builds the text in memory
 * and writes it to a neighbouring file that then takes the real name. Both directions spell the
 * keys out themselves, so a key renamed in one must be renamed in the other.
 */
#include "desktop/WindowMemory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "desktop/CommandLine.h"
#include "engine/core/Log.h"

namespace desktop {

namespace {

// On failure out keeps its old value. The number must run to the end of the text: "800px" stops at
// 'p' and is refused.
bool toInt(const std::string& s, long low, long high, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

WindowMemory::State WindowMemory::load(const std::string& path) {
    State state;
    std::ifstream in(path);
    if (!in) return state;
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        auto trim = [](std::string s) {
            size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
            // Only blanks give npos, which substr would throw on. For " 800\r" b is 1 and e is 3,
            // giving "800".
            return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
        };
        values[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    engine::SdlWindowView::Geometry g;
    const long kFar = 1 << 20;  // desktops span a few screens, not a million pixels
    // A missing key reads as empty text, which toInt refuses.
    bool ok = toInt(values["width"], kMinFrameSide, kMaxFrameSide, g.width) &&
              toInt(values["height"], kMinFrameSide, kMaxFrameSide, g.height);
    const std::string& fullscreen = values["fullscreen"];
    ok = ok && (fullscreen == "true" || fullscreen == "false");
    if (!ok) {
        engine::log("desktop: %s does not hold a usable window size; the window opens as new",
                    path.c_str());
        return state;
    }
    // The position counts only as a pair; g.x may be filled although y failed, so check placed
    // first.
    g.placed = toInt(values["x"], -kFar, kFar, g.x) && toInt(values["y"], -kFar, kFar, g.y);
    state.geometry = g;
    state.fullscreen = fullscreen == "true";
    state.known = true;
    return state;
}

bool WindowMemory::save(const std::string& path, const State& state) {
    std::error_code ec;
    std::filesystem::path target(path);
    // The error code is not looked at, since a missing folder makes the fopen below fail.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::ostringstream text;
    const engine::SdlWindowView::Geometry& g = state.geometry;
    text << "# The game window as it was last closed; the next start opens it so.\n";
    if (g.placed) text << "x = " << g.x << "\ny = " << g.y << "\n";
    text << "width = " << g.width << "\nheight = " << g.height << "\n"
         << "fullscreen = " << (state.fullscreen ? "true" : "false") << "\n";
    std::string temporary = path + ".part";
    FILE* out = std::fopen(temporary.c_str(), "w");
    bool ok = out != nullptr;
    if (ok) {
        std::string bytes = text.str();
        ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        // The call stands before "&& ok" so that it runs even after an earlier failure; fclose
        // below must release the file either way.
        ok = std::fflush(out) == 0 && ok;
        // The bytes must reach the disk before the rename, or a crash could leave the real name on
        // an incomplete file.
        ok = fsync(fileno(out)) == 0 && ok;
        ok = std::fclose(out) == 0 && ok;
    }
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        engine::warn("desktop: cannot remember the window in %s: %s", path.c_str(),
                     std::strerror(errno));
        std::remove(temporary.c_str());
    }
    return ok;
}

}  // namespace desktop
