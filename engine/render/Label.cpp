/*
 * Turns a string into textured glyph quads once, then redraws those quads until the text or
 * alignment changes. Layout decodes the text, measures every line, places a quad per visible glyph
 * in node space and groups the quads by font page; drawing then walks one page's run at a time.
 * Both layout passes must move the pen alike, or alignment would use the wrong widths. Colour
 * changes only repaint the stored quads, while shadow, outline and the stretching of small text
 * are worked out during drawing and never alter the layout.
 */
#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fonts.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/QuadMath.h"
#include "engine/render/Texture.h"
#include "engine/render/Textures.h"

namespace engine {

namespace {

// UTF-8 to code points; a broken sequence becomes U+FFFD.
void decodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
    out.clear();
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80) cp = c, extra = 0;
        else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, extra = 1;
        else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, extra = 2;
        else if ((c & 0xF8) == 0xF0) cp = c & 0x07, extra = 3;
        else {
            // A stray continuation byte or an invalid lead byte costs one replacement character
            // and one byte.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so whatever broke the sequence is decoded in its own
            // right: C3 41 gives U+FFFD and then "A".
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
}

}  // namespace

// Shared by all labels; 0 turns the stretching off.
float Label::s_minimumCapPixels = 0;

Label* Label::fromFont(const std::string& fontFile, const std::string& text,
                               TextHAlignment alignment) {
    return makeFloating(new Label,
                        [&](Label* l) { return l->initFromFont(fontFile, text, alignment); });
}

bool Label::initFromFont(const std::string& fontFile, const std::string& text,
                           TextHAlignment alignment) {
    setAnchorPoint({0.5f, 0.5f});
    _hAlign = alignment;
    _font = Fonts::shared().getFont(fontFile);
    if (_font) {
        for (size_t p = 0; p < _font->pageCount(); ++p) {
            Texture* page = Textures::shared().load(_font->pagePath(p));
            if (page && _font->pagesPremultiplied()) page->setPremultiplied();
            if (!page)
                log("font: %s: page picture '%s' cannot be loaded; its glyphs are not drawn",
                    fontFile.c_str(), _font->pageFile(p).c_str());
            // A page that failed to load still takes its slot, because glyphs find their texture
            // by page number; layout skips glyphs whose slot is empty.
            _pages.emplace_back(page);
        }
    }
    _text = text;
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    layout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    // Needs no new layout, since layout never reads the vertical alignment.
    _vAlign = v;
    setHorizontalAlignment(h);
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    if (h == _hAlign) return;
    _hAlign = h;
    layout();
}

void Label::onDisplayedColorChanged() {
    Color3B c = getDisplayedColor();
    uint8_t a = getDisplayedOpacity();
    // Positions stay valid, so recolouring in place is enough. Outline and shadow colours are not
    // stored in the quads; draw applies them to its copies.
    for (Quad& q : _glyphs) QuadMath::setColor(q, c, a);
}

Rect Label::getDrawnBounds() const {
    Rect r = QuadMath::bounds(_glyphs.data(), _glyphs.size());
    // Room for the taller drawing of small text, so it is never culled early.
    if (s_minimumCapPixels > 0 && r.size.height > 0) {
        // Half of the largest possible growth goes on each side: a block 40 high gains 5 below and
        // 5 above, whatever stretch is drawn in the end.
        const float grow = r.size.height * (kMostStretch - 1) * 0.5f;
        r.origin.y -= grow;
        r.size.height += 2 * grow;
    }
    return r;
}

float Label::capHeightInFontPixels() const {
    if (!_font) return 0;
    if (const BitmapGlyph* h = _font->glyph('H'); h && h->height > 0) return float(h->height);
    return 0.7f * float(_font->lineHeight());
}

float Label::verticalStretch(const AffineTransform& transform) const {
    if (s_minimumCapPixels <= 0 || !_font) return 1;
    float k = Stage::shared().getArtScale();
    if (k <= 0) k = 1;
    // Screen pixels per node unit upwards: the transform's y column, then points to pixels.
    const float up = std::hypot(transform.c, transform.d) * Stage::shared().pointsToPixels();
    // Font pixels become node units, then screen pixels: capitals of 28 at art scale 2 with 0.5
    // pixels per unit come out 7 high. A minimum of 8 then gives a stretch of 8/7, about 1.14.
    const float cap = capHeightInFontPixels() / k * up;
    // A zero height, as from a transform that flattens the text, must leave before the division
    // below.
    if (cap <= 0 || cap >= s_minimumCapPixels) return 1;
    return std::min(kMostStretch, s_minimumCapPixels / cap);
}

void Label::layout() {
    drawnBoundsChanged();
    _glyphs.clear();
    _capMiddle.clear();
    _glyphPage.clear();
    _pageEnd.clear();
    _lineWidths.clear();
    _lines = 0;
    if (!_font) {
        setContentSize({});
        return;
    }
    decodeUtf8(_text, _codepoints);
    // First pass: line widths (the pen's advance, kerning included).
    float pen = 0;
    uint32_t previous = 0;
    for (uint32_t cp : _codepoints) {
        if (cp == '\n') {
            _lineWidths.push_back(pen);
            pen = 0;
            // Zero means no glyph to the left, so kerning never reaches across a line break.
            previous = 0;
            continue;
        }
        const BitmapGlyph* g = _font->glyph(cp);
        // A character the font lacks takes no width and leaves `previous` alone, so its neighbours
        // are kerned as if they were adjacent. The second pass does the same.
        if (!g) continue;
        if (previous) pen += float(_font->kerning(previous, cp));
        pen += float(g->xadvance);
        previous = cp;
    }
    // The last line has no newline to close it. This also adds an entry for empty text, which is
    // why the line count tests the text itself; "a\n" counts as two lines.
    _lineWidths.push_back(pen);
    _lines = _text.empty() ? 0 : int(_lineWidths.size());
    float width = _lines ? *std::max_element(_lineWidths.begin(), _lineWidths.end()) : 0;
    float lineHeight = float(_font->lineHeight());
    float height = lineHeight * float(_lines);

    float k = Stage::shared().getArtScale();
    if (k <= 0) k = 1;
    float inv = 1.0f / k;
    const float capHalf = capHeightInFontPixels() * 0.5f;
    Color3B color = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    // Second pass: quads, in font pixels with y up from the block's bottom.
    int line = 0;
    float align = _hAlign == TextHAlignment::Left ? 0 : _hAlign == TextHAlignment::Center ? 0.5f : 1;
    // With the widest line at 100, a line of 60 starts at 0, 20 or 40 for left, centre or right.
    auto lineStart = [&](int l) { return (width - _lineWidths[size_t(l)]) * align; };
    pen = _lines ? lineStart(0) : 0;
    previous = 0;
    for (uint32_t cp : _codepoints) {
        if (cp == '\n') {
            ++line;
            pen = lineStart(line);
            previous = 0;
            continue;
        }
        const BitmapGlyph* g = _font->glyph(cp);
        if (!g) continue;
        if (previous) pen += float(_font->kerning(previous, cp));
        previous = cp;
        if (g->width > 0 && g->height > 0 && size_t(g->page) < _pages.size() && _pages[g->page]) {
            const Texture* page = _pages[g->page].get();
            float pw = float(page->getPixelWidth()), ph = float(page->getPixelHeight());
            // Font offsets run down from the line's top while node y runs up. With two lines of
            // 20, a glyph on the second with yoffset 4 has its top at 40 - 20 - 4 = 16.
            float top = height - float(line) * lineHeight - float(g->yoffset);
            float x0 = pen + float(g->xoffset), y0 = top - float(g->height);
            Quad q;
            QuadMath::setRect(q, x0 * inv, y0 * inv, (x0 + float(g->width)) * inv, top * inv);
            float u0 = float(g->x) / pw, u1 = float(g->x + g->width) / pw;
            float v0 = float(g->y) / ph, v1 = float(g->y + g->height) / ph;
            q.bl.u = q.tl.u = u0;
            q.br.u = q.tr.u = u1;
            // The page's rows count downwards from the top, so the smaller v belongs to the upper
            // corners.
            q.tl.v = q.tr.v = v0;
            q.bl.v = q.br.v = v1;
            QuadMath::setColor(q, color, opacity);
            _glyphs.push_back(q);
            // The line's baseline plus half a capital's height: the level that stays put when draw
            // stretches the glyph.
            _capMiddle.push_back((height - float(line) * lineHeight - float(_font->base()) + capHalf) * inv);
            _glyphPage.push_back(g->page);
        }
        // Glyphs without a picture, such as a space, still move the pen.
        pen += float(g->xadvance);
    }
    // Group by page so each page is one run (one page is the usual case).
    size_t pages = _pages.size();
    if (pages > 1) {
        // The drawing scratch is borrowed for the sorted quads. Text order is kept within a page,
        // and `middles` is reordered in step: pages 0, 1, 0 become glyphs 0, 2, 1 with run ends 2
        // and 3.
        _world.clear();
        std::vector<float> middles;
        middles.reserve(_capMiddle.size());
        for (size_t p = 0; p < pages; ++p) {
            for (size_t i = 0; i < _glyphs.size(); ++i)
                if (size_t(_glyphPage[i]) == p) {
                    _world.push_back(_glyphs[i]);
                    middles.push_back(_capMiddle[i]);
                }
            _pageEnd.push_back(uint32_t(_world.size()));
        }
        _glyphs.swap(_world);
        _capMiddle.swap(middles);
    } else {
        _pageEnd.push_back(uint32_t(_glyphs.size()));
    }
    setContentSize({width * inv, height * inv});
}

void Label::setOutline(Color4B color, float width) {
    _outlineColor = color;
    _outlineWidth = width > 0 ? width : 0;
}

void Label::setShadow(Color4B color, Vec2 offset) {
    _shadowColor = color;
    _shadowOffset = offset;
    _hasShadow = true;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (_glyphs.empty() || getDisplayedOpacity() == 0) return;
    // Each copy: a move in world space and a colour (none: the glyph's own).
    struct Copy {
        float dx, dy;
        const Color4B* color;
    };
    // Room for the most there can be: one shadow, eight outline copies and the text itself.
    Copy copies[10];
    size_t count = 0;
    if (_hasShadow) copies[count++] = {_shadowOffset.x, _shadowOffset.y, &_shadowColor};
    if (_outlineWidth > 0) {
        // 0.7071 is about half the square root of two, so the diagonal copies lie as far out as
        // the straight ones.
        const float r = _outlineWidth, d = _outlineWidth * 0.7071f;
        const float around[8][2] = {{r, 0}, {-r, 0}, {0, r}, {0, -r},
                                    {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const auto& o : around) copies[count++] = {o[0], o[1], &_outlineColor};
    }
    copies[count++] = {0, 0, nullptr};
    const uint8_t opacity = getDisplayedOpacity();
    const float stretch = verticalStretch(transform);

    uint32_t begin = 0;
    for (size_t p = 0; p < _pageEnd.size(); ++p) {
        uint32_t end = _pageEnd[p];
        if (end > begin && _pages[p]) {
            // Straight into the renderer's frame when it has room, else through the scratch.
            size_t n = end - begin;
            // Asks for all copies of the run at once. Null sends the same quads through `_world`
            // and drawQuads instead.
            Quad* out = renderer.appendQuads(_pages[p].get(), n * count, _blend);
            bool direct = out != nullptr;
            if (!direct) {
                _world.resize(n * count);
                out = _world.data();
            }
            // Every rim first, then the text over all of it: a letter's rim
            // never covers its neighbour's face.
            Quad* q = out;
            for (size_t c = 0; c < count; ++c) {
                const Copy& copy = copies[c];
                for (size_t i = 0; i < n; ++i, ++q) {
                    if (stretch == 1) {
                        QuadMath::transformRect(_glyphs[begin + i], transform, *q);
                    } else {
                        Quad tall = _glyphs[begin + i];
                        const float mid = _capMiddle[begin + i];
                        // Both edges move away from the capitals' middle: with a middle of 10 and
                        // a stretch of 1.25, edges at 6 and 14 go to 5 and 15. Working on a copy
                        // keeps the laid-out quad intact.
                        tall.bl.y = tall.br.y = mid + (tall.bl.y - mid) * stretch;
                        tall.tl.y = tall.tr.y = mid + (tall.tl.y - mid) * stretch;
                        QuadMath::transformRect(tall, transform, *q);
                    }
                    if (!copy.color) continue;
                    for (QuadVertex* v : {&q->bl, &q->br, &q->tl, &q->tr}) {
                        // Shifted after the transform, so the label's own scale and rotation do
                        // not affect the offset.
                        v->x += copy.dx;
                        v->y += copy.dy;
                    }
                    const Color4B& k = *copy.color;
                    // Multiplies the two alphas with rounding, so the rim fades along with the
                    // label: 200 at opacity 128 gives 100.
                    QuadMath::setColor(*q, k.rgb(), uint8_t((k.a * opacity + 127) / 255));
                }
            }
            if (!direct) renderer.drawQuads(_pages[p].get(), out, n * count, _blend);
        }
        // Moves on even when a page drew nothing, since each run starts where the one before
        // ended.
        begin = end;
    }
}

}  // namespace engine
