// A small 5x7 pixel font drawn into the engine itself, for on-screen frame
// statistics, the engine demo and tests: usable before (or without) any font
// asset. Printable ASCII; lower case shows as upper case.
#pragma once

#include <string>

#include "engine/assets/Image.h"

namespace engine {

class BuiltinFont {
public:
    static constexpr const char* kFontName = "builtin.fnt";
    static constexpr const char* kPageName = "builtin.png";

    // The font in the bitmap font text format, each pixel drawn as scale x scale.
    static std::string fntText(int scale, const std::string& pageFile = kPageName);
    // Its page: white glyphs on transparent, straight alpha.
    static Image pageImage(int scale);
    // Makes "builtin.fnt" usable by labels, at the current content scale
    // factor (font cache and texture cache entries).
    static void install();
};

}  // namespace engine
