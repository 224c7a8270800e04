/*
 * Turns one scale's packed sheets and baked fonts into one or more pictures. build() lists the
 * directory, has readSheet() cut each sheet back into upright frames with straight alpha, and
 * places headings, cells and font samples in one tall column of layout coordinates. Page breaks
 * are chosen from that finished layout, and drawing subtracts each page's top from the layout y.
 * Placed cells point at images inside the loaded sheets, so the sheets must stay unchanged from
 * layout until the last page is saved.
 */
#include "tools/ContactSheet.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace tools {

namespace {

constexpr int kCanvasWidth = 1600;
constexpr int kMargin = 16;
constexpr int kGap = 14;
constexpr int kChecker = 8;
const BitmapFont::Colour kInk{40, 40, 48};
const BitmapFont::Colour kHeadingInk{20, 60, 120};

void fill(PngImage& canvas, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    for (int yy = std::max(0, y); yy < std::min(canvas.height(), y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(canvas.width(), x + w); ++xx) {
            uint8_t* p = canvas.pixel(xx, yy);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    }
}

void checkerboard(PngImage& canvas, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            const bool dark = ((xx / kChecker) + (yy / kChecker)) % 2 == 1;
            const uint8_t v = dark ? 190 : 225;
            fill(canvas, x + xx, y + yy, 1, 1, v, v, v);
        }
    }
}

// Source-over blending with straight colours: source 200 at alpha 128 over 225 gives (200 * 128 +
// 225 * 127) / 255 = 212. Colours still multiplied by alpha would come out too dark here.
void blend(PngImage& canvas, const PngImage& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            const int dx = x + sx;
            const int dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= canvas.width() || dy >= canvas.height()) continue;
            const uint8_t* s = src.pixel(sx, sy);
            uint8_t* d = canvas.pixel(dx, dy);
            const int a = s[3];
            for (int c = 0; c < 3; ++c) {
                d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a)) / 255);
            }
            d[3] = 255;
        }
    }
}

// "{{x,y},{w,h}}" -> four numbers.
bool parseRect(const char* text, int& x, int& y, int& w, int& h) {
    return std::sscanf(text, "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) == 4;
}

// The dict that follows <key>name</key> inside a dict, or an empty node.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // A plist dict holds its pairs as siblings, each key followed by its value element.
        if (std::string(key.child_value()) == name) return key.next_sibling();
    }
    // pugixml lets an empty node be asked for children, name or text and answers with empty
    // results, which is why callers chain lookups without testing each one.
    return {};
}

// "rock_2" before "rock_10": runs of digits compare by value.
bool naturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            // A shorter run of digits sorts first, so 2 comes before 10; runs of equal length
            // compare as text. No number is built, so a long run cannot overflow.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has run out: the one with less left sorts first, as "rock" before "rock_2". Equal
    // names give false, which std::sort requires.
    return a.size() - i < b.size() - j;
}

// An item at its layout position. image is borrowed from a loaded sheet, and null for headings.
struct Placed {
    const PngImage* image;
    std::string label;
    int x, y;
};

}  // namespace

bool ContactSheet::readSheet(const std::string& plistPath, Sheet& sheet, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(plistPath.c_str());
    if (!parsed) {
        error = plistPath + ": " + parsed.description();
        return false;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    const pugi::xml_node metadata = valueOf(root, "metadata");
    const std::string texture = valueOf(metadata, "textureFileName").child_value();
    if (!frames || texture.empty()) {
        error = plistPath + ": no frames or no textureFileName";
        return false;
    }
    PngImage page;
    if (!page.load((fs::path(plistPath).parent_path() / texture).string(), error)) {
        error = plistPath + ": " + error;
        return false;
    }
    // Our sheets store colours multiplied by alpha; the contact sheet blends straight colours.
    const bool premultiplied = std::string(valueOf(metadata, "premultipliedAlpha").name()) == "true";
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node info = key.next_sibling();
        int x = 0, y = 0, w = 0, h = 0;
        if (!parseRect(valueOf(info, "frame").child_value(), x, y, w, h) || w <= 0 || h <= 0) {
            _problems.push_back(plistPath + ": frame " + key.child_value() + " has no rectangle");
            continue;
        }
        // A plist boolean is an empty element called true or false, so its value is read from the
        // node's name, not its text.
        const bool rotated = std::string(valueOf(info, "rotated").name()) == "true";
        // A rotated frame is stored turned 90 degrees clockwise: h wide, w tall.
        const int pw = rotated ? h : w;
        const int ph = rotated ? w : h;
        // Tested with the stored size, where a rotated frame has its sides swapped, because the
        // copy below reads page pixels without a check of its own.
        if (x < 0 || y < 0 || x + pw > page.width() || y + ph > page.height()) {
            _problems.push_back(plistPath + ": frame " + key.child_value() +
                                " lies outside its page");
            continue;
        }
        Frame frame;
        frame.name = key.child_value();
        frame.image = PngImage(w, h);
        // Walks the upright frame and looks up where each pixel is stored. For a rotated frame
        // with w 3 and h 5 at 10,20, upright 0,0 is read from 14,20 (the stored top right) and
        // upright 0,4 from 10,20.
        for (int fy = 0; fy < h; ++fy) {
            for (int fx = 0; fx < w; ++fx) {
                const uint8_t* s =
                    rotated ? page.pixel(x + (h - 1 - fy), y + fx) : page.pixel(x + fx, y + fy);
                uint8_t* d = frame.image.pixel(fx, fy);
                std::copy(s, s + 4, d);
                // Alpha 0 would divide by zero and alpha 255 changes nothing, so both are skipped.
                // Otherwise the colour is divided by alpha with rounding: stored 64 at alpha 128
                // gives (16320 + 64) / 128 = 128. The cap keeps a colour larger than its alpha
                // within a byte.
                if (premultiplied && d[3] != 0 && d[3] != 255) {
                    for (int c = 0; c < 3; ++c)
                        d[c] = static_cast<uint8_t>(std::min(255, (d[c] * 255 + d[3] / 2) / d[3]));
                }
            }
        }
        sheet.frames.push_back(std::move(frame));
    }
    std::sort(sheet.frames.begin(), sheet.frames.end(),
              [](const Frame& a, const Frame& b) { return naturalLess(a.name, b.name); });
    sheet.title = fs::path(plistPath).stem().string() + "  (" +
                  std::to_string(sheet.frames.size()) + " frames, page " +
                  std::to_string(page.width()) + " x " + std::to_string(page.height()) + ")";
    return true;
}

bool ContactSheet::build(const std::string& resourcesDir, int scale, const std::string& outPath,
                         std::string& error) {
    _problems.clear();
    _frameCount = 0;
    BitmapFont labelFont;
    BitmapFont headingFont;
    // Names and headings cannot be drawn without these two fonts, so failing to load either ends
    // the build, unlike a bad font among the samples.
    if (!labelFont.load(resourcesDir + "/Scale1/raleway.fnt", error) ||
        !headingFont.load(resourcesDir + "/Scale1/raleway_bold.fnt", error)) {
        return false;
    }

    const fs::path scaleDir = fs::path(resourcesDir) / ("Scale" + std::to_string(scale));
    std::vector<std::string> plists;
    std::vector<std::string> fonts;
    std::error_code ec;
    // If the directory cannot be opened, ec is set and the iterator starts at its end, so the loop
    // is skipped and the test after it reports the error.
    for (const auto& entry : fs::directory_iterator(scaleDir, ec)) {
        if (entry.path().extension() == ".plist") plists.push_back(entry.path().string());
        if (entry.path().extension() == ".fnt") fonts.push_back(entry.path().string());
    }
    if (ec) {
        error = scaleDir.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting keeps the picture the same from run to run.
    std::sort(plists.begin(), plists.end());
    std::sort(fonts.begin(), fonts.end());

    std::vector<Sheet> sheets;
    for (const std::string& plist : plists) {
        Sheet sheet;
        std::string why;
        if (!readSheet(plist, sheet, why)) {
            _problems.push_back(why);
            continue;
        }
        _frameCount += static_cast<int>(sheet.frames.size());
        sheets.push_back(std::move(sheet));
    }
    std::vector<Sample> samples;
    for (const std::string& fnt : fonts) {
        Sample sample;
        std::string why;
        if (!sample.font.load(fnt, why)) {
            _problems.push_back(why);
            continue;
        }
        sample.title = fs::path(fnt).filename().string();
        samples.push_back(std::move(sample));
    }
    if (sheets.empty() && samples.empty()) {
        error = "nothing to draw under " + scaleDir.string();
        return false;
    }

    // Lay everything out first, then draw onto a canvas of the final height.
    int width = kCanvasWidth;
    for (const Sheet& s : sheets) {
        for (const Frame& f : s.frames) width = std::max(width, f.image.width() + 2 * kMargin);
    }
    const int labelHeight = labelFont.lineHeight();
    const int headingHeight = headingFont.lineHeight() + kGap;
    std::vector<Placed> headings;
    std::vector<Placed> cells;
    int y = kMargin;
    for (const Sheet& s : sheets) {
        headings.push_back({nullptr, s.title, kMargin, y});
        y += headingHeight;
        int x = kMargin;
        int rowHeight = 0;
        for (const Frame& f : s.frames) {
            const int cellW = std::max(f.image.width(), labelFont.measure(f.name));
            // Wraps when the cell would pass the right margin: at width 1600 a cell 300 wide at x
            // 1290 would end at 1590, past 1584. Testing x first keeps a cell that is too wide on
            // its own from leaving an empty row above it.
            if (x > kMargin && x + cellW > width - kMargin) {
                x = kMargin;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            cells.push_back({&f.image, f.name, x, y});
            rowHeight = std::max(rowHeight, f.image.height() + 2 + labelHeight);
            x += cellW + kGap;
        }
        y += rowHeight + 2 * kGap;
    }
    std::vector<int> sampleY;
    for (const Sample& s : samples) {
        headings.push_back({nullptr, s.title, kMargin, y});
        y += headingHeight;
        sampleY.push_back(y);
        y += s.font.lineHeight() + kGap;
    }
    // A sheet taller than a PNG may be goes on pages: each starts a row (or a
    // heading) the last page could not hold whole.
    struct Row {
        int top, bottom;
    };
    std::vector<Row> rows;
    for (const Placed& h : headings) rows.push_back({h.y, h.y + headingHeight});
    for (const Placed& c : cells) rows.push_back({c.y, c.y + c.image->height() + 2 + labelHeight});
    for (size_t i = 0; i < samples.size(); ++i)
        rows.push_back({sampleY[i], sampleY[i] + samples[i].font.lineHeight()});
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.top < b.top; });
    std::vector<int> pageTop{0};  // in layout y; a page shows [top, top + its height)
    const int room = PngImage::kMaxSide - 2 * kMargin;
    for (const Row& r : rows) {
        // If room were 968, a span from 900 to 980 on a page starting at 0 would not fit, so a
        // page would start at 884 and the span be drawn at y 16. The second test stops another
        // break at the same top, for taller neighbours in the row or a span too tall for a page.
        if (r.bottom - pageTop.back() > room && r.top - kMargin > pageTop.back())
            pageTop.push_back(r.top - kMargin);
    }
    const int total = y + kMargin;
    // Finds the last page starting at or above a layout y, so a row's shorter cells move along
    // with the tall one that forced the break.
    auto pageOf = [&](int top) {
        size_t p = 0;
        while (p + 1 < pageTop.size() && pageTop[p + 1] <= top) ++p;
        return p;
    };
    _pagePaths.clear();
    const fs::path out(outPath);
    for (size_t p = 0; p < pageTop.size(); ++p) {
        const int top = pageTop[p];
        const int bottom = p + 1 < pageTop.size() ? pageTop[p + 1] : total;
        // The next page starts 16 above its first row while the gap between rows is 14, so the
        // last row here can reach 2 pixels past bottom. The extra margin keeps those pixels on the
        // canvas.
        const int height = bottom - top + (p + 1 < pageTop.size() ? kMargin : 0);
        if (height > PngImage::kMaxSide) {
            error = "one row of the contact sheet is " + std::to_string(height) + " px tall";
            return false;
        }
        PngImage canvas(width, height);
        fill(canvas, 0, 0, width, height, 246, 244, 240);
        for (const Placed& h : headings)
            if (pageOf(h.y) == p) headingFont.draw(canvas, h.x, h.y - top, h.label, kHeadingInk);
        for (const Placed& c : cells) {
            if (pageOf(c.y) != p) continue;
            checkerboard(canvas, c.x, c.y - top, c.image->width(), c.image->height());
            blend(canvas, *c.image, c.x, c.y - top);
            labelFont.draw(canvas, c.x, c.y - top + c.image->height() + 2, c.label, kInk);
        }
        // The longest sample line that fits the width (the big-number font gets a short one).
        const char* sampleTexts[] = {"YOU WIN  BEST SCORE 0123456789  The quick brown fox: 3!",
                                     "TAP NOW 0123456789", "0123456789", "3"};
        for (size_t i = 0; i < samples.size(); ++i) {
            if (pageOf(sampleY[i]) != p) continue;
            // Tries the longest text first. The one-character text is drawn even if it is too
            // wide, so each font shows something.
            for (const char* text : sampleTexts) {
                if (samples[i].font.measure(text) <= width - 2 * kMargin || text[1] == '\0') {
                    samples[i].font.draw(canvas, kMargin, sampleY[i] - top, text, kInk);
                    break;
                }
            }
        }
        // One page keeps the asked name; more are NAME-1.png, NAME-2.png, ...
        std::string path = outPath;
        if (pageTop.size() > 1)
            path = (out.parent_path() /
                    (out.stem().string() + "-" + std::to_string(p + 1) + out.extension().string()))
                       .string();
        if (!canvas.save(path, error)) return false;
        _pagePaths.push_back(path);
    }
    return true;
}

}  // namespace tools
