// Reads a PNG into 8-bit RGBA for the asset tests, and writes small fixture
// images; through libpng's simplified API, the same decoder the game uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace asset_tests {

class PngPixels {
  public:
    PngPixels() = default;
    PngPixels(int width, int height)
        : _width(width), _height(height), _rgba(size_t(width) * height * 4) {}

    // False with a reason when the file is missing or not a PNG.
    bool load(const std::string& path, std::string& error);
    bool save(const std::string& path) const;

    int width() const { return _width; }
    int height() const { return _height; }
    uint8_t* at(int x, int y) { return &_rgba[(size_t(y) * _width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &_rgba[(size_t(y) * _width + x) * 4]; }
    // The pixel as 0xRRGGBBAA, for readable comparisons in failures.
    uint32_t rgba(int x, int y) const;

  private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _rgba;
};

}  // namespace asset_tests
