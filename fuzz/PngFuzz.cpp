// Fuzzes PNG decoding with its size cap: any bytes as a picture, as the
// promotion download may deliver. A decoded picture is within the cap and
// holds exactly its pixels; a refused one is empty with a reason; the header
// reader agrees with the decoder; a small picture survives a save and reload.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "fuzz/FuzzCheck.h"

using fuzz::check;

namespace {

// Small enough that the reload below stays cheap.
constexpr uint32_t kRoundTripEdge = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    std::string why;
    bool decoded = image.decodePng(data, size, &why);

    uint32_t w = 0, h = 0;
    std::string headerWhy;
    bool header = engine::Image::readPngSize(data, size, w, h, &headerWhy);

    if (!decoded) {
        check(image.empty() && image.byteSize() == 0, "a refused picture is left empty");
        check(!why.empty(), "a refused picture says why");
        return 0;
    }
    check(header, "the header reader takes every picture the decoder takes");
    check(w == image.width() && h == image.height(), "header and decoder agree on the size");
    check(image.width() > 0 && image.height() > 0, "a decoded picture has pixels");
    check(image.width() <= engine::Image::kDefaultMaxEdge &&
              image.height() <= engine::Image::kDefaultMaxEdge,
          "a decoded picture is within the cap");
    check(image.byteSize() == size_t(image.width()) * image.height() * 4,
          "a decoded picture holds exactly its RGBA pixels");

    // A tighter cap refuses a larger picture before any pixel memory.
    uint32_t sw = 0, sh = 0;
    bool small = engine::Image::readPngSize(data, size, sw, sh, nullptr, kRoundTripEdge);
    check(small == (image.width() <= kRoundTripEdge && image.height() <= kRoundTripEdge),
          "the cap refuses exactly the pictures larger than it");
    if (!small) return 0;

    std::vector<uint8_t> saved;
    check(image.encodePng(saved, &why), "a decoded picture can be saved");
    engine::Image again;
    check(again.decodePng(saved.data(), saved.size(), &why), "a saved picture reads back");
    check(again.width() == image.width() && again.height() == image.height() &&
              std::memcmp(again.data(), image.data(), image.byteSize()) == 0,
          "a saved picture reads back with the same pixels");
    return 0;
}
