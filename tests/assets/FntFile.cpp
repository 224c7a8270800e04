/*
 * Parses a text .fnt into three views: the fields of every line by tag, the char lines by id, and
 * kerning amounts by character pair. load fills all three in one pass and checks the fields it
 * converts first; measure then needs only the last two. load adds to what is there, so use a new
 * object for each file, and after a false return the lines before the bad one remain.
 */
#include "tests/assets/FntFile.h"

#include <cctype>
#include <fstream>

namespace asset_tests {

namespace {

// An optional minus and at least one digit: "-12" passes; "", "-", "+3" and "12px" do not.
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

}  // namespace

bool FntFile::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string where = path + ":" + std::to_string(lineNumber);
        size_t i = line.find(' ');
        const std::string tag = line.substr(0, i);
        // An empty line ends up here as well as one that starts with a space.
        if (tag.empty()) {
            error = where + ": line without a tag";
            return false;
        }
        Fields fields;
        while (i != std::string::npos && i < line.size()) {
            while (i < line.size() && line[i] == ' ') ++i;
            if (i >= line.size()) break;
            const size_t eq = line.find('=', i);
            if (eq == std::string::npos) {
                error = where + ": '" + line.substr(i) + "' is not key=value";
                return false;
            }
            const std::string key = line.substr(i, eq - i);
            std::string value;
            // Quotes let a value hold spaces, so its end is the next quote and not the next space.
            if (eq + 1 < line.size() && line[eq + 1] == '"') {
                const size_t close = line.find('"', eq + 2);
                if (close == std::string::npos) {
                    error = where + ": unclosed quote";
                    return false;
                }
                value = line.substr(eq + 2, close - eq - 2);
                i = close + 1;
            } else {
                const size_t end = line.find(' ', eq + 1);
                // Without a further space the value runs to the end of the line, and i becomes
                // npos, which ends the loop.
                value = line.substr(eq + 1, end == std::string::npos ? end : end - eq - 1);
                i = end;
            }
            fields[key] = value;
        }
        if (tag == "char") {
            for (const char* key :
                 {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page"}) {
                // Indexing adds an empty string for an absent key, so a missing field is refused
                // like a malformed one.
                if (!isNumber(fields[key])) {
                    error = where + ": char field " + key + " is not a number";
                    return false;
                }
            }
            // A copy, because the fields are moved into _lines below. A repeated id overwrites
            // here but stays twice in lines("char").
            _chars[std::stoi(fields["id"])] = fields;
        } else if (tag == "kerning") {
            if (!isNumber(fields["first"]) || !isNumber(fields["second"]) ||
                !isNumber(fields["amount"])) {
                error = where + ": malformed kerning";
                return false;
            }
            _kerning[{std::stoi(fields["first"]), std::stoi(fields["second"])}] =
                std::stoi(fields["amount"]);
        }
        _lines[tag].push_back(std::move(fields));
    }
    return true;
}

const std::vector<FntFile::Fields>& FntFile::lines(const std::string& tag) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<Fields> kNone;
    auto it = _lines.find(tag);
    return it == _lines.end() ? kNone : it->second;
}

FntFile::Fields FntFile::first(const std::string& tag) const {
    const auto& all = lines(tag);
    return all.empty() ? Fields{} : all.front();
}

int FntFile::number(const Fields& fields, const std::string& key, int fallback) {
    auto it = fields.find(key);
    return it != fields.end() && isNumber(it->second) ? std::stoi(it->second) : fallback;
}

int FntFile::measure(const std::string& text) const {
    int width = 0;
    int previous = -1;
    for (unsigned char c : text) {
        auto it = _chars.find(c);
        // A character without a glyph adds nothing and leaves previous alone, so kerning applies
        // across it.
        if (it == _chars.end()) continue;
        // Advances of 10 and 9 with a kerning of -1 between them measure 18.
        auto k = _kerning.find({previous, c});
        if (k != _kerning.end()) width += k->second;
        width += number(it->second, "xadvance", 0);
        previous = c;
    }
    return width;
}

}  // namespace asset_tests
