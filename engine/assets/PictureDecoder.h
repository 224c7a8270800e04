// Decoding a picture that came from outside the program (the promotion download): on the
// desktop by libpng, synchronously; in the browser by the browser's own image decoder, whose
// answer comes back in a later turn of the event loop. Either way `done` runs exactly once on
// the main thread, with a straight-alpha image or an empty one and the reason.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Image.h"

namespace engine {

class PictureDecoder {
  public:
    using Done = std::function<void(Image image, const std::string& error)>;

    // Only PNG files are taken, at most maxEdge pixels each way (checked before the pixels
    // are allocated).
    static void decode(std::vector<uint8_t> bytes, uint32_t maxEdge, Done done);
};

}  // namespace engine
