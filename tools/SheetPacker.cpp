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

}  // namespace

SheetPacker::SheetPacker(std::string sheetName) : _sheetName(std::move(sheetName)) {}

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
        << "    </dict>\n"
        << "</dict>\n"
        << "</plist>\n";
    return out.str();
}

bool SheetPacker::write(const std::string& outDir, int maxSide, std::string& error) {
    // Name order, not argument order, decides the layout: the same art always
    // gives the same bytes.
    std::sort(_frames.begin(), _frames.end(),
              [](const Frame& a, const Frame& b) { return a.name < b.name; });

    std::vector<RectPacker::Size> sizes;
    sizes.reserve(_frames.size());
    for (const Frame& f : _frames) {
        sizes.push_back({f.image.width() + 2 * kExtrude, f.image.height() + 2 * kExtrude});
    }
    RectPacker packer;
    if (!packer.pack(sizes, maxSide, error)) {
        error = "sheet " + _sheetName + " does not fit: " + error;
        return false;
    }
    PngImage page(packer.pageWidth(), packer.pageHeight());
    for (size_t i = 0; i < _frames.size(); ++i) {
        Frame& f = _frames[i];
        f.x = packer.positions()[i].x + kExtrude;
        f.y = packer.positions()[i].y + kExtrude;
        page.copyFrom(f.image, f.x, f.y);
        extrude(page, f);
    }

    const std::string base = outDir + "/" + _sheetName;
    if (!page.save(base + ".png", error)) return false;
    return writeFileAtomically(base + ".plist", plistText(page.width(), page.height()), error);
}

}  // namespace tools
