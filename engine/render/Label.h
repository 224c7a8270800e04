// A line or block of text drawn with a bitmap font: "\n" breaks lines, lines
// are aligned left, centred or right within the block, kerning pairs apply.
// Anchor (0.5, 0.5); the content size is the text block in points (font
// pixels divided by the art scale). Changing the text lays it out
// again into the same glyph buffer, so counters and timers stay cheap.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/core/Ref.h"

namespace engine {

class BitmapFont;
class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // A missing or broken font is logged ("font: ...") and gives a label that
    // draws nothing, so the scene still builds.
    static Label* fromFont(const std::string& fontFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::Left);
    bool initFromFont(const std::string& fontFile, const std::string& text,
                        TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    // Kept for callers that centre text both ways; the block is exactly the
    // text's height, so it only matters once the label has a taller size.
    void setVerticalAlignment(TextVAlignment v) { _vAlign = v; }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    bool hasFont() const { return static_cast<bool>(_font); }
    void setBlendMode(BlendMode mode) { _blend = mode; }

    // An outline round every glyph (the glyphs drawn again in `color`, moved
    // `width` design points in eight directions) and a drop shadow (once more,
    // moved by `offset` design points), both under the text. They come from
    // the same font page as the text, so a label still draws in one batch;
    // the label's opacity fades them with it. Offsets are in design points
    // whatever the label's own scale, so small and big text get the same rim.
    void setOutline(Color4B color, float width = 1.0f);
    void clearOutline() { _outlineWidth = 0; }
    bool hasOutline() const { return _outlineWidth > 0; }
    Color4B getOutlineColor() const { return _outlineColor; }
    float getOutlineWidth() const { return _outlineWidth; }
    void setShadow(Color4B color, Vec2 offset = {1.0f, -1.0f});
    void clearShadow() { _hasShadow = false; }
    bool hasShadow() const { return _hasShadow; }
    // How many times each glyph is drawn: 1, plus 8 for an outline, plus 1 for a shadow.
    size_t copiesPerGlyph() const { return 1 + (hasOutline() ? 8 : 0) + (_hasShadow ? 1 : 0); }

    // Text whose capitals would come out shorter than this many screen pixels is
    // drawn taller, up to kMostStretch times, about the middle of each line's
    // capitals; widths, line spacing and the content size stay as laid out, so
    // nothing moves sideways and the lines keep their places. Small labels on
    // low-resolution screens stay legible this way. 0 (the default): as laid out.
    static constexpr float kMostStretch = 1.25f;
    static void setMinimumCapPixels(float pixels) { s_minimumCapPixels = pixels > 0 ? pixels : 0; }
    static float getMinimumCapPixels() { return s_minimumCapPixels; }
    // How many times taller than laid out the text is drawn under `transform` (1: not).
    float verticalStretch(const AffineTransform& transform) const;
    // The capitals' height in the font's pixels (its "H", else 0.7 of a line).
    float capHeightInFontPixels() const;

    // Glyph quads as laid out (node space), for tests.
    size_t getGlyphCount() const { return _glyphs.size(); }
    const Quad& getGlyphQuad(size_t i) const { return _glyphs[i]; }
    int getLineCount() const { return _lines; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Label() = default;
    void onDisplayedColorChanged() override;
    Rect getDrawnBounds() const override;
    void layout();

private:
    std::shared_ptr<const BitmapFont> _font;
    std::vector<Ref<Texture>> _pages;
    std::string _text;
    TextHAlignment _hAlign = TextHAlignment::Left;
    TextVAlignment _vAlign = TextVAlignment::Top;
    BlendMode _blend = BlendMode::Premultiplied;
    std::vector<Quad> _glyphs;      // node space, grouped by page
    std::vector<uint32_t> _pageEnd;  // end index in _glyphs of each page's run
    std::vector<float> _capMiddle;   // per glyph: the middle of its line's capitals, node y
    std::vector<Quad> _world;        // scratch for drawing, reused
    // Layout scratch, reused between texts.
    std::vector<uint32_t> _codepoints;
    std::vector<float> _lineWidths;
    std::vector<int> _glyphPage;
    int _lines = 0;
    Color4B _outlineColor{0, 0, 0, 255};
    float _outlineWidth = 0;
    Color4B _shadowColor{0, 0, 0, 255};
    Vec2 _shadowOffset{1.0f, -1.0f};
    bool _hasShadow = false;

    static float s_minimumCapPixels;
};

}  // namespace engine
