// Fuzzes the bitmap font reader: any bytes as a .fnt file. An accepted font
// must be one labels can lay out: a positive line height, pages numbered from
// 0, and every glyph on an existing page and inside its picture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/BitmapFont.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"

using fuzz::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto font = engine::BitmapFont::parse("fuzz.fnt", text);
    if (!font) return 0;
    check(font->lineHeight() > 0, "an accepted font has a positive line height");
    check(font->pageCount() >= 1, "an accepted font has a page");
    for (size_t p = 0; p < font->pageCount(); ++p)
        check(!font->pageFile(p).empty(), "every page names its picture");
    // The ASCII table and, for a few ids past it, the map behind it.
    const uint32_t ids[] = {0x100, 0x263A, 0x1F600, 0xFFFFFFFF};
    auto checkGlyph = [&](uint32_t id) {
        const engine::BitmapGlyph* g = font->glyph(id);
        if (!g) return;
        check(g->id == id, "a glyph is found under its own id");
        check(g->page >= 0 && static_cast<size_t>(g->page) < font->pageCount(),
              "a glyph's page exists");
        check(g->x >= 0 && g->y >= 0 && g->width >= 0 && g->height >= 0,
              "a glyph's rectangle is not negative");
        if (font->pageWidth() > 0 && font->pageHeight() > 0)
            check(g->x + g->width <= font->pageWidth() && g->y + g->height <= font->pageHeight(),
                  "a glyph lies inside its page");
    };
    for (uint32_t id = 0; id < 256; ++id) checkGlyph(id);
    for (uint32_t id : ids) checkGlyph(id);
    (void)font->kerning('A', 'V');
    return 0;
}
