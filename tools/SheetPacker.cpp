#include "tools/SheetPacker.h"

#include "tools/FileUtil.h"
#include "tools/RectPacker.h"

#include <algorithm>
#include <cstring>
#include <sstream>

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
    const size_t space = line.find_first_of(" \t\r", valueStart);
    return space == std::string::npos ? line.size() : space;
}

bool getField(const std::string& line, const std::string& key, std::string& out) {
    const size_t at = fieldAt(line, key);
    if (at == std::string::npos) return false;
    const size_t start = at + key.size() + 1;
    out = line.substr(start, valueEnd(line, start) - start);
    if (out.size() >= 2 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
    return true;
}

void setField(std::string& line, const std::string& key, const std::string& value) {
    const size_t at = fieldAt(line, key);
    if (at == std::string::npos) {
        line += " " + key + "=" + value;
        return;
    }
    const size_t start = at + key.size() + 1;
    line.replace(start, valueEnd(line, start) - start, value);
}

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
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * a + 127) / 255);
        }
    }
}

}  // namespace

SheetPacker::SheetPacker(std::string sheetName) : _sheetName(std::move(sheetName)) {
    _white.name = "white";
    _white.image = PngImage(kWhiteSide, kWhiteSide);
    for (int y = 0; y < kWhiteSide; ++y)
        for (int x = 0; x < kWhiteSide; ++x) std::memset(_white.image.pixel(x, y), 255, 4);
}

bool SheetPacker::addFontFile(const std::string& fntPath, std::string& error) {
    Font font;
    font.name = fileNameOf(fntPath);
    for (const Font& f : _fonts) {
        if (f.name == font.name) {
            error = "font " + font.name + " is given twice (" + fntPath + ")";
            return false;
        }
    }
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
    const size_t slash = fntPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : fntPath.substr(0, slash + 1);
    font.page.name = font.name;
    if (!font.page.image.load(folder + pageFile, error)) return false;
    _fonts.push_back(std::move(font));
    return true;
}

std::string SheetPacker::fontText(const Font& font, int pageWidth, int pageHeight) const {
    std::ostringstream out;
    std::istringstream lines(font.text);
    for (std::string line; std::getline(lines, line);) {
        const std::string tag = tagOf(line);
        if (tag == "common") {
            setField(line, "scaleW", std::to_string(pageWidth));
            setField(line, "scaleH", std::to_string(pageHeight));
        } else if (tag == "page") {
            setField(line, "file", "\"" + _sheetName + ".png\"");
            setField(line, "premultiplied", "1");
        } else if (tag == "char") {
            std::string x, y;
            if (getField(line, "x", x) && getField(line, "y", y)) {
                setField(line, "x", std::to_string(std::stoi(x) + font.page.x));
                setField(line, "y", std::to_string(std::stoi(y) + font.page.y));
            }
        }
        out << line << '\n';
    }
    return out.str();
}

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
    _frames.push_back(std::move(frame));
    return true;
}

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
    for (int y = -1; y <= h; ++y) {
        const int sy = std::clamp(y, 0, h - 1);
        std::memcpy(page.pixel(left, frame.y + y), frame.image.pixel(0, sy), 4);
        std::memcpy(page.pixel(right, frame.y + y), frame.image.pixel(w - 1, sy), 4);
    }
}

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
        out << "        <key>" << xmlEscaped(f.name) << "</key>\n"
            << "        <dict>\n"
            << "            <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << w << ","
            << h << "}}</string>\n"
            << "            <key>offset</key><string>{0,0}</string>\n"
            << "            <key>rotated</key><false/>\n"
            << "            <key>sourceColorRect</key><string>{{0,0},{" << w << "," << h
            << "}}</string>\n"
            << "            <key>sourceSize</key><string>{" << w << "," << h << "}</string>\n"
            << "        </dict>\n";
    }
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
    std::vector<Frame*> placed;
    for (Frame& f : _frames) placed.push_back(&f);
    for (Font& f : _fonts) placed.push_back(&f.page);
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
        f.x = packer.positions()[i].x + kExtrude;
        f.y = packer.positions()[i].y + kExtrude;
        page.copyFrom(f.image, f.x, f.y);
        extrude(page, f);
    }
    premultiply(page);

    const std::string base = outDir + "/" + _sheetName;
    if (!page.save(base + ".png", error)) return false;
    for (const Font& f : _fonts) {
        if (!writeFileAtomically(outDir + "/" + f.name, fontText(f, page.width(), page.height()),
                                 error))
            return false;
    }
    return writeFileAtomically(base + ".plist", plistText(page.width(), page.height()), error);
}

}  // namespace tools
