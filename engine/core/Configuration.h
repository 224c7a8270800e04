// Values the program is configured with rather than built with: web links,
// the ad server's address, game-service identifiers, the simulated ad
// networks' availability. Each key is declared with a type and a built-in
// default; a configuration file may override it. Reading an undeclared key is
// a programmer's mistake.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Configuration {
public:
    enum class Type { String, Bool, Int, Url };

    static Configuration& shared();

    // Declares a key; declaring it again with the same type keeps its value.
    void declare(const std::string& key, Type type, const std::string& defaultValue,
                 const std::string& description);

    // Parses "key = value" lines. A line that starts with '#' is a comment, and
    // so is the rest of a line from a '#' that follows a space or tab
    // ("ads.vungle.available = false   # no videos"). Unknown keys and bad
    // values are reported as "config:" warnings (file:line: key: why) and leave
    // the default in place. Values never hold control characters.
    // Returns the problems found; empty means all good.
    std::vector<std::string> loadText(const std::string& text, const std::string& sourceName);
    // The same for a file; a file that cannot be read (missing, a folder, no
    // permission) is one problem naming the path (logged, not warned: the
    // caller tells the player), and sets *unreadable.
    std::vector<std::string> loadFile(const std::string& path, bool* unreadable = nullptr);

    // Sets a value (checked like a file's); false with a reason on bad input.
    bool set(const std::string& key, const std::string& value, std::string* why = nullptr);

    std::string getString(const std::string& key) const;
    bool getBool(const std::string& key) const;
    int getInt(const std::string& key) const;
    bool isDeclared(const std::string& key) const;

    // Every key with its value and description, sorted (for --help-config).
    std::string describe() const;
    void resetToDefaults();
    void clear();

private:
    struct Entry {
        Type type;
        std::string defaultValue, value, description;
    };
    static bool check(Type type, const std::string& value, std::string& why);
    const Entry* find(const std::string& key) const;
    std::map<std::string, Entry> _entries;
};

}  // namespace engine
