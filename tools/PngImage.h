// An 8-bit RGBA image in memory (straight alpha, rows top to bottom) with PNG
// load and save through libpng's simplified API. Loading caps the size before
// allocating, so a damaged or hostile file cannot ask for gigabytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class PngImage {
  public:
    // Larger images are refused on load; the biggest page we write is 4096.
    static constexpr int kMaxSide = 16384;

    PngImage() = default;
    PngImage(int width, int height);  // fully transparent

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }

    // Pointer to the 4 bytes of pixel (x, y); the caller keeps x, y in range.
    uint8_t* pixel(int x, int y) { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const {
        return &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    }
    const std::vector<uint8_t>& pixels() const { return _pixels; }

    // Copies every pixel of src to (x, y) without blending; clipped to this image.
    void copyFrom(const PngImage& src, int x, int y);

    // False with a reason (naming the file) when the file is missing, not a
    // PNG, damaged or too large; the image is left empty then.
    bool load(const std::string& path, std::string& error);
    // Same bytes for the same pixels every time (fixed libpng settings).
    bool save(const std::string& path, std::string& error) const;

  private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace tools
