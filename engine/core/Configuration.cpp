/*
 * Holds typed settings by key, each with a default and a current value. A key must be declared
 * before it can be set or read. loadFile reads the whole file and passes it to loadText, which
 * cuts it into lines and gives each pair to set; set stores a value only when check accepts it for
 * the key's type. A refused line leaves the earlier value in place and loading goes on. Values
 * stay strings, and the getters convert them at each read.
 */
#include "engine/core/Configuration.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Drops \r as well, because getline removes only the \n of a CRLF line.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A value ends where a '#' after a space or tab starts a comment; a '#' inside a word (an
// address's #fragment) is part of the value.
std::string withoutComment(const std::string& value) {
    // Starts at 1 because the test looks one character back; a value that opens with '#', such as
    // "#fff", is kept whole.
    for (size_t i = 1; i < value.size(); ++i)
        if (value[i] == '#' && (value[i - 1] == ' ' || value[i - 1] == '\t'))
            return value.substr(0, i);
    return value;
}

// The bytes must be unsigned: as signed chars, UTF-8 bytes from 0x80 up would be negative and
// count as control bytes.
bool hasControlByte(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

// Never destroyed, so settings can still be read during static teardown.
Configuration& Configuration::shared() {
    static Configuration* config = new Configuration;
    return *config;
}

void Configuration::declare(const std::string& key, Type type, const std::string& defaultValue,
                            const std::string& description) {
    auto it = _entries.find(key);
    // Declaring a key again with the same type keeps its loaded value, default and description;
    // another type replaces the entry and resets the value.
    if (it != _entries.end() && it->second.type == type) return;
    std::string why;
    assert(check(type, defaultValue, why) && "a configuration default must be valid");
    _entries[key] = {type, defaultValue, defaultValue, description};
}

// Fills `why` only when it refuses the value.
bool Configuration::check(Type type, const std::string& value, std::string& why) {
    if (hasControlByte(value)) {
        why = "a value may not contain control characters";
        return false;
    }
    switch (type) {
        case Type::String: return true;
        case Type::Bool:
            if (value == "true" || value == "false" || value == "1" || value == "0" ||
                value == "yes" || value == "no")
                return true;
            why = "expected true or false";
            return false;
        case Type::Int: {
            char* end = nullptr;
            errno = 0;
            long v = std::strtol(value.c_str(), &end, 10);
            // An empty string needs its own test, since strtol leaves `end` on its terminator.
            // "12px" stops at 'p'. 3000000000 fits a 64-bit long without setting errno, so the int
            // limits refuse it.
            if (value.empty() || *end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) {
                why = "expected a whole number";
                return false;
            }
            return true;
        }
        case Type::Url:
            if (value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0) {
                // Control bytes (a NUL above all, which would cut or bend the
                // address wherever it goes next) were refused above.
                if (value.find_first_of(" \"'<>\\`") != std::string::npos) {
                    why = "an address may not contain spaces, control bytes, quotes or backslashes";
                    return false;
                }
                for (unsigned char c : value) {
                    if (c >= 0x80) {
                        why = "an address is plain ASCII (write other letters %-encoded)";
                        return false;
                    }
                }
                return true;
            }
            why = "expected an http:// or https:// address";
            return false;
    }
    return false;
}

const Configuration::Entry* Configuration::find(const std::string& key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

// On failure the current value is untouched; `why` may be null.
bool Configuration::set(const std::string& key, const std::string& value, std::string* why) {
    auto it = _entries.find(key);
    std::string reason;
    if (it == _entries.end()) {
        if (why) *why = "unknown key";
        return false;
    }
    if (!check(it->second.type, value, reason)) {
        if (why) *why = reason;
        return false;
    }
    it->second.value = value;
    return true;
}

// Lines apply in order, so the last valid one for a key wins. Problems are both logged and
// returned.
std::vector<std::string> Configuration::loadText(const std::string& text,
                                                 const std::string& sourceName) {
    std::vector<std::string> problems;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Splits at the first '=', so a value may contain more of them, as in an address's query.
        size_t eq = t.find('=');
        std::string where = sourceName + ":" + std::to_string(number) + ": ";
        if (eq == std::string::npos) {
            problems.push_back(where + "expected 'key = value', got '" + Log::excerpt(t) + "'");
            continue;
        }
        // "size = 12 # px" gives "12 # px", then "12 ", and the outer trim makes it "12"; with the
        // space left on, check would refuse it as an Int.
        std::string key = trim(t.substr(0, eq)),
                    value = trim(withoutComment(trim(t.substr(eq + 1))));
        std::string why;
        if (!set(key, value, &why)) problems.push_back(where + Log::excerpt(key) + ": " + why);
    }
    for (const auto& p : problems) warn("config: %s", p.c_str());
    return problems;
}

// Bad lines also give a non-empty result, so `unreadable` is what tells a file that could not be
// read from one with mistakes in it.
std::vector<std::string> Configuration::loadFile(const std::string& path, bool* unreadable) {
    if (unreadable) *unreadable = false;
    auto refuse = [&](const std::string& why) {
        // The caller says it to the player: it decides whether the program can go on.
        std::string p = path + ": " + why;
        log("config: %s", p.c_str());
        if (unreadable) *unreadable = true;
        return std::vector<std::string>{p};
    };
    // With an error code is_directory does not throw; a missing path gives false and is refused
    // when the open fails.
    std::error_code ec;
    // A folder opens as a stream on Linux and reads as an empty file.
    if (std::filesystem::is_directory(path, ec)) return refuse("is a folder, not a configuration file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(std::string("cannot read the configuration file (") +
                           std::strerror(errno) + ")");
    std::ostringstream text;
    text << in.rdbuf();
    // Tests `in`, not `text`: an empty file sets failbit on `text` alone and loads as no lines.
    if (in.bad()) return refuse(std::string("cannot read the configuration file (") +
                                std::strerror(errno) + ")");
    return loadText(text.str(), path);
}

std::string Configuration::getString(const std::string& key) const {
    const Entry* e = find(key);
    assert(e && "configuration key read before it was declared");
    // With asserts compiled out, an undeclared key reads as empty, which getBool turns into false
    // and getInt into 0.
    return e ? e->value : std::string();
}

bool Configuration::getBool(const std::string& key) const {
    std::string v = getString(key);
    return v == "true" || v == "1" || v == "yes";
}

int Configuration::getInt(const std::string& key) const {
    // The cast loses nothing for a value that check accepted as an Int.
    return static_cast<int>(std::strtol(getString(key).c_str(), nullptr, 10));
}

bool Configuration::isDeclared(const std::string& key) const { return find(key) != nullptr; }

std::string Configuration::describe() const {
    std::ostringstream out;
    for (const auto& [key, e] : _entries)
        out << key << " = " << e.value << "\n    " << e.description << "\n";
    return out.str();
}

void Configuration::resetToDefaults() {
    for (auto& [key, e] : _entries) e.value = e.defaultValue;
}

// Drops the declarations too, unlike resetToDefaults: keys must be declared again before use.
void Configuration::clear() { _entries.clear(); }

}  // namespace engine
