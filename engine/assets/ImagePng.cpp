// PNG decoding through libpng's simplified API (the desktop build): actively patched, and it
// checks the size from the header before any pixel memory is allocated. Encoding uses the full
// API, which lets us choose fast settings.
#include <png.h>

#include <cstdio>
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
    PixelBytes pixels(PNG_IMAGE_SIZE(image));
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

// One pass of libpng's full writer into memory. Compression level 1 and no row filters: for
// screenshots and share pictures (flat colour, the game's own art) that is about ten times
// faster than the simplified writer, which also encodes everything twice to learn the size
// first, for files about a tenth larger. The pixels are the same whatever the settings.
namespace {

struct PngWrite {
    std::vector<uint8_t>* out;
    char message[200];
};

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* w = static_cast<PngWrite*>(png_get_io_ptr(png));
    w->out->insert(w->out->end(), data, data + length);
}

void onFlush(png_structp) {}

[[noreturn]] void onWriteError(png_structp png, png_const_charp message) {
    auto* w = static_cast<PngWrite*>(png_get_error_ptr(png));
    std::snprintf(w->message, sizeof w->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onWriteWarning(png_structp, png_const_charp) {}

// Only plain data lives across the setjmp: libpng's errors come back here by longjmp.
bool writePng(PngWrite& w, const uint8_t* pixels, uint32_t width, uint32_t height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, onWriteError,
                                              onWriteWarning);
    if (!png) {
        std::snprintf(w.message, sizeof w.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) std::snprintf(w.message, sizeof w.message, "out of memory");
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &w, onWrite, onFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    const size_t stride = size_t(width) * 4;
    for (uint32_t y = 0; y < height; ++y) png_write_row(png, pixels + y * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool Image::encodePng(std::vector<uint8_t>& out, std::string* error) const {
    out.clear();
    if (empty()) {
        setError(error, "empty image");
        return false;
    }
    // Flat art packs to well under a byte a pixel; this is a first guess, not a limit.
    out.reserve(_pixels.size() / 8 + 1024);
    PngWrite w{&out, {0}};
    if (!writePng(w, _pixels.data(), _width, _height)) {
        setError(error, std::string("PNG encoding failed: ") + w.message);
        out.clear();
        return false;
    }
    return true;
}

}  // namespace engine
