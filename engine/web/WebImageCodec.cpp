// PNG decoding and encoding in the browser build, for the game's own files only (sheets, font
// pages, the share picture it draws itself): stb_image and stb_image_write, header-only from
// Debian's libstb-dev. Pictures from the network never come here; the browser decodes those
// (WebPictureDecoder.cpp), as stb_image is not meant for hostile input.
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/Image.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

namespace {

const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Both readPngSize and decodePng go through this gate, so they accept the same headers for the
// same cap. It reads the header alone, which lets an oversized picture be refused before memory
// for its pixels is allocated.
bool checkHeader(const uint8_t* bytes, size_t size, uint32_t maxEdge, int& w, int& h,
                 std::string* error) {
    if (!bytes || size == 0) {
        setError(error, "empty file");
        return false;
    }
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) {
        setError(error, "not a PNG file");
        return false;
    }
    int channels = 0;
    if (size > size_t(1) << 30 ||
        !stbi_info_from_memory(bytes, int(size), &w, &h, &channels)) {
        setError(error, std::string("bad PNG header: ") + stbi_failure_reason());
        return false;
    }
    if (w <= 0 || h <= 0) {
        setError(error, "image " + std::to_string(w) + "x" + std::to_string(h) + " has no pixels");
        return false;
    }
    // The casts are sound because zero and negative sizes were refused above. An edge equal to the
    // cap passes: with maxEdge 64, a 64x64 picture is accepted and a 65x1 one refused.
    if (uint32_t(w) > maxEdge || uint32_t(h) > maxEdge) {
        setError(error, "image " + std::to_string(w) + "x" + std::to_string(h) +
                            " is larger than the " + std::to_string(maxEdge) + "x" +
                            std::to_string(maxEdge) + " limit");
        return false;
    }
    return true;
}

// Called back by stb_image_write with the vector that encodePng passed as context. Appending keeps
// the output right however many pieces it arrives in.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// On failure width and height keep the caller's values, since they are written only after every
// check has passed.
bool Image::readPngSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height,
                        std::string* error, uint32_t maxEdge) {
    int w = 0, h = 0;
    if (!checkHeader(bytes, size, maxEdge, w, h, error)) return false;
    width = uint32_t(w);
    height = uint32_t(h);
    return true;
}

bool Image::decodePng(const uint8_t* bytes, size_t size, std::string* error, uint32_t maxEdge) {
    // Clearing first means a refused picture leaves the image empty rather than holding its
    // earlier pixels.
    clear();
    int w = 0, h = 0;
    if (!checkHeader(bytes, size, maxEdge, w, h, error)) return false;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file stores; channels receives the file's own count
    // and is not used. The size fits an int because checkHeader refuses more than 2^30 bytes.
    stbi_uc* pixels = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
    if (!pixels) {
        setError(error, std::string("bad PNG data: ") + stbi_failure_reason());
        return false;
    }
    _width = uint32_t(w);
    _height = uint32_t(h);
    // Widening to size_t before multiplying avoids 32-bit overflow. A 64x64 picture copies 16384
    // bytes, after which stb's own buffer can be freed.
    _pixels.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return true;
}

bool Image::encodePng(std::vector<uint8_t>& out, std::string* error) const {
    out.clear();
    if (empty()) {
        setError(error, "empty image");
        return false;
    }
    if (!stbi_write_png_to_func(appendBytes, &out, int(_width), int(_height), 4, _pixels.data(),
                                int(_width * 4))) {
        // Drops whatever was appended, so a failed encode never hands back part of a file.
        out.clear();
        setError(error, "PNG encoding failed");
        return false;
    }
    return true;
}

}  // namespace engine
