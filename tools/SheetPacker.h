// Packs the frames of one sprite sheet into a single page PNG and writes the
// property list that names each frame's rectangle. Frames are never rotated. With
// trimming on, a frame keeps only the box around its visible pixels and one transparent
// pixel more on each side (the plist says where that box lies in the whole picture), so
// the drawn quad covers no more than what can show: the same picture for less fill and a
// smaller page. Each frame is surrounded by a copy of its own edge pixels so that
// filtering at fractional scales never pulls in a neighbour's colours.
// Baked fonts may share the page: their glyph page goes in whole and their
// .fnt is written again pointing into the sheet, so text and sprites of one
// sheet draw together. A sheet can also hold a few glyphs of a font that lives
// in another sheet, under a name of their own, so one screen's few words in
// that face draw with the rest of the screen. The page also holds a small block of opaque white that
// plain-colour quads draw from. Pixels are stored premultiplied by alpha (the
// plist says so), which is what the renderer blends with.
#pragma once

#include "tools/PngImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class SheetPacker {
  public:
    // Each frame's edge is repeated once on every side: neighbours end up 2 px apart.
    static constexpr int kExtrude = 1;

    explicit SheetPacker(std::string sheetName);

    // The frame is named after the file ("qm_coin.png"). False with a reason
    // for an unreadable image or a name that is already in the sheet.
    bool addFrameFile(const std::string& pngPath, std::string& error);
    // A baked font of one page: the page comes from beside the .fnt file.
    // False with a reason when either cannot be read or the font has more pages.
    bool addFontFile(const std::string& fntPath, std::string& error);
    // Only the given characters of a baked font, each glyph cut out with the pixel
    // ring around it (so filtering reads what it read on the font's own page), written
    // as <copyName> ("raleway_bold_match.fnt"). Characters the font lacks are left out;
    // false with a reason when none is left or the font cannot be read.
    bool addFontCopy(const std::string& fntPath, const std::string& copyName,
                     const std::vector<uint32_t>& codepoints, std::string& error);

    // Writes "<outDir>/<sheet>.png" and "<outDir>/<sheet>.plist", and each
    // added font's .fnt. Nothing is written when the frames do not fit in
    // maxSide x maxSide. An empty sheet is a small page with only the white block.
    bool write(const std::string& outDir, int maxSide, std::string& error);

    size_t frameCount() const { return _frames.size(); }

    // Frames are trimmed when written, except those named in `whole` ("qm_9s_square.png"):
    // pictures that are cut into slices by their own edges (nine-slices) must keep them.
    void setTrimming(bool on, std::vector<std::string> whole = {});

    // Edge of the white block; its centre is sampled, so filtering sees only white.
    static constexpr int kWhiteSide = 4;

  private:
    struct Frame {
        std::string name;
        PngImage image;
        int x = 0;  // top-left of the image itself in the page
        int y = 0;
        // The whole picture's size, and where the kept box starts in it (from the top left);
        // the image's own size when it is not trimmed.
        int sourceW = 0, sourceH = 0;
        int trimX = 0, trimY = 0;
    };
    struct Glyph {
        uint32_t id = 0;
        Frame cut;  // the glyph and a one-pixel ring of its page around it
    };
    struct Font {
        std::string name;  // "raleway.fnt"
        std::string text;  // the .fnt as baked
        Frame page;        // the whole page; empty for a copy of some glyphs
        std::vector<Glyph> glyphs;  // a copy's glyphs that have pixels
        std::vector<uint32_t> kept;  // a copy's characters, sorted; empty: all of them
        bool isCopy() const { return !kept.empty(); }
    };

    static void extrude(PngImage& page, const Frame& frame);
    // Cuts the frame's image down to its visible pixels and a transparent ring; a frame
    // with no visible pixel, or none to spare, stays whole.
    static void trim(Frame& frame);
    // The font's text and page (read from beside the .fnt) into font; false with a reason.
    static bool readFont(const std::string& fntPath, Font& font, PngImage& page,
                         std::string& error);
    bool nameIsFree(const std::string& name, const std::string& fntPath, std::string& error) const;
    std::string plistText(int pageWidth, int pageHeight) const;
    // The font's .fnt with its page and glyph rectangles moved into this sheet.
    std::string fontText(const Font& font, int pageWidth, int pageHeight) const;

    std::string _sheetName;
    std::vector<Frame> _frames;
    std::vector<Font> _fonts;
    bool _trim = false;
    std::vector<std::string> _whole;
    Frame _white;
};

}  // namespace tools
