// Pictures from the network, decoded by the browser (createImageBitmap, then read back through
// a 2D canvas) rather than by a C decoder inside the page. The PNG signature and the size in
// its header are checked here first, so an oversized picture is refused before anything is
// decoded; the browser's answer comes back in a later turn of the event loop.
#include "engine/assets/PictureDecoder.h"

#include <emscripten.h>

#include <cstring>
#include <map>
#include <utility>

namespace engine {

namespace {

struct Pending {
    PictureDecoder::Done done;
    uint32_t width = 0, height = 0;
    Image image;
};

std::map<int, Pending>& pending() {
    static std::map<int, Pending> map;  // main thread only
    return map;
}

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The width and height of the first chunk, which a PNG file must begin with (IHDR).
bool headerSize(const std::vector<uint8_t>& b, uint32_t& w, uint32_t& h, std::string& why) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.empty()) {
        why = "empty file";
        return false;
    }
    if (b.size() < 8 || std::memcmp(b.data(), kSignature, 8) != 0) {
        why = "not a PNG file";
        return false;
    }
    if (b.size() < 33 || std::memcmp(b.data() + 12, "IHDR", 4) != 0 ||
        bigEndian(b.data() + 8) != 13) {
        why = "bad PNG header: no image header chunk";
        return false;
    }
    w = bigEndian(b.data() + 16);
    h = bigEndian(b.data() + 20);
    return true;
}

void finish(int token, Image image, const std::string& why) {
    auto it = pending().find(token);
    if (it == pending().end()) return;
    PictureDecoder::Done done = std::move(it->second.done);
    pending().erase(it);
    if (done) done(std::move(image), why);
}

// Hands the bytes to the browser; it calls md_picture_pixels for a buffer of the decoded size
// and then md_picture_done with 0 (decoded), 1 (the browser could not decode it) or 2 (its size
// is not the header's).
EM_JS(void, md_decode_in_browser, (int token, const uint8_t* bytes, int size), {
    const data = HEAPU8.slice(bytes, bytes + size);
    const done = (code) => Module['_md_picture_done'](token, code);
    createImageBitmap(new Blob([data], {type : 'image/png'}),
                      {premultiplyAlpha : 'none', colorSpaceConversion : 'none'})
        .then((bitmap) => {
            const w = bitmap.width, h = bitmap.height;
            const target = Module['_md_picture_pixels'](token, w, h);
            if (!target) {
                bitmap.close();
                return done(2);
            }
            const canvas = document.createElement('canvas');
            canvas.width = w;
            canvas.height = h;
            const context = canvas.getContext('2d', {willReadFrequently : true});
            context.drawImage(bitmap, 0, 0);
            bitmap.close();
            HEAPU8.set(context.getImageData(0, 0, w, h).data, target);
            done(0);
        })
        .catch(() => done(1));
});

}  // namespace

void PictureDecoder::decode(std::vector<uint8_t> bytes, uint32_t maxEdge, Done done) {
    uint32_t w = 0, h = 0;
    std::string why;
    if (!headerSize(bytes, w, h, why)) {
        if (done) done(Image{}, why);
        return;
    }
    if (w == 0 || h == 0 || w > maxEdge || h > maxEdge) {
        why = "image " + std::to_string(w) + "x" + std::to_string(h) +
              (w == 0 || h == 0 ? " has no pixels"
                                : " is larger than the " + std::to_string(maxEdge) + "x" +
                                      std::to_string(maxEdge) + " limit");
        if (done) done(Image{}, why);
        return;
    }
    static int nextToken = 1;
    int token = nextToken++;
    Pending& p = pending()[token];
    p.done = std::move(done);
    p.width = w;
    p.height = h;
    md_decode_in_browser(token, bytes.data(), int(bytes.size()));
}

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE uint8_t* md_picture_pixels(int token, int width, int height) {
    auto it = engine::pending().find(token);
    if (it == engine::pending().end()) return nullptr;
    engine::Pending& p = it->second;
    if (width <= 0 || height <= 0 || uint32_t(width) != p.width || uint32_t(height) != p.height)
        return nullptr;
    p.image = engine::Image(p.width, p.height);
    return p.image.data();
}

EMSCRIPTEN_KEEPALIVE void md_picture_done(int token, int code) {
    auto it = engine::pending().find(token);
    if (it == engine::pending().end()) return;
    if (code == 0) {
        engine::finish(token, std::move(it->second.image), "");
        return;
    }
    engine::finish(token, engine::Image{},
                   code == 2 ? "the decoded picture's size is not the one its header gives"
                             : "bad PNG data: the browser cannot decode it");
}

}  // extern "C"
