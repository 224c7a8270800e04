// An RGBA8 picture in memory (rows top first) and its PNG decoding and
// encoding: libpng on the desktop (ImagePng.cpp), a header-only decoder for
// the game's own files in the browser (engine/web). Decoding checks
// width and height against a limit before any pixel memory is allocated.
// Pictures from the network go through PictureDecoder instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Big pixel buffers get pages of their own, handed back to the system the moment they are
// freed. From the general heap, a freed sheet's pixels (5 to 13 MB each, a few at start-up)
// stayed in the process: the allocator raises its own threshold for that after the first, and
// a later picture of that size is then carved from a heap that is never trimmed.
uint8_t* allocatePixelBytes(size_t n);
void freePixelBytes(uint8_t* p, size_t n) noexcept;

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}  // NOLINT: rebinding
    T* allocate(size_t n) { return reinterpret_cast<T*>(allocatePixelBytes(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept {
        freePixelBytes(reinterpret_cast<uint8_t*>(p), n * sizeof(T));
    }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
};
using PixelBytes = std::vector<uint8_t, PixelAllocator<uint8_t>>;

class Image {
public:
    // Pictures larger than this in either direction are refused unless the
    // caller passes its own limit.
    static constexpr uint32_t kDefaultMaxEdge = 4096;

    Image() = default;
    Image(uint32_t width, uint32_t height);  // transparent black

    uint32_t width() const { return _width; }
    uint32_t height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    uint8_t* data() { return _pixels.data(); }
    const uint8_t* data() const { return _pixels.data(); }
    size_t byteSize() const { return _pixels.size(); }
    uint8_t* pixel(uint32_t x, uint32_t y) { return _pixels.data() + 4 * (size_t(y) * _width + x); }
    const uint8_t* pixel(uint32_t x, uint32_t y) const {
        return _pixels.data() + 4 * (size_t(y) * _width + x);
    }
    void setPixel(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Drops the pixels and the size (after a texture upload, say).
    void clear();

    // Straight alpha <-> premultiplied alpha, in place.
    void premultiply();
    void unpremultiply();
    void flipRows();

    // Reads only the PNG header. False (and *error set) when the bytes are not
    // a PNG this decoder takes or the size is over maxEdge.
    static bool readPngSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height,
                            std::string* error, uint32_t maxEdge = kDefaultMaxEdge);
    // Decodes to straight-alpha RGBA. On failure returns false and sets
    // *error to the reason ("not a PNG file", "image 5000x20 is larger than
    // the 4096x4096 limit", libpng's message...). The image is left empty.
    bool decodePng(const uint8_t* bytes, size_t size, std::string* error,
                   uint32_t maxEdge = kDefaultMaxEdge);
    // Encodes as 8-bit RGBA (straight alpha is expected), quickly rather than small: these
    // are screenshots and share pictures, written while the game runs.
    bool encodePng(std::vector<uint8_t>& out, std::string* error) const;
    // Writes a PNG file under path + kUnfinishedSuffix first and renames it
    // when whole, so a failed write never leaves a half file under the real
    // name. Only a killed run leaves the unfinished file behind.
    bool writePngFile(const std::string& path, std::string* error) const;
    static constexpr const char* kUnfinishedSuffix = ".part";

private:
    uint32_t _width = 0, _height = 0;
    PixelBytes _pixels;
};

}  // namespace engine
