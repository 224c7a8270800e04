// Finds a small page for a set of rectangles and places them on it, on top of
// stb_rect_pack's skyline packer. Used for sprite sheets and font pages alike.
// The result depends only on the input order and sizes (no qsort tie-breaks).
#pragma once

#include <string>
#include <vector>

namespace tools {

struct PackedRect {
    int x = 0;
    int y = 0;
};

class RectPacker {
  public:
    struct Size {
        int w = 0;
        int h = 0;
    };

    // Tries candidate page widths up to maxSide (about sixteen per doubling) and
    // keeps the page of least area, or a squarer one within 3% of it; width and
    // height are the used extent rounded up to a multiple of 4.
    // Zero-sized rectangles take no space and sit at (0, 0).
    // False with a reason when the rectangles do not fit in maxSide x maxSide.
    bool pack(const std::vector<Size>& sizes, int maxSide, std::string& error);

    int pageWidth() const { return _pageWidth; }
    int pageHeight() const { return _pageHeight; }
    // One position per input rectangle, in input order.
    const std::vector<PackedRect>& positions() const { return _positions; }

  private:
    int _pageWidth = 0;
    int _pageHeight = 0;
    std::vector<PackedRect> _positions;
};

}  // namespace tools
