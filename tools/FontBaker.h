// Bakes a TrueType/OpenType face at one pixel size into a bitmap font: a text
// .fnt file (glyph rectangles, offsets, advances, kerning) and one page PNG of
// white glyphs whose alpha is the coverage. All numbers are pixels at that size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class FontBaker {
  public:
    struct Options {
        std::string fontPath;
        std::string outFnt;    // the page goes beside it as "<stem>_0.png"
        std::string faceName;  // the .fnt's face field; empty: the face's family name
        int pixelSize = 0;     // the em, in pixels
        std::vector<uint32_t> codepoints;
        int maxPageSide = 4096;
    };

    // Parses "32-126,160-255,8364" into code points (sorted, no repeats).
    // False with a reason on anything else.
    static bool parseCharList(const std::string& text, std::vector<uint32_t>& out,
                              std::string& error);

    // False with a reason (naming the file) when the face cannot be loaded or the
    // glyphs do not fit on one page; nothing is written then. Code points the face
    // lacks are left out and counted in skippedCount().
    bool bake(const Options& options, std::string& error);

    int skippedCount() const { return _skipped; }
    int glyphCount() const { return _glyphs; }
    int kerningCount() const { return _kernings; }

  private:
    int _skipped = 0;
    int _glyphs = 0;
    int _kernings = 0;
};

}  // namespace tools
