/*
 * Collects frames and baked fonts, lays them out on one page and writes the PNG, the adapted .fnt
 * files and the plist. The add methods check their input and store it only on success, so a
 * refused file leaves the sheet as it was. The write method then sorts, trims, packs, copies with
 * extruded edges, premultiplies and saves, in that order. Packed positions are stored in the Frame
 * objects, where fontText and plistText read them, so both depend on packing having run. Trimming
 * is a setting that has to be made before write.
 */
#include "tools/SheetPacker.h"

#include "tools/FileUtil.h"
#include "tools/RectPacker.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tools {

namespace {

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Where "key=" starts in a .fnt line (as a whole word), or npos.
size_t fieldAt(const std::string& line, const std::string& key) {
    const std::string needle = key + "=";
    for (size_t at = line.find(needle); at != std::string::npos; at = line.find(needle, at + 1)) {
        // Looking for x, the match inside "max=5" is passed over because an "a" stands before it,
        // and the search goes on one character further.
        if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') return at;
    }
    return std::string::npos;
}

// The value's extent after "key=": a quoted string with its quotes, or up to the next space.
size_t valueEnd(const std::string& line, size_t valueStart) {
    if (valueStart < line.size() && line[valueStart] == '"') {
        const size_t close = line.find('"', valueStart + 1);
        return close == std::string::npos ? line.size() : close + 1;
    }
    // Stopping at \r keeps the carriage return of a CRLF line out of the value, so setField leaves
    // it in the line.
    const size_t space = line.find_first_of(" \t\r", valueStart);
    return space == std::string::npos ? line.size() : space;
}

// Returns the value without its quotes. If the key is absent, out keeps what it held before.
bool getField(const std::string& line, const std::string& key, std::string& out) {
    const size_t at = fieldAt(line, key);
    if (at == std::string::npos) return false;
    const size_t start = at + key.size() + 1;
    out = line.substr(start, valueEnd(line, start) - start);
    if (out.size() >= 2 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
    return true;
}

// The replaced range includes any quotes, so a caller writing a string passes them itself, as
// fontText does for the file field. A missing key is appended to the line.
void setField(std::string& line, const std::string& key, const std::string& value) {
    const size_t at = fieldAt(line, key);
    if (at == std::string::npos) {
        line += " " + key + "=" + value;
        return;
    }
    const size_t start = at + key.size() + 1;
    line.replace(start, valueEnd(line, start) - start, value);
}

// Returning the whole first word keeps char apart from chars, and kerning from kernings. Without a
// blank, the entire line is the tag.
std::string tagOf(const std::string& line) {
    const size_t end = line.find_first_of(" \t\r");
    return line.substr(0, end);
}

// In place, rounded to nearest as the engine's loader did before sheets carried it.
void premultiply(PngImage& page) {
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            uint8_t* p = page.pixel(x, y);
            const unsigned a = p[3];
            if (a == 255) continue;
            // Adding 127 makes the division round: colour 200 at alpha 128 gives 25727 / 255 =
            // 100. At alpha 0 the colour becomes 0.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * a + 127) / 255);
        }
    }
}

}  // namespace

// The white block is an ordinary Frame, so write packs and extrudes it like the art. With all four
// channels at 255, premultiplying leaves it alone.
SheetPacker::SheetPacker(std::string sheetName) : _sheetName(std::move(sheetName)) {
    _white.name = "white";
    _white.image = PngImage(kWhiteSide, kWhiteSide);
    for (int y = 0; y < kWhiteSide; ++y)
        for (int x = 0; x < kWhiteSide; ++x) std::memset(_white.image.pixel(x, y), 255, 4);
}

// Looks at fonts only; addFrameFile checks frames. The name is also the output file's name, so two
// fonts sharing it would overwrite each other.
bool SheetPacker::nameIsFree(const std::string& name, const std::string& fntPath,
                             std::string& error) const {
    for (const Font& f : _fonts) {
        if (f.name == name) {
            error = "font " + name + " is given twice (" + fntPath + ")";
            return false;
        }
    }
    return true;
}

// Keeps the .fnt text unchanged for fontText to adapt later. The page goes to a separate argument
// because addFontFile stores it in the font, while addFontCopy only cuts glyphs from it.
bool SheetPacker::readFont(const std::string& fntPath, Font& font, PngImage& page,
                           std::string& error) {
    if (!readWholeFile(fntPath, font.text, error)) return false;
    std::string pageFile;
    int pages = 0;
    std::istringstream lines(font.text);
    for (std::string line; std::getline(lines, line);) {
        if (tagOf(line) != "page") continue;
        ++pages;
        getField(line, "file", pageFile);
    }
    if (pages != 1 || pageFile.empty()) {
        error = fntPath + ": a font must have exactly one page to go into a sheet";
        return false;
    }
    // The folder keeps its slash: "fonts/a.fnt" naming "a.png" loads "fonts/a.png".
    const size_t slash = fntPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : fntPath.substr(0, slash + 1);
    return page.load(folder + pageFile, error);
}

bool SheetPacker::addFontFile(const std::string& fntPath, std::string& error) {
    Font font;
    font.name = fileNameOf(fntPath);
    if (!nameIsFree(font.name, fntPath, error)) return false;
    font.page.name = font.name;
    if (!readFont(fntPath, font, font.page.image, error)) return false;
    _fonts.push_back(std::move(font));
    return true;
}

// Walks the font's char lines: wanted characters go into kept, and those with pixels also get a
// cut image that write packs separately. The source page is dropped on return, so font.page stays
// empty.
bool SheetPacker::addFontCopy(const std::string& fntPath, const std::string& copyName,
                              const std::vector<uint32_t>& codepoints, std::string& error) {
    Font font;
    font.name = copyName;
    // The name ".fnt" alone is refused by the length test, and a slash is refused because write
    // joins the name to outDir.
    if (copyName.size() <= 4 || copyName.find('/') != std::string::npos ||
        copyName.compare(copyName.size() - 4, 4, ".fnt") != 0) {
        error = "a font copy's name must be a file name ending in .fnt, got '" + copyName + "'";
        return false;
    }
    if (!nameIsFree(font.name, fntPath, error)) return false;
    PngImage page;
    if (!readFont(fntPath, font, page, error)) return false;
    std::vector<uint32_t> wanted = codepoints;
    std::sort(wanted.begin(), wanted.end());
    std::istringstream lines(font.text);
    for (std::string line; std::getline(lines, line);) {
        if (tagOf(line) != "char") continue;
        std::string id, x, y, w, h;
        if (!getField(line, "id", id) || !getField(line, "x", x) || !getField(line, "y", y) ||
            !getField(line, "width", w) || !getField(line, "height", h)) {
            error = fntPath + ": a char line without id, x, y, width or height";
            return false;
        }
        Glyph glyph;
        int gx = 0, gy = 0, gw = 0, gh = 0;
        // Numbers are parsed before the character is looked up, so a malformed char line fails the
        // copy even when that character was not asked for. The bounds check below covers wanted
        // characters only.
        try {
            glyph.id = static_cast<uint32_t>(std::stoul(id));
            gx = std::stoi(x), gy = std::stoi(y), gw = std::stoi(w), gh = std::stoi(h);
        } catch (const std::exception&) {
            error = fntPath + ": char " + id + " has a field that is not a number";
            return false;
        }
        if (!std::binary_search(wanted.begin(), wanted.end(), glyph.id)) continue;
        if (gx < 0 || gy < 0 || gw < 0 || gh < 0 || gx + gw > page.width() ||
            gy + gh > page.height()) {
            error = fntPath + ": char " + id + " lies outside its page";
            return false;
        }
        // A character without pixels, such as a space, is still kept so that its line stays in the
        // .fnt; it just gets no cut.
        font.kept.push_back(glyph.id);
        if (gw == 0 || gh == 0) continue;
        // The ring is what the font's page has there, its edge repeated where the glyph
        // touches the page's border, as that page's extrusion in a sheet would give.
        glyph.cut.name = copyName + "#" + id;
        // An 8 x 10 glyph gives a 10 x 12 cut with the glyph itself starting at (1, 1).
        glyph.cut.image = PngImage(gw + 2, gh + 2);
        for (int yy = -1; yy <= gh; ++yy) {
            for (int xx = -1; xx <= gw; ++xx) {
                const int sx = std::clamp(gx + xx, 0, page.width() - 1);
                const int sy = std::clamp(gy + yy, 0, page.height() - 1);
                std::memcpy(glyph.cut.image.pixel(xx + 1, yy + 1), page.pixel(sx, sy), 4);
            }
        }
        font.glyphs.push_back(std::move(glyph));
    }
    // This has to be an error: with kept empty, isCopy would be false and the font would be
    // handled as a whole one.
    if (font.kept.empty()) {
        error = fntPath + ": none of the characters asked for " + copyName + " is in the font";
        return false;
    }
    // The binary search in fontText needs this order.
    std::sort(font.kept.begin(), font.kept.end());
    _fonts.push_back(std::move(font));
    return true;
}

// Rewrites the baked text line by line. Lines with tags not handled here pass through unchanged,
// and a copy also loses the char and kerning lines of characters it does not keep.
std::string SheetPacker::fontText(const Font& font, int pageWidth, int pageHeight) const {
    const auto kept = [&](const std::string& line, const char* key) {
        std::string value;
        if (!getField(line, key, value)) return false;
        const uint32_t id = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        return std::binary_search(font.kept.begin(), font.kept.end(), id);
    };
    std::map<uint32_t, const Frame*> cuts;
    for (const Glyph& g : font.glyphs) cuts[g.id] = &g.cut;
    std::vector<std::string> out;
    size_t charsLine = std::string::npos, kerningsLine = std::string::npos;
    int chars = 0, kernings = 0;
    std::istringstream lines(font.text);
    for (std::string line; std::getline(lines, line);) {
        const std::string tag = tagOf(line);
        if (tag == "common") {
            setField(line, "scaleW", std::to_string(pageWidth));
            setField(line, "scaleH", std::to_string(pageHeight));
        } else if (tag == "page") {
            setField(line, "file", "\"" + _sheetName + ".png\"");
            setField(line, "premultiplied", "1");
        } else if (tag == "chars") {
            // Only the index is noted, since the number of kept lines is not known until the loop
            // ends.
            charsLine = out.size();
        } else if (tag == "kernings") {
            kerningsLine = out.size();
        } else if (tag == "char") {
            if (font.isCopy() && !kept(line, "id")) continue;
            ++chars;
            if (font.isCopy()) {
                // Glyphs without pixels have no cut and sit at the page's corner.
                std::string id;
                getField(line, "id", id);
                // The conversion cannot throw: addFontCopy has already parsed this id from the
                // same text.
                const auto cut = cuts.find(static_cast<uint32_t>(std::stoul(id)));
                const bool has = cut != cuts.end();
                // The cut's position is that of its ring, so a cut placed at x 40 puts the glyph
                // at 41.
                setField(line, "x", std::to_string(has ? cut->second->x + 1 : 0));
                setField(line, "y", std::to_string(has ? cut->second->y + 1 : 0));
            } else {
                std::string x, y;
                if (getField(line, "x", x) && getField(line, "y", y)) {
                    // A whole page keeps its inner layout, so a glyph at x 17 on a page placed at
                    // 101 moves to 118.
                    setField(line, "x", std::to_string(std::stoi(x) + font.page.x));
                    setField(line, "y", std::to_string(std::stoi(y) + font.page.y));
                }
            }
        } else if (tag == "kerning") {
            // A pair is useful only if both of its characters are in the copy.
            if (font.isCopy() && !(kept(line, "first") && kept(line, "second"))) continue;
            ++kernings;
        }
        out.push_back(line);
    }
    // A copy keeps fewer lines than the font announces: say how many there are.
    if (font.isCopy() && charsLine != std::string::npos)
        setField(out[charsLine], "count", std::to_string(chars));
    if (font.isCopy() && kerningsLine != std::string::npos)
        setField(out[kerningsLine], "count", std::to_string(kernings));
    std::string text;
    for (const std::string& line : out) text += line + '\n';
    return text;
}

// Names are compared, not paths, because the plist uses the name as the frame's key. Equal file
// names from two folders therefore clash.
bool SheetPacker::addFrameFile(const std::string& pngPath, std::string& error) {
    Frame frame;
    frame.name = fileNameOf(pngPath);
    for (const Frame& f : _frames) {
        if (f.name == frame.name) {
            error = "frame " + frame.name + " is given twice (" + pngPath + ")";
            return false;
        }
    }
    if (!frame.image.load(pngPath, error)) return false;
    // Recorded now because trim later replaces the image, and plistText needs both sizes.
    frame.sourceW = frame.image.width();
    frame.sourceH = frame.image.height();
    _frames.push_back(std::move(frame));
    return true;
}

void SheetPacker::setTrimming(bool on, std::vector<std::string> whole) {
    _trim = on;
    _whole = std::move(whole);
}

// Finds the box of pixels with alpha above 0 and widens it by one, within the picture. Visible
// columns 10 to 20 of a picture 64 wide give x0 = 9, x1 = 21, a width of 13 and trimX = 9. Running
// it again changes nothing, as the ring is already there.
void SheetPacker::trim(Frame& frame) {
    const PngImage& img = frame.image;
    // The box starts inside out, so the first visible pixel sets all four sides and x1 stays -1 if
    // there is none.
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y)[3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return;  // nothing shows: a picture of no size cannot be drawn
    // The ring: linear filtering reads at most one texel beyond the visible ones, and it reads
    // transparent ones there, as it did in the whole picture.
    x0 = std::max(x0 - 1, 0);
    y0 = std::max(y0 - 1, 0);
    x1 = std::min(x1 + 1, img.width() - 1);
    y1 = std::min(y1 + 1, img.height() - 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w == img.width() && h == img.height()) return;
    PngImage kept(w, h);
    for (int y = 0; y < h; ++y) std::memcpy(kept.pixel(0, y), img.pixel(x0, y0 + y), size_t(w) * 4);
    frame.image = std::move(kept);
    frame.trimX = x0;
    frame.trimY = y0;
}

// Writes just outside the frame's rectangle, so it relies on the border that write reserves and on
// an image of at least 1 x 1.
void SheetPacker::extrude(PngImage& page, const Frame& frame) {
    const int w = frame.image.width();
    const int h = frame.image.height();
    const int left = frame.x - 1;
    const int right = frame.x + w;
    const int top = frame.y - 1;
    const int bottom = frame.y + h;
    for (int x = 0; x < w; ++x) {
        std::memcpy(page.pixel(frame.x + x, top), frame.image.pixel(x, 0), 4);
        std::memcpy(page.pixel(frame.x + x, bottom), frame.image.pixel(x, h - 1), 4);
    }
    // Running from -1 to h with the row clamped fills the four corners too.
    for (int y = -1; y <= h; ++y) {
        const int sy = std::clamp(y, 0, h - 1);
        std::memcpy(page.pixel(left, frame.y + y), frame.image.pixel(0, sy), 4);
        std::memcpy(page.pixel(right, frame.y + y), frame.image.pixel(w - 1, sy), 4);
    }
}

// Lists the frames only; glyph positions are in the .fnt files. The frame rectangle is the image
// itself, without its extruded border.
std::string SheetPacker::plistText(int pageWidth, int pageHeight) const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<plist version=\"1.0\">\n"
        << "<dict>\n"
        << "    <key>frames</key>\n"
        << "    <dict>\n";
    for (const Frame& f : _frames) {
        const int w = f.image.width();
        const int h = f.image.height();
        // The kept box's centre less the whole picture's, in pixels with y up; whole
        // numbers or halves, written exactly.
        const double offsetX = f.trimX + w / 2.0 - f.sourceW / 2.0;
        // Rows count downwards, hence the reversed signs: a picture 64 high with trimY 9 and h 13
        // gives 32 - 9 - 6.5 = 16.5, above the centre.
        const double offsetY = f.sourceH / 2.0 - f.trimY - h / 2.0;
        out << "        <key>" << xmlEscaped(f.name) << "</key>\n"
            << "        <dict>\n"
            << "            <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << w << ","
            << h << "}}</string>\n"
            << "            <key>offset</key><string>{" << offsetX << "," << offsetY
            << "}</string>\n"
            << "            <key>rotated</key><false/>\n"
            << "            <key>sourceColorRect</key><string>{{" << f.trimX << "," << f.trimY
            << "},{" << w << "," << h << "}}</string>\n"
            << "            <key>sourceSize</key><string>{" << f.sourceW << "," << f.sourceH
            << "}</string>\n"
            << "        </dict>\n";
    }
    // The white texel is the block's corner plus 2, the point where its four middle pixels meet.
    out << "    </dict>\n"
        << "    <key>metadata</key>\n"
        << "    <dict>\n"
        << "        <key>format</key><integer>2</integer>\n"
        << "        <key>size</key><string>{" << pageWidth << "," << pageHeight << "}</string>\n"
        << "        <key>textureFileName</key><string>" << xmlEscaped(_sheetName)
        << ".png</string>\n"
        << "        <key>premultipliedAlpha</key><true/>\n"
        << "        <key>whiteTexel</key><string>{" << _white.x + kWhiteSide / 2 << ","
        << _white.y + kWhiteSide / 2 << "}</string>\n"
        << "    </dict>\n"
        << "</dict>\n"
        << "</plist>\n";
    return out.str();
}

bool SheetPacker::write(const std::string& outDir, int maxSide, std::string& error) {
    // Name order, not argument order, decides the layout: the same art always
    // gives the same bytes. Fonts' pages follow the frames, the white block comes last.
    std::sort(_frames.begin(), _frames.end(),
              [](const Frame& a, const Frame& b) { return a.name < b.name; });
    std::sort(_fonts.begin(), _fonts.end(),
              [](const Font& a, const Font& b) { return a.name < b.name; });
    // Trimming has to come before the sizes are collected, or the packer would reserve room for
    // the untrimmed pictures.
    if (_trim) {
        for (Frame& f : _frames) {
            if (std::find(_whole.begin(), _whole.end(), f.name) == _whole.end()) trim(f);
        }
    }
    // These pointers reach into _frames and _fonts, so neither may be sorted or grown from here
    // on. The order matters as well: sizes and the packer's positions use the same index as
    // placed.
    std::vector<Frame*> placed;
    for (Frame& f : _frames) placed.push_back(&f);
    for (Font& f : _fonts) {
        if (!f.isCopy()) placed.push_back(&f.page);
        for (Glyph& g : f.glyphs) placed.push_back(&g.cut);
    }
    placed.push_back(&_white);

    std::vector<RectPacker::Size> sizes;
    sizes.reserve(placed.size());
    for (const Frame* f : placed) {
        sizes.push_back({f->image.width() + 2 * kExtrude, f->image.height() + 2 * kExtrude});
    }
    RectPacker packer;
    if (!packer.pack(sizes, maxSide, error)) {
        error = "sheet " + _sheetName + " does not fit: " + error;
        return false;
    }
    PngImage page(packer.pageWidth(), packer.pageHeight());
    for (size_t i = 0; i < placed.size(); ++i) {
        Frame& f = *placed[i];
        // The packer places the bordered rectangle, so the image starts kExtrude further in, which
        // leaves extrude its pixel on each side.
        f.x = packer.positions()[i].x + kExtrude;
        f.y = packer.positions()[i].y + kExtrude;
        page.copyFrom(f.image, f.x, f.y);
        extrude(page, f);
    }
    // Done once on the finished page, so the extruded borders are covered and the source images
    // keep straight alpha.
    premultiply(page);

    const std::string base = outDir + "/" + _sheetName;
    // The page is written first, then the fonts, then the plist. A failure stops there and leaves
    // the files already written in place.
    if (!page.save(base + ".png", error)) return false;
    for (const Font& f : _fonts) {
        if (!writeFileAtomically(outDir + "/" + f.name, fontText(f, page.width(), page.height()),
                                 error))
            return false;
    }
    return writeFileAtomically(base + ".plist", plistText(page.width(), page.height()), error);
}

}  // namespace tools
