// Reads a baked text-format .fnt file and its page so the contact sheet can
// write names and font samples. Only what our own baker writes is supported:
// one page, glyphs in the alpha channel.
#pragma once

#include "tools/PngImage.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace tools {

class BitmapFont {
  public:
    struct Char {
        int x = 0, y = 0, width = 0, height = 0;
        int xoffset = 0, yoffset = 0, xadvance = 0;
    };
    struct Colour {
        uint8_t r = 0, g = 0, b = 0;
    };

    // False with a reason when the file or its page is missing or malformed.
    bool load(const std::string& fntPath, std::string& error);

    int lineHeight() const { return _lineHeight; }
    const std::map<uint32_t, Char>& chars() const { return _chars; }

    // Width in pixels of one line of UTF-8 text; unknown characters count as nothing.
    int measure(const std::string& text) const;
    // Draws one line with its top at y, blending the glyph coverage in colour.
    void draw(PngImage& canvas, int x, int y, const std::string& text, Colour colour) const;

  private:
    int kerning(uint32_t first, uint32_t second) const;

    int _lineHeight = 0;
    std::map<uint32_t, Char> _chars;
    std::map<std::pair<uint32_t, uint32_t>, int> _kernings;
    PngImage _page;
};

}  // namespace tools
