/*
 * Keeps RGBA pixels in one tightly packed vector and moves them between images and PNG files. Load
 * and save pass through a byte string, so libpng works on memory and the FileUtil helpers do the
 * disk access. Load decodes into a second image and moves it in only once decoding has succeeded.
 */
#include "tools/PngImage.h"

#include "tools/FileUtil.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace tools {

// Negative sides become 0. Members initialise in declaration order, so _pixels sees the clamped
// sides, and size_t keeps the product from overflowing int.
PngImage::PngImage(int width, int height)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(static_cast<size_t>(_width) * _height * 4, 0) {}

void PngImage::copyFrom(const PngImage& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= _height) continue;
        // With x = -3, a source 10 wide and a target 100 wide, x0 is 0 and x1 is 7: seven pixels
        // are read from source column 3.
        const int x0 = std::max(0, x);
        const int x1 = std::min(_width, x + src.width());
        if (x0 >= x1) continue;
        std::memcpy(pixel(x0, dy), src.pixel(x0 - x, sy), static_cast<size_t>(x1 - x0) * 4);
    }
}

bool PngImage::load(const std::string& path, std::string& error) {
    *this = PngImage();
    std::string bytes;
    if (!readWholeFile(path, bytes, error)) return false;

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = path + ": not a readable PNG (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        error = path + ": image size " + std::to_string(image.width) + " x " +
                std::to_string(image.height) + " is outside 1.." + std::to_string(kMaxSide);
        png_image_free(&image);
        return false;
    }
    // Makes libpng convert palette, grey or 16-bit files to the 4 bytes per pixel that _pixels is
    // sized for.
    image.format = PNG_FORMAT_RGBA;
    PngImage result(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, result._pixels.data(), 0, nullptr)) {
        error = path + ": damaged PNG (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    *this = std::move(result);
    return true;
}

bool PngImage::save(const std::string& path, std::string& error) const {
    if (empty()) {
        error = path + ": refusing to write an empty image";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;

    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the encoded size; the second call fills the string.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, _pixels.data(), 0, nullptr)) {
        error = path + ": PNG encoding failed (" + image.message + ")";
        return false;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, _pixels.data(), 0, nullptr)) {
        error = path + ": PNG encoding failed (" + image.message + ")";
        return false;
    }
    bytes.resize(size);
    return writeFileAtomically(path, bytes, error);
}

}  // namespace tools
