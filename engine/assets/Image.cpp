/*
 * Holds the memory and pixel operations of an RGBA picture, four bytes a pixel, and writes it out
 * as a PNG file. Pixel storage comes from allocatePixelBytes and goes back through freePixelBytes,
 * which must agree on the size that separates page mappings from heap blocks. The in-place
 * operations walk the whole buffer, and writePngFile encodes in memory before it touches the disk.
 */
#include "engine/assets/Image.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

#if !defined(__EMSCRIPTEN__)
// Below this the general heap serves as well (icons, fixtures, small pictures). The browser
// build keeps the ordinary heap for all of them.
constexpr size_t kOwnPagesFrom = 256 * 1024;
#endif

}  // namespace

uint8_t* allocatePixelBytes(size_t n) {
#if !defined(__EMSCRIPTEN__)
    if (n >= kOwnPagesFrom) {
        void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<uint8_t*>(p);
    }
#endif
    // malloc(0) may return null, which would look like running out of memory, so one byte is asked
    // for instead.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return static_cast<uint8_t*>(p);
}

void freePixelBytes(uint8_t* p, size_t n) noexcept {
#if !defined(__EMSCRIPTEN__)
    // n must be the size the block was allocated with, as it alone picks the release call: 300000
    // is over 262144 and goes to munmap, 1000 goes to free.
    if (n >= kOwnPagesFrom) {
        munmap(p, n);
        return;
    }
#else
    (void)n;
#endif
    std::free(p);
}

Image::Image(uint32_t width, uint32_t height)
    : _width(width), _height(height), _pixels(size_t(width) * height * 4, 0) {}

void Image::setPixel(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x >= _width || y >= _height) return;
    uint8_t* p = pixel(x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

void Image::fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = r;
        _pixels[i + 1] = g;
        _pixels[i + 2] = b;
        _pixels[i + 3] = a;
    }
}

void Image::clear() {
    _width = _height = 0;
    // Swapping with an empty temporary gives the memory back at once; clearing the vector would
    // keep its capacity.
    PixelBytes().swap(_pixels);
}

void Image::premultiply() {
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        unsigned a = _pixels[i + 3];
        if (a == 255) continue;
        // Rounded, so that a round trip through unpremultiply stays close.
        for (int c = 0; c < 3; ++c) _pixels[i + c] = uint8_t((_pixels[i + c] * a + 127) / 255);
    }
}

// Rounding can lose a step: colour 200 at alpha 128 premultiplies to 100 and comes back as 199.
void Image::unpremultiply() {
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        unsigned a = _pixels[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            _pixels[i] = _pixels[i + 1] = _pixels[i + 2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            unsigned v = (_pixels[i + c] * 255u + a / 2) / a;
            // A colour above its alpha is not valid premultiplied data and would not fit a byte:
            // 200 at alpha 100 gives 510, held to 255.
            _pixels[i + c] = uint8_t(v > 255 ? 255 : v);
        }
    }
}

void Image::flipRows() {
    size_t stride = size_t(_width) * 4;
    std::vector<uint8_t> row(stride);
    // With an odd height the middle row stays put: 5 rows take 2 swaps.
    for (uint32_t y = 0; y < _height / 2; ++y) {
        uint8_t* a = _pixels.data() + y * stride;
        uint8_t* b = _pixels.data() + (_height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}




bool Image::writePngFile(const std::string& path, std::string* error) const {
    std::vector<uint8_t> bytes;
    if (!encodePng(bytes, error)) return false;
    std::string temp = path + kUnfinishedSuffix;
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        setError(error, "cannot create '" + temp + "': " + std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    // Saved here because fclose and remove may change errno before the message is built.
    int savedErrno = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::remove(temp.c_str());
        setError(error, "cannot write '" + path + "': " + std::strerror(savedErrno));
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        setError(error, "cannot rename '" + temp + "' to '" + path + "': " + std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
