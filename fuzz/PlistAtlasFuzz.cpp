// Fuzzes the sprite-sheet atlas reader: any bytes as a .plist file. Beyond not
// crashing, a kept frame must be one the renderer can draw (a named, positive
// rectangle inside the page) and a refused file must leave nothing behind.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/PlistAtlas.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"

using fuzz::check;

namespace {

bool finite(float v) {
    return std::isfinite(v);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrEnabled(false);
    return 0;
}

// Each input gets its own AtlasData, so nothing carries over between runs. The data has no
// terminating zero, which is why its length goes to the parser too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::AtlasData atlas;
    const char* text = reinterpret_cast<const char*>(data);
    if (!engine::PlistAtlas::parse("fuzz.plist", text, size, atlas)) {
        check(atlas.frames.empty() && atlas.textureFileName.empty(),
              "a refused atlas leaves no half-read result");
        return 0;
    }
    check(!atlas.textureFileName.empty(), "an accepted atlas names its texture");
    const engine::Size page = atlas.pageSize;
    // One known side is not enough: 512x0 fails here. That is why testing the width alone is
    // sufficient further down.
    check((page.width == 0 && page.height == 0) || (page.width > 0 && page.height > 0),
          "the page size is either unknown or positive");
    for (const engine::AtlasFrame& f : atlas.frames) {
        check(!f.name.empty(), "a kept frame has a name");
        const engine::Rect& r = f.rect;
        // Infinity would pass the greater-than-zero tests that follow, so finiteness has to be
        // checked separately.
        check(finite(r.origin.x) && finite(r.origin.y) && finite(r.size.width) &&
                  finite(r.size.height) && finite(f.offset.x) && finite(f.offset.y) &&
                  finite(f.sourceSize.width) && finite(f.sourceSize.height),
              "a kept frame's numbers are finite");
        check(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0,
              "a kept frame's rectangle is positive and starts inside the page");
        check(f.sourceSize.width > 0 && f.sourceSize.height > 0,
              "a kept frame's source size is positive");
        // With an unknown page size there are no bounds to compare against, so the check is
        // skipped.
        if (page.width > 0) {
            // A rotated frame lies on its side in the page, so its width and height swap. A 30x50
            // frame at x 100 reaches x 150 when rotated and 130 when not; on a page 140 wide only
            // the unrotated one fits.
            float usedW = f.rotated ? r.size.height : r.size.width;
            float usedH = f.rotated ? r.size.width : r.size.height;
            check(r.origin.x + usedW <= page.width && r.origin.y + usedH <= page.height,
                  "a kept frame lies inside the page");
        }
    }
    return 0;
}
