// Reading finished frames back from GL: screenshots and golden-image tests.
// Rows come out top first with straight alpha, as PNG files want them.
#pragma once

#include <string>

#include "engine/assets/Image.h"

namespace engine {

class PixelReadback {
public:
    // A rectangle of a framebuffer (0 = the window's), in GL pixels from the
    // bottom-left corner. Empty on failure.
    static Image read(unsigned framebuffer, int x, int y, int width, int height);
    // The same, written as a PNG; false and a "png:" log line on failure.
    static bool savePng(const std::string& path, unsigned framebuffer, int x, int y, int width,
                        int height);
};

}  // namespace engine
