// PNG decoding and encoding through libpng's simplified API (the desktop build): actively
// patched, and it checks the size from the header before any pixel memory is allocated.
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/Image.h"

namespace engine {

namespace {

png_image freshImage() {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool looksLikePng(const uint8_t* bytes, size_t size) {
    return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

// Begins a read and checks the size against the limit. On success the image
// holds libpng state that the caller must finish or free.
bool beginRead(png_image& image, const uint8_t* bytes, size_t size, uint32_t maxEdge,
               std::string* error) {
    if (!bytes || size == 0) {
        setError(error, "empty file");
        return false;
    }
    if (!looksLikePng(bytes, size)) {
        setError(error, "not a PNG file");
        return false;
    }
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        setError(error, std::string("bad PNG header: ") + image.message);
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0) {
        setError(error, "image " + std::to_string(image.width) + "x" +
                            std::to_string(image.height) + " has no pixels");
        png_image_free(&image);
        return false;
    }
    if (image.width > maxEdge || image.height > maxEdge) {
        setError(error, "image " + std::to_string(image.width) + "x" +
                            std::to_string(image.height) + " is larger than the " +
                            std::to_string(maxEdge) + "x" + std::to_string(maxEdge) + " limit");
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace

bool Image::readPngSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height,
                        std::string* error, uint32_t maxEdge) {
    png_image image = freshImage();
    if (!beginRead(image, bytes, size, maxEdge, error)) return false;
    width = image.width;
    height = image.height;
    png_image_free(&image);
    return true;
}

bool Image::decodePng(const uint8_t* bytes, size_t size, std::string* error, uint32_t maxEdge) {
    clear();
    png_image image = freshImage();
    if (!beginRead(image, bytes, size, maxEdge, error)) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        setError(error, std::string("bad PNG data: ") + image.message);
        png_image_free(&image);
        return false;
    }
    _width = image.width;
    _height = image.height;
    _pixels = std::move(pixels);
    return true;
}

bool Image::encodePng(std::vector<uint8_t>& out, std::string* error) const {
    out.clear();
    if (empty()) {
        setError(error, "empty image");
        return false;
    }
    png_image image = freshImage();
    image.width = _width;
    image.height = _height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, _pixels.data(), 0, nullptr)) {
        setError(error, std::string("PNG encoding failed: ") + image.message);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, _pixels.data(), 0, nullptr)) {
        setError(error, std::string("PNG encoding failed: ") + image.message);
        out.clear();
        return false;
    }
    out.resize(size);
    return true;
}

}  // namespace engine
