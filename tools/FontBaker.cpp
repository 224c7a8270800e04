/*
 * Renders the requested characters with FreeType, packs them onto one page and describes them in a
 * text .fnt file. bake() works in fixed stages: open the face and set its size, copy each rendered
 * glyph into its own image, pack the sizes, paste the images onto the page, collect kerning, then
 * write page and text. Glyph records, packer sizes and packer positions are matched by index, so
 * all three must keep the same order. Metrics arrive from FreeType in 64ths of a pixel and are
 * rounded to whole pixels.
 */
#include "tools/FontBaker.h"

#include "tools/FileUtil.h"
#include "tools/PngImage.h"
#include "tools/RectPacker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace tools {

namespace {

// Transparent pixels around each glyph, so bilinear sampling at a glyph's
// edge reads empty texels rather than its neighbour.
constexpr int kGlyphMargin = 1;
constexpr int kMaxPixelSize = 1024;

struct FreeTypeLibrary {
    FT_Library lib = nullptr;
    ~FreeTypeLibrary() {
        if (lib) FT_Done_FreeType(lib);
    }
};

// Must be declared after the library holder, as in bake(): locals are destroyed in reverse order,
// and FT_Done_FreeType also frees the library's faces, so the face has to go first.
struct FreeTypeFace {
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
    }
};

// id is the character code written to the file, index the face's own glyph number used for
// kerning. x and y are filled in after packing and stay 0 for blank glyphs.
struct Glyph {
    uint32_t id = 0;
    FT_UInt index = 0;
    PngImage bitmap;  // empty for blank glyphs such as the space
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    int x = 0;
    int y = 0;
};

// Converts 26.6 fixed point: 416 is 6.5 pixels and gives 7. Halves round away from zero, so -32
// gives -1.
int roundedPixels(FT_Pos v26_6) {
    return static_cast<int>(std::lround(v26_6 / 64.0));
}

// The name goes between quotes on one line, so quotes and line breaks are dropped; a null name
// becomes empty.
std::string quotedSafe(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p != '"' && *p != '\n' && *p != '\r') out += *p;
    }
    return out;
}

}  // namespace

bool FontBaker::parseCharList(const std::string& text, std::vector<uint32_t>& out,
                              std::string& error) {
    out.clear();
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        if (item.empty()) continue;
        const size_t dash = item.find('-');
        const std::string a = item.substr(0, dash);
        const std::string b = dash == std::string::npos ? a : item.substr(dash + 1);
        char* endA = nullptr;
        char* endB = nullptr;
        const long lo = std::strtol(a.c_str(), &endA, 10);
        const long hi = std::strtol(b.c_str(), &endB, 10);
        // Empty halves need their own test because strtol reads them as 0 without complaint;
        // otherwise "-5" would pass as 0 to 5. The upper limit is checked before the loop, so a
        // huge range cannot fill memory.
        if (a.empty() || b.empty() || *endA || *endB || lo < 0 || hi < lo || hi > 0x10FFFF) {
            error = "bad character range '" + item + "' (want N or N-M, decimal, up to 1114111)";
            out.clear();
            return false;
        }
        for (long c = lo; c <= hi; ++c) out.push_back(static_cast<uint32_t>(c));
    }
    std::sort(out.begin(), out.end());
    // unique drops only neighbouring repeats, so the sort has to come first: "65-70,68" then holds
    // 68 once.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (out.empty()) {
        error = "no characters in '" + text + "'";
        return false;
    }
    return true;
}

bool FontBaker::bake(const Options& options, std::string& error) {
    _skipped = _glyphs = _kernings = 0;
    if (options.pixelSize < 1 || options.pixelSize > kMaxPixelSize) {
        error = "pixel size " + std::to_string(options.pixelSize) + " is outside 1.." +
                std::to_string(kMaxPixelSize);
        return false;
    }
    FreeTypeLibrary ft;
    if (FT_Init_FreeType(&ft.lib) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    FreeTypeFace face;
    if (FT_New_Face(ft.lib, options.fontPath.c_str(), 0, &face.face) != 0) {
        error = options.fontPath + ": not a font file FreeType can read";
        return false;
    }
    if (!FT_IS_SCALABLE(face.face)) {
        error = options.fontPath + ": not a scalable font";
        return false;
    }
    if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(options.pixelSize)) != 0) {
        error = options.fontPath + ": cannot set pixel size " + std::to_string(options.pixelSize);
        return false;
    }
    const FT_Size_Metrics& metrics = face.face->size->metrics;
    // Rounds the ascender up to a whole pixel: 1000 / 64 is 15.6 and gives 16.
    const int base = static_cast<int>((metrics.ascender + 63) >> 6);
    const int lineHeight = std::max(1, roundedPixels(metrics.height));

    std::vector<Glyph> glyphs;
    for (uint32_t cp : options.codepoints) {
        const FT_UInt index = FT_Get_Char_Index(face.face, cp);
        // Index 0 is the face's missing-glyph picture, so the character is left out instead of
        // being baked as that picture.
        if (index == 0) {
            ++_skipped;
            continue;
        }
        // Light hinting snaps only vertically: stems stay crisp without
        // distorting the letter shapes the way full hinting does at small sizes.
        if (FT_Load_Glyph(face.face, index, FT_LOAD_TARGET_LIGHT) != 0 ||
            FT_Render_Glyph(face.face->glyph, FT_RENDER_MODE_LIGHT) != 0) {
            ++_skipped;
            continue;
        }
        // FreeType reuses this slot for the next glyph, so metrics and pixels are copied out
        // before the loop goes on.
        const FT_GlyphSlot slot = face.face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        Glyph g;
        g.id = cp;
        g.index = index;
        g.xoffset = slot->bitmap_left;
        // bitmap_top counts up from the baseline and yoffset counts down from the top of the line:
        // base 16 and top 12 give 4.
        g.yoffset = base - slot->bitmap_top;
        g.xadvance = roundedPixels(slot->advance.x);
        if (bm.width > 0 && bm.rows > 0) {
            if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
                ++_skipped;
                continue;
            }
            g.bitmap = PngImage(static_cast<int>(bm.width), static_cast<int>(bm.rows));
            for (unsigned y = 0; y < bm.rows; ++y) {
                // pitch is the signed byte step between rows and may differ from the width, so
                // rows are found through it.
                const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
                for (unsigned x = 0; x < bm.width; ++x) {
                    uint8_t* px = g.bitmap.pixel(static_cast<int>(x), static_cast<int>(y));
                    px[0] = px[1] = px[2] = 255;
                    px[3] = row[x];
                }
            }
        }
        glyphs.push_back(std::move(g));
    }
    if (glyphs.empty()) {
        error = options.fontPath + ": the face has none of the requested characters";
        return false;
    }

    std::vector<RectPacker::Size> sizes;
    for (const Glyph& g : glyphs) {
        if (g.bitmap.empty()) {
            // A blank glyph still takes an entry, which keeps positions()[i] in step with
            // glyphs[i].
            sizes.push_back({0, 0});
        } else {
            sizes.push_back(
                {g.bitmap.width() + 2 * kGlyphMargin, g.bitmap.height() + 2 * kGlyphMargin});
        }
    }
    RectPacker packer;
    if (!packer.pack(sizes, options.maxPageSide, error)) {
        error = options.fontPath + " at " + std::to_string(options.pixelSize) +
                " px does not fit on one page: " + error;
        return false;
    }
    PngImage page(packer.pageWidth(), packer.pageHeight());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& g = glyphs[i];
        if (g.bitmap.empty()) continue;
        g.x = packer.positions()[i].x + kGlyphMargin;
        g.y = packer.positions()[i].y + kGlyphMargin;
        page.copyFrom(g.bitmap, g.x, g.y);
    }

    std::vector<std::string> kernLines;
    if (FT_HAS_KERNING(face.face)) {
        for (const Glyph& a : glyphs) {
            // Tries each ordered pair, so 200 glyphs mean 40000 lookups. Pairs that round to 0 are
            // dropped.
            for (const Glyph& b : glyphs) {
                FT_Vector k{0, 0};
                if (FT_Get_Kerning(face.face, a.index, b.index, FT_KERNING_DEFAULT, &k) != 0) {
                    continue;
                }
                const int amount = roundedPixels(k.x);
                if (amount == 0) continue;
                kernLines.push_back("kerning first=" + std::to_string(a.id) + " second=" +
                                    std::to_string(b.id) + " amount=" + std::to_string(amount));
            }
        }
    }

    const std::string pageName = fileNameOf(withoutExtension(options.outFnt)) + "_0.png";
    const bool bold = (face.face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const bool italic = (face.face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    std::ostringstream fnt;
    const char* faceName =
        options.faceName.empty() ? face.face->family_name : options.faceName.c_str();
    fnt << "info face=\"" << quotedSafe(faceName) << "\" size=" << options.pixelSize
        << " bold=" << bold << " italic=" << italic
        << " charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << 2 * kGlyphMargin << "," << 2 * kGlyphMargin << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << page.width()
        << " scaleH=" << page.height() << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        fnt << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.bitmap.width()
            << " height=" << g.bitmap.height() << " xoffset=" << g.xoffset
            << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    fnt << "kernings count=" << kernLines.size() << "\n";
    for (const std::string& line : kernLines) fnt << line << "\n";

    // Must name the same file as pageName, which leaves out the directory because the page lies
    // beside the .fnt.
    const std::string pagePath = withoutExtension(options.outFnt) + "_0.png";
    // The page goes first, so a failed page save leaves the .fnt untouched.
    if (!page.save(pagePath, error)) return false;
    if (!writeFileAtomically(options.outFnt, fnt.str(), error)) return false;
    _glyphs = static_cast<int>(glyphs.size());
    _kernings = static_cast<int>(kernLines.size());
    return true;
}

}  // namespace tools
