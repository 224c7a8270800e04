#include "tools/RectPacker.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// stb sorts its rectangles with qsort, whose order for equal sizes is up to the
// C library. A stable sort keeps ties in input order, so two runs (or two
// machines) place equal-sized frames the same way.
void stableSortRects(void* base, size_t count, size_t size, int (*less)(const void*, const void*)) {
    auto* rects = static_cast<stbrp_rect*>(base);
    if (size != sizeof(stbrp_rect)) return;  // only ever called on stbrp_rect arrays
    std::stable_sort(rects, rects + count,
                     [less](const stbrp_rect& a, const stbrp_rect& b) { return less(&a, &b) < 0; });
}

}  // namespace

#define STBRP_SORT stableSortRects
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace tools {

namespace {

int roundUp4(int v) {
    return (v + 3) / 4 * 4;
}

struct Attempt {
    bool fits = false;
    int width = 0;
    int height = 0;
    std::vector<PackedRect> positions;
};

Attempt tryWidth(const std::vector<RectPacker::Size>& sizes, int width, int maxHeight) {
    Attempt attempt;
    std::vector<stbrp_rect> rects(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].w;
        rects[i].h = sizes[i].h;
    }
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, maxHeight, nodes.data(), width);
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return attempt;

    attempt.positions.resize(sizes.size());
    int usedW = 4;
    int usedH = 4;
    for (const stbrp_rect& r : rects) {
        PackedRect& p = attempt.positions[static_cast<size_t>(r.id)];
        if (r.w == 0 || r.h == 0) continue;  // stays at (0, 0)
        p.x = r.x;
        p.y = r.y;
        usedW = std::max(usedW, r.x + r.w);
        usedH = std::max(usedH, r.y + r.h);
    }
    attempt.fits = true;
    attempt.width = roundUp4(usedW);
    attempt.height = roundUp4(usedH);
    return attempt;
}

}  // namespace

bool RectPacker::pack(const std::vector<Size>& sizes, int maxSide, std::string& error) {
    _pageWidth = _pageHeight = 0;
    _positions.clear();
    if (maxSide < 4) {
        error = "page size limit " + std::to_string(maxSide) + " is below 4";
        return false;
    }
    maxSide -= maxSide % 4;  // pages are whole multiples of 4
    int widest = 0;
    int tallest = 0;
    int64_t area = 0;
    for (const Size& s : sizes) {
        if (s.w < 0 || s.h < 0) {
            error = "negative rectangle size";
            return false;
        }
        widest = std::max(widest, s.w);
        tallest = std::max(tallest, s.h);
        area += static_cast<int64_t>(s.w) * s.h;
    }
    if (widest > maxSide || tallest > maxSide) {
        error = "a " + std::to_string(widest) + " x " + std::to_string(tallest) +
                " piece is larger than the " + std::to_string(maxSide) + " x " +
                std::to_string(maxSide) + " page limit";
        return false;
    }

    // About sixteen candidate widths per doubling, all multiples of 4.
    std::vector<int> widths;
    for (int w = 4; w < maxSide; w += std::max(4, w / 16 / 4 * 4)) widths.push_back(w);
    widths.push_back(maxSide);

    std::vector<Attempt> fitting;
    for (int w : widths) {
        if (w < widest) continue;
        // A page narrower than the pieces' total area over the limit cannot fit.
        if (static_cast<int64_t>(w) * maxSide < area) continue;
        Attempt attempt = tryWidth(sizes, w, maxSide);
        if (attempt.fits) fitting.push_back(std::move(attempt));
    }
    // Least area wins, but a page within 3% of it that is closer to square is
    // preferred: long thin pages are awkward to look at and to debug.
    int64_t leastArea = std::numeric_limits<int64_t>::max();
    for (const Attempt& a : fitting) {
        leastArea = std::min(leastArea, static_cast<int64_t>(a.width) * a.height);
    }
    Attempt best;
    for (Attempt& a : fitting) {
        const int64_t aArea = static_cast<int64_t>(a.width) * a.height;
        if (aArea * 100 > leastArea * 103) continue;
        const bool better = !best.fits ||
                            std::max(a.width, a.height) < std::max(best.width, best.height) ||
                            (std::max(a.width, a.height) == std::max(best.width, best.height) &&
                             aArea < static_cast<int64_t>(best.width) * best.height);
        if (better) best = std::move(a);
    }
    if (!best.fits) {
        error = std::to_string(sizes.size()) + " pieces (" + std::to_string(area) +
                " square pixels) do not fit in " + std::to_string(maxSide) + " x " +
                std::to_string(maxSide);
        return false;
    }
    _pageWidth = best.width;
    _pageHeight = best.height;
    _positions = std::move(best.positions);
    return true;
}

}  // namespace tools
