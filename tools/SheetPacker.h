// Packs the frames of one sprite sheet into a single page PNG and writes the
// property list that names each frame's rectangle. Frames are neither rotated
// nor trimmed; each one is surrounded by a copy of its own edge pixels so that
// filtering at fractional scales never pulls in a neighbour's colours.
// Baked fonts may share the page: their glyph page goes in whole and their
// .fnt is written again pointing into the sheet, so text and sprites of one
// sheet draw together. The page also holds a small block of opaque white that
// plain-colour quads draw from. Pixels are stored premultiplied by alpha (the
// plist says so), which is what the renderer blends with.
#pragma once

#include "tools/PngImage.h"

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

    // Writes "<outDir>/<sheet>.png" and "<outDir>/<sheet>.plist", and each
    // added font's .fnt. Nothing is written when the frames do not fit in
    // maxSide x maxSide. An empty sheet is a small page with only the white block.
    bool write(const std::string& outDir, int maxSide, std::string& error);

    size_t frameCount() const { return _frames.size(); }

    // Edge of the white block; its centre is sampled, so filtering sees only white.
    static constexpr int kWhiteSide = 4;

  private:
    struct Frame {
        std::string name;
        PngImage image;
        int x = 0;  // top-left of the image itself in the page
        int y = 0;
    };
    struct Font {
        std::string name;  // "raleway.fnt"
        std::string text;  // the .fnt as baked
        Frame page;
    };

    static void extrude(PngImage& page, const Frame& frame);
    std::string plistText(int pageWidth, int pageHeight) const;
    // The font's .fnt with its page and glyph rectangles moved into this sheet.
    std::string fontText(const Font& font, int pageWidth, int pageHeight) const;

    std::string _sheetName;
    std::vector<Frame> _frames;
    std::vector<Font> _fonts;
    Frame _white;
};

}  // namespace tools
