// Test pictures drawn in code, and writers for the small atlases and fonts
// the render tests load: everything a golden image depends on is made here,
// so the goldens never depend on the game's art.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Image.h"

namespace render_testing {

// Four coloured quarters (top left red, top right green, bottom left blue,
// bottom right yellow), opaque: flips and turns show at a glance.
engine::Image quarters(int w, int h);
// A disc whose alpha falls from 255 in the middle to 0 at the rim.
engine::Image softDisc(int size);
// A panel for nine-slice tests: dark 3-pixel border, light inside, and a
// differently coloured 3x3 mark in each corner.
engine::Image panel(int size);
engine::Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

struct FixtureFrame {
    std::string name;
    engine::Image image;
    bool rotate = false;  // store turned 90 degrees clockwise
    // Trim: keep only this rectangle of the picture (x, y, w, h); w = 0 keeps all.
    int trimX = 0, trimY = 0, trimW = 0, trimH = 0;
};

// Packs the frames left to right into "<atlas>.png" and writes "<atlas>.plist"
// in dir. Returns false when a file cannot be written.
bool writeAtlas(const std::string& dir, const std::string& atlas,
                const std::vector<FixtureFrame>& frames);
// The engine's built-in font written as "<name>.fnt" + "<name>.png".
bool writeFont(const std::string& dir, const std::string& name, int scale);

}  // namespace render_testing
