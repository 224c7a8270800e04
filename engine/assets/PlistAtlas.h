// Reading sprite-sheet atlases: the XML property list that names every frame
// of one texture page, with its rectangle, rotation, trim offset and source
// size. Only parses; engine/render turns the result into sprite frames.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct AtlasFrame {
    std::string name;
    // Pixels in the page, origin top left. Width and height are those of the
    // picture as shown; a rotated frame occupies height x width in the page.
    Rect rect;
    bool rotated = false;  // stored turned 90 degrees clockwise
    // Where the trimmed rectangle's centre sits relative to the untrimmed
    // picture's centre, in pixels, y up.
    Vec2 offset;
    Size sourceSize;  // the untrimmed picture
};

struct AtlasData {
    std::string textureFileName;  // relative to the atlas file's folder
    Size pageSize;                // {0, 0} when the metadata does not say
    std::vector<AtlasFrame> frames;
    // Our packer's additions: the page's colours are already multiplied by
    // alpha, and where in it (pixels from the top left) a spot of opaque white is.
    bool premultiplied = false;
    bool hasWhiteTexel = false;
    Vec2 whiteTexel;
};

class PlistAtlas {
public:
    // Parses the plist text. `name` only labels log lines. A malformed frame
    // is logged ("atlas: NAME: frame 'x': bad rect '{{1,2}'") and skipped;
    // false (with a log line) when the file as a whole is unusable.
    static bool parse(const std::string& name, const char* text, size_t size, AtlasData& out);

    // "{{x,y},{w,h}}" and "{x,y}", as written in the plist strings. False on
    // anything else; spaces are allowed around the numbers.
    static bool parseRect(const std::string& text, Rect& out);
    static bool parsePair(const std::string& text, float& a, float& b);
};

}  // namespace engine
