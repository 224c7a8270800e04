/*
 * Turns the text of a font description into a font object in two stages. The first walks the
 * lines, splits each into a tag and its key/value pairs, and sets pages and glyphs aside. The
 * second runs after the last line: it checks that page ids have no gaps and that each glyph lies
 * on an existing page, so the lines may come in any order. A bad common or page line gives up the
 * whole font, while a bad char or kerning line costs only itself.
 */
#include "engine/assets/BitmapFont.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// One line of "tag key=value key="quoted value" ...".
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;
};

// Reads the tag, then key=value pairs until the line ends. On failure out keeps what was read so
// far, and parse relies on the tag to tell whether the font can survive the bad line. "char id=65
// x" leaves the tag "char" and id, and fails with "'x' has no value".
bool splitLine(const std::string& line, FntLine& out, std::string& why) {
    // The caller hands in the same object for every line, so the pairs of the previous line must
    // go.
    out = {};
    size_t i = 0, n = line.size();
    // The carriage return counts as space, so Windows line endings do not stick to the last value.
    auto space = [&](size_t k) { return line[k] == ' ' || line[k] == '\t' || line[k] == '\r'; };
    while (i < n && space(i)) ++i;
    while (i < n && !space(i)) out.tag += line[i++];
    while (i < n) {
        while (i < n && space(i)) ++i;
        // Blanks at the end of a line finish here; otherwise they would be reported as an empty
        // key without a value.
        if (i >= n) break;
        std::string key;
        while (i < n && line[i] != '=' && !space(i)) key += line[i++];
        // A blank before the '=' also ends the key, so "x =5" is refused.
        if (i >= n || line[i] != '=') {
            why = "'" + key + "' has no value";
            return false;
        }
        ++i;
        std::string value;
        // Quotes let a value hold blanks. There is no escape character: the next quote ends the
        // value.
        if (i < n && line[i] == '"') {
            ++i;
            while (i < n && line[i] != '"') value += line[i++];
            if (i >= n) {
                why = "unterminated quote after '" + key + "='";
                return false;
            }
            ++i;
        } else {
            while (i < n && !space(i)) value += line[i++];
        }
        out.values[key] = value;
    }
    return true;
}

// Reads an integer field; missing fields take `fallback` when one is allowed.
bool intField(const FntLine& l, const char* key, int& out, std::string& why, bool required,
              int fallback = 0) {
    auto it = l.values.find(key);
    if (it == l.values.end()) {
        if (required) {
            why = std::string("missing '") + key + "'";
            return false;
        }
        out = fallback;
        return true;
    }
    const char* s = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    // "end == s" catches an empty value, which strtol turns into 0. Halving the int range lets two
    // accepted values be added without overflow, as the page check in parse does with x + width:
    // at most 1073741823 twice, which is 2147483646.
    if (end == s || *end != '\0' || errno == ERANGE || v < INT_MIN / 2 || v > INT_MAX / 2) {
        why = "bad value '" + it->second + "' for '" + key + "'";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// A repeated id overwrites the earlier glyph in its slot, so the last one wins and the glyph count
// stays the same. Both lookup tables hold positions in _glyphs rather than pointers, because the
// vector may move its contents as it grows.
void BitmapFont::addGlyph(const BitmapGlyph& g) {
    int index;
    const BitmapGlyph* existing = glyph(g.id);
    if (existing) {
        // glyph() returned a pointer into _glyphs, so the distance from the start is the position.
        index = static_cast<int>(existing - _glyphs.data());
        _glyphs[index] = g;
        return;
    }
    index = static_cast<int>(_glyphs.size());
    _glyphs.push_back(g);
    // Ids below 256 are found by direct indexing, where -1 marks an absent glyph; the others go to
    // the hash map.
    if (g.id < _ascii.size()) _ascii[g.id] = index;
    else _others[g.id] = index;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& name, const std::string& text) {
    const char* file = name.c_str();
    if (text.empty()) {
        log("font: %s: empty file", file);
        return nullptr;
    }
    if (text.compare(0, 3, "BMF") == 0) {
        log("font: %s: binary bitmap font files are not read; export the text format", file);
        return nullptr;
    }
    if (text.compare(0, 1, "<") == 0) {
        log("font: %s: XML bitmap font files are not read; export the text format", file);
        return nullptr;
    }
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<BitmapFont> font(new BitmapFont);
    font->_name = name;
    bool haveCommon = false;
    int pages = -1;
    std::map<int, std::string> pageFiles;
    std::vector<BitmapGlyph> glyphs;

    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    FntLine l;
    std::string why;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Cleared on every line: a reason left by a skipped line must not name the next one's.
        why.clear();
        if (!splitLine(raw, l, why)) {
            log("font: %s: line %d: %s", file, lineNo, why.c_str());
            if (l.tag == "common" || l.tag == "page") return nullptr;
            continue;
        }
        if (l.tag.empty()) continue;
        if (l.tag == "info") {
            font->_face = l.values["face"];
            // The result is ignored on purpose of this field being optional: a bad size leaves the
            // stored one unchanged and parsing goes on.
            intField(l, "size", font->_size, why, false);
        } else if (l.tag == "common") {
            // The order matters: base falls back to the line height just read, so lineHeight=32
            // without a base gives a base of 32.
            if (!intField(l, "lineHeight", font->_lineHeight, why, true) ||
                !intField(l, "base", font->_base, why, false, font->_lineHeight) ||
                !intField(l, "scaleW", font->_scaleW, why, false) ||
                !intField(l, "scaleH", font->_scaleH, why, false) ||
                !intField(l, "pages", pages, why, false, 1)) {
                log("font: %s: line %d: common: %s", file, lineNo, why.c_str());
                return nullptr;
            }
            if (font->_lineHeight <= 0) {
                log("font: %s: line %d: common: lineHeight must be above 0", file, lineNo);
                return nullptr;
            }
            haveCommon = true;
        } else if (l.tag == "page") {
            int id;
            if (!intField(l, "id", id, why, true)) {
                log("font: %s: line %d: page: %s", file, lineNo, why.c_str());
                return nullptr;
            }
            std::string pageFile = l.values["file"];
            if (id < 0 || id > 255 || pageFile.empty()) {
                log("font: %s: line %d: page: needs an id from 0 to 255 and a file", file, lineNo);
                return nullptr;
            }
            pageFiles[id] = pageFile;
            // One flagged page line marks the whole font.
            if (l.values["premultiplied"] == "1") font->_premultiplied = true;
        } else if (l.tag == "char") {
            BitmapGlyph g;
            int id;
            if (!intField(l, "id", id, why, true) || !intField(l, "x", g.x, why, true) ||
                !intField(l, "y", g.y, why, true) || !intField(l, "width", g.width, why, true) ||
                !intField(l, "height", g.height, why, true) ||
                !intField(l, "xoffset", g.xoffset, why, false) ||
                !intField(l, "yoffset", g.yoffset, why, false) ||
                !intField(l, "xadvance", g.xadvance, why, true) ||
                !intField(l, "page", g.page, why, false)) {
                log("font: %s: line %d: char: %s", file, lineNo, why.c_str());
                continue;
            }
            if (id < 0 || g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0) {
                log("font: %s: line %d: char %d: negative id or rectangle", file, lineNo, id);
                continue;
            }
            g.id = static_cast<uint32_t>(id);
            glyphs.push_back(g);
        } else if (l.tag == "kerning") {
            int first, second, amount;
            // The checks stop at the first failure, so first and second are compared with 0 only
            // once all three are set. If a negative id is the cause, why is still empty and the
            // log names that instead.
            if (!intField(l, "first", first, why, true) ||
                !intField(l, "second", second, why, true) ||
                !intField(l, "amount", amount, why, true) || first < 0 || second < 0) {
                log("font: %s: line %d: kerning: %s", file, lineNo,
                    why.empty() ? "negative character id" : why.c_str());
                continue;
            }
            // kerning() answers 0 for an unknown pair, so a zero needs no entry. The key holds the
            // first id in the upper 32 bits and must match the one kerning() builds: 65 and 86
            // give 65 * 2^32 + 86.
            if (amount != 0)
                font->_kerning[(uint64_t(uint32_t(first)) << 32) | uint32_t(second)] = amount;
        }
        // "chars" and "kernings" only announce counts; other tags are ignored.
    }
    if (!haveCommon) {
        log("font: %s: no common line (lineHeight)", file);
        return nullptr;
    }
    if (pageFiles.empty()) {
        log("font: %s: no page line", file);
        return nullptr;
    }
    // The map holds distinct ids, so finding 0 to size - 1 proves there are no gaps; ids 0 and 2
    // fail at page 1. Each file name then sits in _pages at its own id.
    for (int i = 0; i < static_cast<int>(pageFiles.size()); ++i) {
        auto it = pageFiles.find(i);
        if (it == pageFiles.end()) {
            log("font: %s: page ids must run from 0 without gaps (page %d is missing)", file, i);
            return nullptr;
        }
        font->_pages.push_back(it->second);
    }
    (void)pages;
    for (const BitmapGlyph& g : glyphs) {
        if (g.page >= static_cast<int>(font->_pages.size()) || g.page < 0) {
            log("font: %s: char %u: page %d does not exist", file, g.id, g.page);
            continue;
        }
        // Skipped unless both page sizes are known. Touching the edge is allowed: on a 256 wide
        // page x=240 with width 16 fits, width 17 does not.
        if (font->_scaleW > 0 && font->_scaleH > 0 &&
            (g.x + g.width > font->_scaleW || g.y + g.height > font->_scaleH)) {
            log("font: %s: char %u: rectangle %d,%d %dx%d lies outside the %dx%d page", file, g.id,
                g.x, g.y, g.width, g.height, font->_scaleW, font->_scaleH);
            continue;
        }
        font->addGlyph(g);
    }
    return font;
}

}  // namespace engine
