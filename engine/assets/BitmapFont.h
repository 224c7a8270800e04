// A bitmap font in the bitmap font text format (info, common, page, char and
// kerning lines): glyph rectangles in the page pictures, offsets, advances
// and kerning pairs, all in the pixels of the scale folder the file is in.
// Only data; labels in engine/render lay text out with it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BitmapGlyph {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // in the page, origin top left
    int xoffset = 0, yoffset = 0;             // from the pen and the line top
    int xadvance = 0;
    int page = 0;
};

class BitmapFont {
public:
    // Parses .fnt text. `name` labels log lines ("font: NAME: line 7: ...").
    // Returns null (after a log line) when the font cannot be used at all;
    // single bad glyph or kerning lines are logged and skipped.
    static std::shared_ptr<BitmapFont> parse(const std::string& name, const std::string& text);

    const std::string& name() const { return _name; }
    const std::string& face() const { return _face; }
    int size() const { return _size; }
    int lineHeight() const { return _lineHeight; }
    int base() const { return _base; }
    int pageWidth() const { return _scaleW; }
    int pageHeight() const { return _scaleH; }
    size_t pageCount() const { return _pages.size(); }
    const std::string& pageFile(size_t page) const { return _pages[page]; }
    // The page picture's path: the folder of the .fnt file plus its name.
    std::string pagePath(size_t page) const { return _directory + _pages[page]; }
    void setDirectory(std::string dir) { _directory = std::move(dir); }
    // The page pictures hold colours already multiplied by alpha ("premultiplied=1" on the
    // page lines, as fonts packed into a sprite sheet have).
    bool pagesPremultiplied() const { return _premultiplied; }

    const BitmapGlyph* glyph(uint32_t codepoint) const {
        if (codepoint < _ascii.size()) return _ascii[codepoint] >= 0 ? &_glyphs[_ascii[codepoint]] : nullptr;
        auto it = _others.find(codepoint);
        return it == _others.end() ? nullptr : &_glyphs[it->second];
    }
    int kerning(uint32_t first, uint32_t second) const {
        if (_kerning.empty()) return 0;
        auto it = _kerning.find((uint64_t(first) << 32) | second);
        return it == _kerning.end() ? 0 : it->second;
    }
    size_t glyphCount() const { return _glyphs.size(); }
    size_t kerningCount() const { return _kerning.size(); }

private:
    BitmapFont() { _ascii.fill(-1); }
    void addGlyph(const BitmapGlyph& g);

    std::string _name, _face, _directory;
    int _size = 0, _lineHeight = 0, _base = 0, _scaleW = 0, _scaleH = 0;
    bool _premultiplied = false;
    std::vector<std::string> _pages;
    std::vector<BitmapGlyph> _glyphs;
    std::array<int, 256> _ascii;
    std::unordered_map<uint32_t, int> _others;
    std::unordered_map<uint64_t, int> _kerning;
};

}  // namespace engine
