// PNG decoding and encoding: round trips with and without transparency, and the refusals that
// keep untrusted downloads harmless: not a PNG, cut short, zero-sized, or a header claiming a
// size over the limit, which must be refused before any pixel memory is asked for.
#include "engine/assets/Image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "support/TempDir.h"

using engine::Image;
using testing_support::TempDir;

// GCC pairs the malloc inside the replacement new with the free inside the replacement delete
// and warns of a mismatch that is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// The largest single allocation made while a test watches, so a refusal can be shown to come
// before the pixel buffer is allocated rather than after.
namespace {
std::atomic<bool> g_watching{false};
std::atomic<size_t> g_largest{0};
}  // namespace

void* operator new(size_t size) {
    if (g_watching.load(std::memory_order_relaxed)) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
        }
    }
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

class AllocationWatch {
  public:
    AllocationWatch() {
        g_largest = 0;
        g_watching = true;
    }
    ~AllocationWatch() { g_watching = false; }
    size_t largest() const { return g_largest; }
};

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put32(out, uint32_t(body.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// A PNG made by hand: a valid RGBA IHDR for any size (correct CRC), then a small IDAT and IEND.
// The pixel data is not enough for the size; only a decoder that read the header first and
// allocated anyway would get as far as noticing.
std::vector<uint8_t> handMadePng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, width);
    put32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    chunk(png, "IEND", {});
    return png;
}

// Every kind of pixel a picture can hold: opaque, half and fully transparent, with and without
// colour under the transparency.
Image testPattern(uint32_t w, uint32_t h, bool opaque) {
    Image img{w, h};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t a = opaque ? 255 : uint8_t((x * 37 + y * 11) % 256);
            img.setPixel(x, y, uint8_t(x * 16), uint8_t(y * 16), uint8_t((x ^ y) * 9), a);
        }
    if (!opaque) {
        img.setPixel(0, 0, 0, 0, 0, 0);
        img.setPixel(1, 0, 200, 100, 50, 0);
        img.setPixel(2, 0, 10, 20, 30, 255);
    }
    return img;
}

void expectSamePixels(const Image& a, const Image& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (uint32_t y = 0; y < a.height(); ++y)
        for (uint32_t x = 0; x < a.width(); ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(a.pixel(x, y)[c], b.pixel(x, y)[c])
                    << "pixel " << x << "," << y << " channel " << c;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
    // Odd sizes catch row stride slips; the large one is written in many pieces.
    const uint32_t sizes[][2] = {{13, 7}, {641, 853}};
    for (const auto& size : sizes) {
        for (bool opaque : {false, true}) {
            SCOPED_TRACE(std::to_string(size[0]) + (opaque ? " opaque" : " with alpha"));
            Image original = testPattern(size[0], size[1], opaque);
            std::vector<uint8_t> png;
            std::string error;
            ASSERT_TRUE(original.encodePng(png, &error)) << error;
            uint32_t w = 0, h = 0;
            ASSERT_TRUE(Image::readPngSize(png.data(), png.size(), w, h, &error)) << error;
            EXPECT_EQ(w, size[0]);
            EXPECT_EQ(h, size[1]);
            Image decoded;
            ASSERT_TRUE(decoded.decodePng(png.data(), png.size(), &error)) << error;
            expectSamePixels(decoded, original);
        }
    }
}

TEST(ImageTest, WrittenFileDecodesAndLeavesNoTemporaryFile) {
    TempDir dir;
    Image original = testPattern(8, 8, false);
    std::string error;
    ASSERT_TRUE(original.writePngFile(dir.file("shot.png"), &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png.part")));
    std::string bytes = testing_support::readFile(dir.file("shot.png"));
    Image decoded;
    ASSERT_TRUE(
        decoded.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error))
        << error;
    expectSamePixels(decoded, original);
}

TEST(ImageTest, WriteWhereNoFileCanBeMadeFailsWithTheReason) {
    TempDir dir;
    // A folder that is a plain file: refused whoever runs the test.
    ASSERT_TRUE(testing_support::writeFile(dir.file("notafolder"), "x"));
    std::string path = dir.file("notafolder/shot.png");
    std::string error;
    EXPECT_FALSE(testPattern(4, 4, true).writePngFile(path, &error));
    EXPECT_EQ(error, "cannot create '" + path + ".part': Not a directory");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ImageTest, EncodingAnEmptyImageFails) {
    std::vector<uint8_t> png = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(Image().encodePng(png, &error));
    EXPECT_EQ(error, "empty image");
    EXPECT_TRUE(png.empty());
}

struct BadBytes {
    const char* label;
    std::vector<uint8_t> bytes;
    std::string error;  // the reason, or its start when `prefix`
    bool prefix = false;
};

TEST(ImageTest, BytesThatAreNoUsablePngAreRefused) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(testPattern(32, 32, false).encodePng(good, nullptr));
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    const BadBytes cases[] = {
        {"no bytes", {}, "empty file"},
        {"text", bytesOf("<html>not found</html>"), "not a PNG file"},
        {"a JPEG's start", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'}, "not a PNG file"},
        {"the signature cut short", cut(5), "not a PNG file"},
        {"the signature alone", cut(8), "bad PNG header: ", true},
        {"cut inside the header", cut(20), "bad PNG header: ", true},
        {"cut inside the pixel data", cut(good.size() / 2), "bad PNG data: ", true},
        {"zero width", handMadePng(0, 16), "bad PNG header: ", true},
        {"zero height", handMadePng(16, 0), "bad PNG header: ", true},
    };
    for (const BadBytes& c : cases) {
        SCOPED_TRACE(c.label);
        Image img = testPattern(4, 4, true);
        std::string error;
        EXPECT_FALSE(img.decodePng(c.bytes.data(), c.bytes.size(), &error));
        EXPECT_TRUE(img.empty());
        EXPECT_EQ(img.byteSize(), 0u);
        if (c.prefix)
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        else
            EXPECT_EQ(error, c.error);
    }
}

TEST(ImageTest, AHeaderOverTheLimitIsRefusedBeforeThePixelsAreAllocated) {
    struct Case {
        uint32_t w, h;
        std::string error;
    };
    const Case cases[] = {
        {4097, 1, "image 4097x1 is larger than the 4096x4096 limit"},
        {1, 4097, "image 1x4097 is larger than the 4096x4096 limit"},
        // 14 GB of pixels if anyone believed it.
        {60000, 60000, "image 60000x60000 is larger than the 4096x4096 limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::vector<uint8_t> png = handMadePng(c.w, c.h);
        Image img;
        std::string error;
        uint32_t w = 0, h = 0;
        {
            AllocationWatch watch;
            EXPECT_FALSE(img.decodePng(png.data(), png.size(), &error));
            EXPECT_LT(watch.largest(), 64u * 1024);
        }
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(img.empty());
        error.clear();
        EXPECT_FALSE(Image::readPngSize(png.data(), png.size(), w, h, &error));
        EXPECT_EQ(error, c.error);
    }
    // The header alone is taken up to the limit itself.
    std::vector<uint8_t> edge = handMadePng(4096, 2);
    uint32_t w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(Image::readPngSize(edge.data(), edge.size(), w, h, &error)) << error;
    EXPECT_EQ(w, 4096u);
    EXPECT_EQ(h, 2u);
}

TEST(ImageTest, ACallerLimitIsHonoured) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(testPattern(32, 8, true).encodePng(png, nullptr));
    Image img;
    std::string error;
    EXPECT_FALSE(img.decodePng(png.data(), png.size(), &error, 16));
    EXPECT_EQ(error, "image 32x8 is larger than the 16x16 limit");
    EXPECT_TRUE(img.decodePng(png.data(), png.size(), &error, 32)) << error;
    EXPECT_EQ(img.width(), 32u);
}

TEST(ImageTest, PremultiplyAndBackStaysClose) {
    Image img = testPattern(16, 16, false);
    const Image original = img;
    img.premultiply();
    // Colour under full transparency is gone; opaque pixels are untouched.
    EXPECT_EQ(img.pixel(1, 0)[0], 0);
    EXPECT_EQ(img.pixel(2, 0)[0], 10);
    img.unpremultiply();
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            unsigned a = original.pixel(x, y)[3];
            ASSERT_EQ(img.pixel(x, y)[3], a);
            if (a < 16) continue;  // too little alpha to carry the colour back
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(img.pixel(x, y)[c], original.pixel(x, y)[c], 255.0 / a + 1)
                    << x << "," << y;
        }
}

}  // namespace
