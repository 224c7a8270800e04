/*
 * Loads a text font description with its page image, then measures and draws single lines of text
 * with it. load splits each line into a tag and its fields, fills the glyph and kerning tables,
 * and checks each glyph's rectangle against the page last. measure and draw walk the same decoded
 * characters, adding kerning before a glyph and its advance after it, so the measured width is the
 * distance draw moves its pen. A successful load must come first, since draw reads the page
 * without checking the rectangles again.
 */
#include "tools/BitmapFont.h"

#include "tools/FileUtil.h"

#include <filesystem>
#include <sstream>
#include <vector>

namespace tools {

namespace {

// key=value pairs of one line; quoted values keep their spaces.
std::map<std::string, std::string> fieldsOf(const std::string& line, std::string& tag) {
    std::map<std::string, std::string> fields;
    // A line without a space is all tag: i is npos, substr takes the whole line and the loop is
    // skipped. "char id=65 x=3" gives the tag "char" and the fields id and x.
    size_t i = line.find(' ');
    tag = line.substr(0, i);
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        const std::string key = line.substr(i, eq - i);
        size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            // An unclosed quote takes the rest of the line. The step past the closing quote may
            // then put `end` beyond the line, which the loop condition catches.
            if (end == std::string::npos) end = line.size();
            value = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            end = line.find(' ', eq + 1);
            if (end == std::string::npos) end = line.size();
            value = line.substr(eq + 1, end - eq - 1);
        }
        fields[key] = value;
        i = end;
    }
    return fields;
}

bool toInt(const std::map<std::string, std::string>& fields, const char* key, int& out) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    try {
        size_t used = 0;
        out = std::stoi(it->second, &used);
        // stoi stops quietly at the first character that is not a digit, so "12px" is refused by
        // comparing lengths. `out` has already been changed by then; callers must go by the return
        // value. Text without a number, or out of range, throws and ends as false.
        return used == it->second.size();
    } catch (...) {
        return false;
    }
}

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start
        // a character. A sequence cut off by the end of the text is skipped byte by byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            ++i;  // stray byte: skip it
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 233.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

// Starts from an empty font, so nothing of an earlier load remains. A failure partway leaves what
// was read up to then, so the font is usable only after true.
bool BitmapFont::load(const std::string& fntPath, std::string& error) {
    *this = BitmapFont();
    std::string bytes;
    if (!readWholeFile(fntPath, bytes, error)) return false;
    std::istringstream in(bytes);
    std::string line;
    std::string pageFile;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string tag;
        const auto fields = fieldsOf(line, tag);
        const std::string where = fntPath + ":" + std::to_string(lineNumber);
        if (tag == "common") {
            if (!toInt(fields, "lineHeight", _lineHeight)) {
                error = where + ": common line without lineHeight";
                return false;
            }
        } else if (tag == "page") {
            auto it = fields.find("file");
            if (it != fields.end()) pageFile = it->second;
        } else if (tag == "char") {
            int id = 0;
            Char c;
            // Every field is required, and one bad char line fails the load. An incomplete kerning
            // line, by contrast, is passed over, as the text can be drawn without it.
            if (!toInt(fields, "id", id) || !toInt(fields, "x", c.x) || !toInt(fields, "y", c.y) ||
                !toInt(fields, "width", c.width) || !toInt(fields, "height", c.height) ||
                !toInt(fields, "xoffset", c.xoffset) || !toInt(fields, "yoffset", c.yoffset) ||
                !toInt(fields, "xadvance", c.xadvance) || id < 0) {
                error = where + ": malformed char line";
                return false;
            }
            _chars[static_cast<uint32_t>(id)] = c;
        } else if (tag == "kerning") {
            int a = 0, b = 0, amount = 0;
            if (toInt(fields, "first", a) && toInt(fields, "second", b) &&
                toInt(fields, "amount", amount)) {
                _kernings[{static_cast<uint32_t>(a), static_cast<uint32_t>(b)}] = amount;
            }
        }
    }
    if (pageFile.empty() || _chars.empty()) {
        error = fntPath + ": no page or no chars";
        return false;
    }
    // The page name is taken relative to the .fnt file's folder, not the working directory.
    const std::string pagePath = (std::filesystem::path(fntPath).parent_path() / pageFile).string();
    if (!_page.load(pagePath, error)) return false;
    for (const auto& [id, c] : _chars) {
        // This has to wait until the page is loaded and its size known. A glyph may end exactly at
        // the page's border.
        if (c.x < 0 || c.y < 0 || c.width < 0 || c.height < 0 || c.x + c.width > _page.width() ||
            c.y + c.height > _page.height()) {
            error = fntPath + ": char " + std::to_string(id) + " lies outside its page";
            return false;
        }
    }
    return true;
}

int BitmapFont::kerning(uint32_t first, uint32_t second) const {
    auto it = _kernings.find({first, second});
    return it == _kernings.end() ? 0 : it->second;
}

int BitmapFont::measure(const std::string& text) const {
    int width = 0;
    uint32_t previous = 0;
    for (uint32_t cp : decodeUtf8(text)) {
        auto it = _chars.find(cp);
        // An unknown character leaves `previous` alone, so its neighbours are kerned as if they
        // stood side by side.
        if (it == _chars.end()) continue;
        // Glyphs advancing 10 and 8 with a kerning of -1 between them measure 17.
        width += kerning(previous, cp) + it->second.xadvance;
        previous = cp;
    }
    return width;
}

void BitmapFont::draw(PngImage& canvas, int x, int y, const std::string& text,
                      Colour colour) const {
    uint32_t previous = 0;
    for (uint32_t cp : decodeUtf8(text)) {
        auto it = _chars.find(cp);
        if (it == _chars.end()) continue;
        const Char& c = it->second;
        x += kerning(previous, cp);
        for (int gy = 0; gy < c.height; ++gy) {
            const int dy = y + c.yoffset + gy;
            // Clipping goes pixel by pixel, so a glyph partly off the canvas still shows its
            // visible part.
            if (dy < 0 || dy >= canvas.height()) continue;
            for (int gx = 0; gx < c.width; ++gx) {
                const int dx = x + c.xoffset + gx;
                if (dx < 0 || dx >= canvas.width()) continue;
                const int a = _page.pixel(c.x + gx, c.y + gy)[3];
                uint8_t* d = canvas.pixel(dx, dy);
                // Mixes by coverage: colour 200 at coverage 128 over 100 gives (25600 + 12700) /
                // 255 = 150.
                d[0] = static_cast<uint8_t>((colour.r * a + d[0] * (255 - a)) / 255);
                d[1] = static_cast<uint8_t>((colour.g * a + d[1] * (255 - a)) / 255);
                d[2] = static_cast<uint8_t>((colour.b * a + d[2] * (255 - a)) / 255);
                // Set for the glyph's whole rectangle, so pixels with no coverage keep their
                // colour but become opaque too.
                d[3] = 255;
            }
        }
        x += c.xadvance;
        previous = cp;
    }
}

}  // namespace tools
