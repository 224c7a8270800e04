/*
 * Draws small test pictures pixel by pixel and writes them out as sprite atlases and bitmap fonts
 * that tests load like ordinary assets. The picture functions share no state and return a fresh
 * image. writeAtlas works in two passes: it crops and turns the frames first, which settles the
 * page size, then copies them to the page and writes a property list that has to agree with what
 * was stored. Both writers join dir and name directly, so dir must end in a separator.
 */
#include "FixtureArt.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/render/BuiltinFont.h"
#include "support/TempDir.h"

using engine::Image;

namespace render_testing {

Image quarters(int w, int h) {
    Image img{uint32_t(w), uint32_t(h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer halves give the spare column or row of an odd size to the right or bottom: 5
            // wide is columns 0-1 left and 2-4 right.
            bool right = x >= w / 2, bottom = y >= h / 2;
            if (!right && !bottom) img.setPixel(x, y, 255, 0, 0, 255);
            else if (right && !bottom) img.setPixel(x, y, 0, 255, 0, 255);
            else if (!right) img.setPixel(x, y, 0, 0, 255, 255);
            else img.setPixel(x, y, 255, 255, 0, 255);
        }
    return img;
}

Image softDisc(int size) {
    Image img{uint32_t(size), uint32_t(size)};
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance in radii, measured from the pixel's centre so the disc is symmetric. At
            // size 4 the radius is 2: pixel (1,1) lies at 0.354 and gets alpha 165, while corner
            // (0,0) lies at 1.06 and gets 0.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = d >= 1 ? 0 : 1 - d;
            img.setPixel(x, y, 255, 255, 255, uint8_t(std::lround(a * 255)));
        }
    return img;
}

Image panel(int size) {
    Image img = solid(size, size, 230, 230, 230, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x < 3 || y < 3 || x >= size - 3 || y >= size - 3) img.setPixel(x, y, 40, 40, 60, 255);
    // Marks paint over the border, so they must come after it. They stay apart from a size of 6
    // upwards.
    auto mark = [&](int ox, int oy, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) img.setPixel(ox + x, oy + y, r, g, b, 255);
    };
    mark(0, 0, 255, 0, 0);
    mark(size - 3, 0, 0, 255, 0);
    mark(0, size - 3, 0, 0, 255);
    mark(size - 3, size - 3, 255, 255, 0);
    return img;
}

Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Image img{uint32_t(w), uint32_t(h)};
    img.fill(r, g, b, a);
    return img;
}

namespace {

Image crop(const Image& src, int x0, int y0, int w, int h) {
    Image out{uint32_t(w), uint32_t(h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The rectangle must lie inside the source, as nothing is clamped here.
            const uint8_t* p = src.pixel(x0 + x, y0 + y);
            out.setPixel(x, y, p[0], p[1], p[2], p[3]);
        }
    return out;
}

// Turned 90 degrees clockwise: the result is h wide and w high.
Image turnClockwise(const Image& src) {
    int w = int(src.width()), h = int(src.height());
    Image out{uint32_t(h), uint32_t(w)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = src.pixel(x, y);
            // The top row becomes the rightmost column. For a 16x8 picture, (0,0) goes to (7,0)
            // and (15,7) to (0,15).
            out.setPixel(h - 1 - y, x, p[0], p[1], p[2], p[3]);
        }
    return out;
}

}  // namespace

bool writeAtlas(const std::string& dir, const std::string& atlas,
                const std::vector<FixtureFrame>& frames) {
    // w and h are the trimmed size before any turn; srcW and srcH are the size before trimming.
    // The stored image has w and h swapped when the frame is turned.
    struct Placed {
        Image stored;
        int x, w, h, srcW, srcH;
        float offX, offY;
    };
    std::vector<Placed> placed;
    int pageW = 0, pageH = 0;
    for (const FixtureFrame& f : frames) {
        Image pic = f.trimW ? crop(f.image, f.trimX, f.trimY, f.trimW, f.trimH) : f.image;
        int srcW = int(f.image.width()), srcH = int(f.image.height());
        int w = int(pic.width()), h = int(pic.height());
        // Offset: trimmed centre minus untrimmed centre, y up.
        float offX = f.trimW ? (f.trimX + w * 0.5f) - srcW * 0.5f : 0;
        // Rows count down but offsets count up, hence the reversed subtraction. Keeping {8,0,8,8}
        // of a 16x16 picture gives offset (4,4): right and up.
        float offY = f.trimW ? srcH * 0.5f - (f.trimY + h * 0.5f) : 0;
        // Turning comes last, so the sizes and offsets above describe the upright picture.
        Image stored = f.rotate ? turnClockwise(pic) : pic;
        placed.push_back({stored, pageW, w, h, srcW, srcH, offX, offY});
        // Two spare columns keep neighbours apart. Stored widths 16, 16, 8 and 8 start at 0, 18,
        // 36 and 46 on a page 56 wide.
        pageW += int(stored.width()) + 2;
        pageH = std::max(pageH, int(stored.height()));
    }
    Image page{uint32_t(pageW), uint32_t(pageH)};
    for (const Placed& p : placed)
        for (uint32_t y = 0; y < p.stored.height(); ++y)
            for (uint32_t x = 0; x < p.stored.width(); ++x) {
                const uint8_t* s = p.stored.pixel(x, y);
                page.setPixel(p.x + x, y, s[0], s[1], s[2], s[3]);
            }
    if (!page.writePngFile(dir + atlas + ".png", nullptr)) return false;
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
          << " <key>frames</key><dict>\n";
    // placed has one entry per frame in the same order, so one index serves both.
    for (size_t i = 0; i < frames.size(); ++i) {
        const Placed& p = placed[i];
        // The frame size is written unturned even for a turned frame; the rotated flag tells the
        // reader that the area on the page is h wide and w high.
        plist << "  <key>" << frames[i].name << "</key><dict>\n"
              << "   <key>frame</key><string>{{" << p.x << ",0},{" << p.w << "," << p.h
              << "}}</string>\n"
              << "   <key>offset</key><string>{" << p.offX << "," << p.offY << "}</string>\n"
              << "   <key>rotated</key>" << (frames[i].rotate ? "<true/>" : "<false/>") << "\n"
              << "   <key>sourceColorRect</key><string>{{" << frames[i].trimX << ","
              << frames[i].trimY << "},{" << p.w << "," << p.h << "}}</string>\n"
              << "   <key>sourceSize</key><string>{" << p.srcW << "," << p.srcH << "}</string>\n"
              << "  </dict>\n";
    }
    plist << " </dict>\n <key>metadata</key><dict><key>format</key><integer>2</integer>"
          << "<key>size</key><string>{" << pageW << "," << pageH << "}</string>"
          << "<key>textureFileName</key><string>" << atlas << ".png</string></dict>\n"
          << "</dict></plist>\n";
    return testing_support::writeFile(dir + atlas + ".plist", plist.str());
}

bool writeFont(const std::string& dir, const std::string& name, int scale) {
    // A failure here is not reported by itself; it shows when the page cannot be written below.
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    if (!engine::BuiltinFont::pageImage(scale).writePngFile(dir + name + ".png", nullptr))
        return false;
    // The font text names its page without the directory, as both files sit side by side.
    return testing_support::writeFile(dir + name + ".fnt",
                                      engine::BuiltinFont::fntText(scale, name + ".png"));
}

}  // namespace render_testing
