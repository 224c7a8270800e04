/*
 * Reads and writes whole PNG files as tightly packed RGBA bytes, top row first; load fills a
 * separate object and replaces this one only on success, so a failed read keeps the old pixels.
 */
#include "tests/assets/PngPixels.h"

#include <png.h>

#include <cstring>

namespace asset_tests {

bool PngPixels::load(const std::string& path, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Must be set before finishing the read: libpng then converts grey, palette or 16-bit input to
    // the four bytes a pixel that the buffer is sized for.
    image.format = PNG_FORMAT_RGBA;
    PngPixels result(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, result._rgba.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    *this = std::move(result);
    return true;
}

bool PngPixels::save(const std::string& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, _rgba.data(), 0, nullptr) != 0;
}

uint32_t PngPixels::rgba(int x, int y) const {
    const uint8_t* p = at(x, y);
    // Widened before shifting, since 255 << 24 overflows int; bytes 1, 2, 3, 4 give 0x01020304.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace asset_tests
