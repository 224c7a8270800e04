// The built Resources tree against the names the game asks for: every frame,
// font and sound exists at every scale, frames scale with the screen class,
// fills and outlines match, and the pages are well formed for the renderer.
#include "tests/assets/FntFile.h"
#include "tests/assets/GameAssetNames.h"
#include "tests/assets/PngPixels.h"
#include "tests/assets/SheetPlist.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using asset_tests::FntFile;
using asset_tests::FrameRect;
using asset_tests::PngPixels;
using asset_tests::SheetPlist;
namespace names = game_assets;

// The largest width or height in pixels allowed for a page, at every scale.
constexpr int kMaxPage = 4096;

// Ends with a slash, so callers append a bare file name.
std::string scaleDir(int scale) {
    return std::string(MARROWDALE_RESOURCES_DIR) + "/Scale" + std::to_string(scale) + "/";
}

// Makes one readable failure message from a list: "a" and "b" give "a, b", and an empty list gives
// an empty string.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// Where one copy of a frame was found; sheet is the name without its extension.
struct Placement {
    std::string sheet;
    FrameRect rect;
};

// Every frame of the four sheets at one scale, by name (a name in two sheets
// has two placements). Sheets that cannot be read are listed in problems.
std::map<std::string, std::vector<Placement>> framesAt(int scale,
                                                       std::vector<std::string>& problems) {
    std::map<std::string, std::vector<Placement>> frames;
    for (std::string_view sheet : names::kSheets) {
        SheetPlist plist;
        std::string error;
        // An unreadable sheet is noted and passed over, so the others are still gathered. Callers
        // have to look at problems too, since every frame of that sheet will seem to be missing.
        if (!plist.load(scaleDir(scale) + std::string(sheet) + ".plist", error)) {
            problems.push_back(error);
            continue;
        }
        for (const auto& [name, rect] : plist.frames()) {
            frames[name].push_back({std::string(sheet), rect});
        }
    }
    return frames;
}

// The parameter is the scale, so each test below runs once per Resources/Scale folder.
class ManifestAtScale : public ::testing::TestWithParam<int> {};

// The generator puts the scale in the test name, so a failure shows at once which folder is wrong.
INSTANTIATE_TEST_SUITE_P(Scales, ManifestAtScale, ::testing::ValuesIn(names::kScales),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

TEST_P(ManifestAtScale, EverySheetIsAWellFormedPage) {
    const int scale = GetParam();
    for (std::string_view sheetName : names::kSheets) {
        const std::string sheet(sheetName);
        SCOPED_TRACE("Scale" + std::to_string(scale) + "/" + sheet);
        SheetPlist plist;
        std::string error;
        // A fatal check leaves the whole test, so the sheets after a broken one are not looked at
        // in that run.
        ASSERT_TRUE(plist.load(scaleDir(scale) + sheet + ".plist", error)) << error;
        EXPECT_EQ(plist.format(), 2);
        EXPECT_EQ(plist.textureFileName(), sheet + ".png");
        PngPixels page;
        ASSERT_TRUE(page.load(scaleDir(scale) + plist.textureFileName(), error)) << error;
        // Frame rectangles are given in pixels of the page the plist describes; if the real page
        // had another size, they would cut out the wrong parts.
        EXPECT_EQ(page.width(), plist.pageWidth());
        EXPECT_EQ(page.height(), plist.pageHeight());
        EXPECT_LE(page.width(), kMaxPage);
        EXPECT_LE(page.height(), kMaxPage);

        // Copied from the map into a vector so that the neighbour check can pair entries by index.
        std::vector<std::pair<std::string, FrameRect>> placed(plist.frames().begin(),
                                                              plist.frames().end());
        for (const auto& [name, r] : placed) {
            // w and h are the upright size of the picture. A rotated frame lies on its side in the
            // page: 30 x 20 takes 20 pixels across and 30 down.
            const int pw = r.rotated ? r.h : r.w;
            const int ph = r.rotated ? r.w : r.h;
            ASSERT_GT(r.w, 0) << name;
            ASSERT_GT(r.h, 0) << name;
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + pw <= page.width() &&
                        r.y + ph <= page.height())
                << name << " lies outside the page";
            // Trimmed: the kept box (centred, then moved by the offset) lies inside the whole
            // picture; nine-slices are whole.
            double ox = 0, oy = 0;
            // The offset is kept as text in the plist's own form. sscanf returns 2 only when both
            // numbers were read, so a malformed one stops here instead of passing as zero.
            ASSERT_EQ(std::sscanf(r.offset.c_str(), "{%lf,%lf}", &ox, &oy), 2) << name;
            EXPECT_GE(r.sourceW, r.w) << name;
            EXPECT_GE(r.sourceH, r.h) << name;
            // A picture 100 wide trimmed to 60 has 40 to spare, 20 on each side of a centred box.
            // An offset of 20 puts the box against the edge, and 21 would push it out.
            EXPECT_LE(std::abs(ox), (r.sourceW - r.w) / 2.0) << name;
            EXPECT_LE(std::abs(oy), (r.sourceH - r.h) / 2.0) << name;
            const bool nineSlice = std::find(names::kNineSliceFrames.begin(),
                                             names::kNineSliceFrames.end(),
                                             name) != names::kNineSliceFrames.end();
            // Slicing measures its borders from the edges of the picture, so trimming would shift
            // them. The offset is compared as text, so another spelling of zero does not pass.
            if (nineSlice) {
                EXPECT_TRUE(r.offset == "{0,0}" && r.sourceW == r.w && r.sourceH == r.h)
                    << name << " is a nine-slice and must be packed whole";
            }
            // An SVG that rsvg-convert drew as nothing (a unit mistake, a
            // missing reference) would otherwise pass unnoticed.
            bool anyInk = false;
            // Both loops end at the first visible pixel, which keeps the scan short for ordinary
            // art; only a blank frame is read in full.
            for (int y = r.y; y < r.y + ph && !anyInk; ++y) {
                for (int x = r.x; x < r.x + pw && !anyInk; ++x) anyInk = page.at(x, y)[3] != 0;
            }
            EXPECT_TRUE(anyInk) << name << " is fully transparent";
        }
        // Neighbours stay 2 px apart, the room the edge extrusion lives in.
        for (size_t i = 0; i < placed.size(); ++i) {
            // Starting at i + 1 visits each pair once and never compares a frame with itself.
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const FrameRect& a = placed[i].second;
                const FrameRect& b = placed[j].second;
                // Sizes as they lie on the page, turned round for rotated frames just as in the
                // bounds check.
                const int aw = a.rotated ? a.h : a.w, ah = a.rotated ? a.w : a.h;
                const int bw = b.rotated ? b.h : b.w, bh = b.rotated ? b.w : b.h;
                // Two frames are too close only if they come within 2 px on both axes. With a at x
                // 0 and 10 wide, b at x 12 is clear, since 12 < 12 is false, while b at x 11 is
                // too close if their rows also meet.
                const bool tooClose = a.x < b.x + bw + 2 && b.x < a.x + aw + 2 &&
                                      a.y < b.y + bh + 2 && b.y < a.y + ah + 2;
                EXPECT_FALSE(tooClose)
                    << placed[i].first << " and " << placed[j].first << " are less than 2 px apart";
            }
        }
    }
}

// The list is the contract: while art is still being drawn this names what is missing.
TEST_P(ManifestAtScale, EveryGameFrameIsInExactlyOneSheet) {
    const int scale = GetParam();
    std::vector<std::string> problems;
    const auto frames = framesAt(scale, problems);
    // Not fatal, so the list of missing frames is printed even when a sheet cannot be read; this
    // message then explains the gaps.
    EXPECT_TRUE(problems.empty()) << joined(problems);

    std::vector<std::string> missing;
    for (std::string_view name : names::kFrames) {
        if (!frames.count(std::string(name))) missing.emplace_back(name);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " frames missing at Scale" << scale << ": "
                                 << joined(missing);

    // The frame cache keeps one frame per name, so a name in two sheets
    // would show whichever sheet loaded last.
    std::vector<std::string> twice;
    // Goes through every frame found in the sheets and not just the names on the list, so a
    // duplicate the game never asks for is reported too.
    for (const auto& [name, placements] : frames) {
        if (placements.size() > 1) {
            std::string where;
            for (const Placement& p : placements) where += " " + p.sheet;
            twice.push_back(name + " (in" + where + ")");
        }
    }
    EXPECT_TRUE(twice.empty()) << joined(twice);
}

TEST_P(ManifestAtScale, FillsAndOutlinesMatchInSize) {
    const int scale = GetParam();
    std::vector<std::string> problems;
    const auto frames = framesAt(scale, problems);
    // Fatal here, unlike in the test above: with a sheet unread, its pairs would be skipped as
    // missing and the test could pass without comparing them.
    ASSERT_TRUE(problems.empty()) << joined(problems);
    for (const auto& [fill, outline] : names::kFillOutlinePairs) {
        auto f = frames.find(std::string(fill));
        auto o = frames.find(std::string(outline));
        // A missing frame is reported by EveryGameFrameIsInExactlyOneSheet.
        if (f == frames.end() || o == frames.end()) continue;
        // The whole pictures: packing trims each to what it shows, which differs.
        const FrameRect& a = f->second.front().rect;
        // The first placement is enough, as a name in two sheets already fails the test above.
        const FrameRect& b = o->second.front().rect;
        EXPECT_TRUE(a.sourceW == b.sourceW && a.sourceH == b.sourceH)
            << fill << " is " << a.sourceW << " x " << a.sourceH << " but " << outline << " is "
            << b.sourceW << " x " << b.sourceH << " at Scale" << scale;
    }
}

TEST_P(ManifestAtScale, EveryFontParsesAndCoversAscii) {
    const int scale = GetParam();
    for (std::string_view fontName : names::kFonts) {
        const std::string font(fontName);
        SCOPED_TRACE("Scale" + std::to_string(scale) + "/" + font);
        FntFile fnt;
        std::string error;
        ASSERT_TRUE(fnt.load(scaleDir(scale) + font, error)) << error;
        // first() returns the front line and gives no sign of further ones, so the counts are
        // settled before it is used.
        ASSERT_EQ(fnt.lines("info").size(), 1u);
        ASSERT_EQ(fnt.lines("common").size(), 1u);
        ASSERT_EQ(fnt.lines("page").size(), 1u);
        const auto common = fnt.first("common");
        const auto page = fnt.first("page");
        EXPECT_EQ(FntFile::number(common, "pages"), 1);
        EXPECT_GT(FntFile::number(common, "lineHeight"), 0);
        EXPECT_GT(FntFile::number(common, "base"), 0);
        EXPECT_EQ(FntFile::number(page, "id"), 0);
        // Fonts live in a sprite sheet's page, so text and sprites draw together.
        const std::string file = page.at("file");
        // Cutting the last four characters turns "default1.png" into "default1", the form in which
        // the sheets are listed.
        EXPECT_TRUE(std::find(names::kSheets.begin(), names::kSheets.end(),
                              file.substr(0, file.size() - 4)) != names::kSheets.end())
            << file << " is not one of the sheets' pages";
        // This key tells how the page's colours are stored and has to agree with the pixels, which
        // are checked against premultiplied white at the end of this test.
        EXPECT_EQ(FntFile::number(page, "premultiplied"), 1);
        // number returns its large negative default when the count is absent, so a missing header
        // line fails here as well.
        EXPECT_EQ(FntFile::number(fnt.first("chars"), "count"),
                  static_cast<int>(fnt.lines("char").size()));
        // A font may come without kerning, but once it states a count, that count must be true.
        if (!fnt.lines("kernings").empty()) {
            EXPECT_EQ(FntFile::number(fnt.first("kernings"), "count"),
                      static_cast<int>(fnt.lines("kerning").size()));
        }

        std::vector<std::string> missing;
        // Gathers all absent codes first, so one run names every gap in printable ASCII.
        for (int c = 32; c <= 126; ++c) {
            if (!fnt.chars().count(c)) missing.push_back(std::to_string(c));
        }
        EXPECT_TRUE(missing.empty()) << "missing chars " << joined(missing);

        PngPixels pixels;
        ASSERT_TRUE(pixels.load(scaleDir(scale) + page.at("file"), error)) << error;
        EXPECT_EQ(pixels.width(), FntFile::number(common, "scaleW"));
        EXPECT_EQ(pixels.height(), FntFile::number(common, "scaleH"));
        EXPECT_LE(pixels.width(), kMaxPage);
        EXPECT_LE(pixels.height(), kMaxPage);
        for (const auto& [id, c] : fnt.chars()) {
            const int x = FntFile::number(c, "x"), y = FntFile::number(c, "y");
            const int w = FntFile::number(c, "width"), h = FntFile::number(c, "height");
            // Fatal because the pixel loop below reads this rectangle from the page. A width or
            // height of 0 is allowed, as a space has nothing to draw.
            ASSERT_TRUE(x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= pixels.width() &&
                        y + h <= pixels.height())
                << "char " << id << " lies outside its page";
            // Visible ASCII only: the space, 32, may be empty, and ids from 127 up are not held to
            // this.
            if (id > 32 && id < 127) {
                EXPECT_TRUE(w > 0 && h > 0) << "char " << id << " has no pixels";
            }
            // The space is included here, since it must move the pen although it has no pixels.
            EXPECT_GT(FntFile::number(c, "xadvance"), 0) << "char " << id;
            // The renderer tints glyphs by multiplying, so they must be white (the page is
            // premultiplied: white of coverage a is a, a, a, a).
            for (int yy = y; yy < y + h; ++yy) {
                for (int xx = x; xx < x + w; ++xx) {
                    const uint8_t* p = pixels.at(xx, yy);
                    // Pixels without coverage say nothing about the glyph's colour.
                    if (p[3] == 0) continue;
                    // At about half coverage a correct pixel is 128, 128, 128, 128. White stored
                    // unmultiplied, 255, 255, 255, 128, would fail.
                    ASSERT_TRUE(p[0] == p[3] && p[1] == p[3] && p[2] == p[3])
                        << "char " << id << " is not white at " << xx << "," << yy;
                }
            }
        }
    }
}

// The match sheet holds copies of the menu panel's frame and of the capitals of the bold
// face, for the tall screens' match panel to draw with the match: same pixels (with the ring
// that filtering reads), same metrics and kerning as the originals, on the page of the
// match's own text, and every capital there.
TEST_P(ManifestAtScale, CopiesInTheMatchSheetEqualTheirOriginals) {
    const int scale = GetParam();
    const std::string dir = scaleDir(scale);
    std::string error;
    SheetPlist menus, match;
    ASSERT_TRUE(menus.load(dir + "default1.plist", error)) << error;
    ASSERT_TRUE(match.load(dir + "default2.plist", error)) << error;
    PngPixels menusPage, matchPage;
    ASSERT_TRUE(menusPage.load(dir + "default1.png", error)) << error;
    ASSERT_TRUE(matchPage.load(dir + "default2.png", error)) << error;

    // Looked up before at(), which would throw and lose the readable message.
    ASSERT_TRUE(menus.frames().count("qm_9s_square.png"));
    ASSERT_TRUE(match.frames().count("qm_9s_square_match.png"));
    const FrameRect& a = menus.frames().at("qm_9s_square.png");
    const FrameRect& b = match.frames().at("qm_9s_square_match.png");
    ASSERT_EQ(a.w, b.w);
    ASSERT_EQ(a.h, b.h);
    // Running from -1 up to and including the width and height adds a ring one pixel wide: a 30 x
    // 20 box is compared over 32 x 22 pixels. Both copies must therefore lie at least one pixel
    // inside their pages.
    for (int y = -1; y <= a.h; ++y)
        for (int x = -1; x <= a.w; ++x)
            ASSERT_EQ(menusPage.rgba(a.x + x, a.y + y), matchPage.rgba(b.x + x, b.y + y))
                << "qm_9s_square_match.png at " << x << "," << y;

    FntFile face, copy, matchText;
    ASSERT_TRUE(face.load(dir + "raleway_bold.fnt", error)) << error;
    ASSERT_TRUE(copy.load(dir + "raleway_bold_match.fnt", error)) << error;
    ASSERT_TRUE(matchText.load(dir + "rujihand.fnt", error)) << error;
    // The glyph comparison below reads the originals from menusPage, which is default1.png, so it
    // is valid only while the bold face lives on that page.
    EXPECT_EQ(face.first("page").at("file"), "default1.png");
    // Sharing a page with the match's own font is the reason for the copy: text on another page
    // would need a change of texture.
    EXPECT_EQ(copy.first("page").at("file"), matchText.first("page").at("file"));
    EXPECT_EQ(copy.first("page").at("file"), "default2.png");
    EXPECT_EQ(FntFile::number(copy.first("page"), "premultiplied"), 1);
    EXPECT_EQ(FntFile::number(copy.first("common"), "scaleW"), matchPage.width());
    EXPECT_EQ(FntFile::number(copy.first("common"), "scaleH"), matchPage.height());
    // If either of these differed, text set with the copy would sit higher or lower than the same
    // text in the original.
    for (const char* key : {"lineHeight", "base"})
        EXPECT_EQ(FntFile::number(copy.first("common"), key),
                  FntFile::number(face.first("common"), key))
            << key;
    EXPECT_EQ(FntFile::number(copy.first("chars"), "count"),
              static_cast<int>(copy.lines("char").size()));
    EXPECT_EQ(FntFile::number(copy.first("kernings"), "count"),
              static_cast<int>(copy.lines("kerning").size()));

    std::vector<std::string> missing;
    // One step past Z stands for the space, which the panel's words need too, so 27 ids are
    // checked in a single loop.
    for (int c = 'A'; c <= 'Z' + 1; ++c) {
        const int id = c > 'Z' ? ' ' : c;
        if (!copy.chars().count(id)) missing.push_back(std::to_string(id));
    }
    EXPECT_TRUE(missing.empty()) << "missing chars " << joined(missing);
    for (const auto& [id, c] : copy.chars()) {
        SCOPED_TRACE("char " + std::to_string(id));
        // A character that the original lacks has nothing to be compared with, and at() on the
        // next line would throw.
        ASSERT_TRUE(face.chars().count(id));
        const auto& o = face.chars().at(id);
        // x and y are left out, as each page has its own layout; everything that decides how the
        // glyph looks and advances must agree.
        for (const char* key : {"width", "height", "xoffset", "yoffset", "xadvance"})
            EXPECT_EQ(FntFile::number(c, key), FntFile::number(o, key)) << key;
        const int w = FntFile::number(c, "width"), h = FntFile::number(c, "height");
        // A glyph without pixels, such as the space, has no ring worth comparing, and its position
        // on the page means nothing.
        if (w == 0 || h == 0) continue;
        const int cx = FntFile::number(c, "x"), cy = FntFile::number(c, "y");
        const int ox = FntFile::number(o, "x"), oy = FntFile::number(o, "y");
        for (int y = -1; y <= h; ++y)
            for (int x = -1; x <= w; ++x)
                ASSERT_EQ(matchPage.rgba(cx + x, cy + y), menusPage.rgba(ox + x, oy + y))
                    << "pixel " << x << "," << y;
    }
    // Kerning: the same pairs between the kept characters, the same amounts.
    std::map<std::pair<int, int>, int> want, got;
    // The expected pairs are those of the original with both characters kept. A V stays, while a
    // pair of A with a small letter is dropped if the copy has no small letters.
    for (const auto& k : face.lines("kerning")) {
        const int first = FntFile::number(k, "first"), second = FntFile::number(k, "second");
        if (copy.chars().count(first) && copy.chars().count(second))
            want[{first, second}] = FntFile::number(k, "amount");
    }
    for (const auto& k : copy.lines("kerning"))
        got[{FntFile::number(k, "first"), FntFile::number(k, "second")}] =
            FntFile::number(k, "amount");
    // Comparing whole maps catches a lost pair, an extra pair and a changed amount together.
    EXPECT_EQ(got, want);
    // measure skips characters it does not know, so equal widths mean something only because the
    // capitals and the space were checked above.
    EXPECT_EQ(copy.measure("TURN POINTS BEST"), face.measure("TURN POINTS BEST"));
}

TEST(Manifest, FramesMeasureTheirScaleTimesTheirSizeAt1x) {
    std::vector<std::string> problems;
    const auto at1 = framesAt(1, problems);
    // Failures are gathered in problems over both scales and reported together, so one run lists
    // all the art that has to be redrawn.
    for (int scale : {2, 4}) {
        const auto atS = framesAt(scale, problems);
        for (const auto& [name, placements] : at1) {
            auto it = atS.find(name);
            // Compared from the 1x side only: a name that exists just at a larger scale is not
            // noticed here.
            if (it == atS.end()) {
                problems.push_back(name + " is missing at Scale" + std::to_string(scale));
                continue;
            }
            // The whole picture, not the trimmed box (its ring is one pixel at every scale).
            const FrameRect& a = placements.front().rect;
            const FrameRect& b = it->second.front().rect;
            // One pixel of rounding is allowed at either scale. A picture 33 wide at 1x should be
            // 132 at 4x; 131 to 133 pass and 130 does not.
            if (std::abs(b.sourceW - scale * a.sourceW) > 1 ||
                std::abs(b.sourceH - scale * a.sourceH) > 1) {
                std::ostringstream s;
                s << name << " is " << a.sourceW << "x" << a.sourceH << " at 1x but " << b.sourceW
                  << "x" << b.sourceH << " at " << scale << "x";
                problems.push_back(s.str());
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(Manifest, FontsGrowWithTheScale) {
    for (std::string_view fontName : names::kFonts) {
        const std::string font(fontName);
        FntFile one;
        std::string error;
        ASSERT_TRUE(one.load(scaleDir(1) + font, error)) << error;
        for (int scale : {2, 4}) {
            SCOPED_TRACE(font + " at Scale" + std::to_string(scale));
            FntFile big;
            ASSERT_TRUE(big.load(scaleDir(scale) + font, error)) << error;
            // The nominal size is a plain setting and must multiply exactly, 20 at 1x to 80 at 4x.
            // Only measured values get a tolerance.
            EXPECT_EQ(FntFile::number(big.first("info"), "size"),
                      scale * FntFile::number(one.first("info"), "size"));
            // Half a pixel of rounding at 1x grows with the scale, so the allowance does too: a
            // line height of 24 may come out as 92 to 100 at 4x.
            EXPECT_NEAR(FntFile::number(big.first("common"), "lineHeight"),
                        scale * FntFile::number(one.first("common"), "lineHeight"), scale);
            // Advances are rounded per glyph, so a long line drifts by at most
            // about half a pixel per character at each scale.
            const std::string line = "The quick brown fox jumps over 0123456789";
            // The line has 41 characters, so the allowance is 41 pixels at 2x and 82 at 4x.
            EXPECT_NEAR(big.measure(line), scale * one.measure(line),
                        0.5 * scale * static_cast<double>(line.size()));
        }
    }
}

// The longest lines of the pop-ups and tabs at the scale the game draws them.
TEST(Manifest, LongestTextLinesFitTheirSpace) {
    struct Case {
        const char* font;
        double labelScale;
        const char* text;
        double maxPoints;  // pop-up panels are about 280 wide, the screen 320 minus gaps
    };
    // The rows of one paragraph keep their leading space, because it is drawn and takes up width
    // as well.
    const Case cases[] = {
        {"raleway.fnt", 0.6, "We use device identifiers to personalise content", 280},
        {"raleway.fnt", 0.6, " and ads, to provide social media features and to", 280},
        {"raleway.fnt", 0.6, " analyse our traffic. We also share such identifiers", 280},
        {"raleway.fnt", 0.6, " and other information from your device with our", 280},
        {"raleway.fnt", 0.6, " social media, advertising and analytics partners.", 280},
        {"raleway_bold.fnt", 0.7, "Information for users residing", 280},
        {"raleway.fnt", 0.6, "WATCH A SHORT VIDEO TO GET SOME LIFE", 280},
        {"raleway.fnt", 0.6, "REWARD SUCCESSFULLY RECEIVED!", 280},
        {"raleway.fnt", 0.6, "NEXT PRIZE BOX AVAILABLE IN:", 306},
        {"raleway.fnt", 0.5, "CHECK OTHER GAMES BY QUILLMOOR COVE", 306},
        {"raleway_bold.fnt", 1.0, "BEST SCORE", 306},
        {"rujihand.fnt", 1.0, "NEW BEST SCORE", 306},
    };
    for (int scale : names::kScales) {
        for (const Case& c : cases) {
            FntFile fnt;
            std::string error;
            ASSERT_TRUE(fnt.load(scaleDir(scale) + c.font, error)) << error;
            // measure gives pixels of the baked font. Multiplying by the label's own scale and
            // dividing by the screen scale gives points: 800 pixels at label scale 0.6 and Scale2
            // are 240 points.
            const double points = fnt.measure(c.text) * c.labelScale / scale;
            EXPECT_LE(points, c.maxPoints)
                << "\"" << c.text << "\" in " << c.font << " at " << c.labelScale << " is "
                << points << " points wide at Scale" << scale;
        }
    }
}

// Walks the MPEG-1 Layer III frames of a file; false when it is not one
// unbroken run of frames (a truncated or foreign file).
bool mp3Seconds(const std::string& bytes, double& seconds, std::string& why) {
    // Kilobits per second by the four-bit index in the frame header. The zeros at both ends stand
    // for "free" and "invalid", neither of which gives a frame length, so the walk refuses them.
    static const int kBitrates[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                      112, 128, 160, 192, 224, 256, 320, 0};
    // Samples per second by the two-bit index; the fourth value is reserved.
    static const int kRates[4] = {44100, 48000, 32000, 0};
    size_t pos = 0;
    // An ID3v2 tag may come before the sound. Its size is stored in four bytes of seven bits each
    // and leaves out the tag's own 10-byte header: 0, 0, 2, 1 is 2 * 128 + 1 = 257, so the first
    // frame is at byte 267.
    if (bytes.size() >= 10 && bytes.compare(0, 3, "ID3") == 0) {
        const auto b = [&](size_t i) { return static_cast<size_t>(bytes[i] & 0x7F); };
        pos = 10 + (b(6) << 21 | b(7) << 14 | b(8) << 7 | b(9));
    }
    size_t end = bytes.size();
    // An ID3v1 tag is exactly the last 128 bytes. Left in, it would be taken for a broken frame.
    if (end >= 128 && bytes.compare(end - 128, 3, "TAG") == 0) end -= 128;
    long samples = 0;
    int rate = 0;
    int frames = 0;
    while (pos < end) {
        // Keeps the header bytes read below inside the sound data.
        if (pos + 4 > end) {
            why = "truncated frame header at byte " + std::to_string(pos);
            return false;
        }
        const auto h = [&](size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
        // The lowest bit of the second byte only tells whether a checksum follows, so it is masked
        // out: FA and FB both pass, while F3, which is MPEG-2, does not.
        if (h(0) != 0xFF || (h(1) & 0xFE) != 0xFA) {
            why = "no MPEG-1 Layer III frame at byte " + std::to_string(pos);
            return false;
        }
        // The third byte holds the bitrate index in its upper four bits, then two bits of sample
        // rate and one of padding. 0x90 is index 9, 128 kbit/s, at 44100 Hz without padding.
        const int bitrate = kBitrates[h(2) >> 4];
        rate = kRates[(h(2) >> 2) & 3];
        if (bitrate == 0 || rate == 0) {
            why = "bad bitrate or sample rate at byte " + std::to_string(pos);
            return false;
        }
        // The division has to round down: 144 * 128000 / 44100 is 417.96, so the frame is 417
        // bytes, or 418 with padding. One byte off and the next header would not be found.
        const size_t length = 144 * bitrate * 1000 / rate + ((h(2) >> 1) & 1);
        // Only a frame that runs past the end is cut short; one that ends exactly there finishes
        // the walk.
        if (pos + length > end) {
            why = "last frame cut short";
            return false;
        }
        pos += length;
        // A Layer III frame of MPEG-1 always holds 1152 samples per channel, about 26 ms at 44100
        // Hz, whatever its bitrate.
        samples += 1152;
        ++frames;
    }
    // Reached by an empty file or one with nothing but tags. It also keeps the division below from
    // running with a rate of 0.
    if (frames == 0) {
        why = "no frames";
        return false;
    }
    // Divides by the rate of the last frame, so the result holds for a file that keeps one sample
    // rate throughout.
    seconds = static_cast<double>(samples) / rate;
    return true;
}

TEST(Manifest, SoundsAreWholeMp3FilesOfTheirLength) {
    struct Case {
        const char* name;
        double minSeconds;
        double maxSeconds;  // the encoder adds up to about two frames (52 ms)
    };
    const Case cases[] = {
        {"buttonclick.mp3", 0.02, 0.15}, {"kick.mp3", 0.15, 0.35},
        {"rock_crack_0.mp3", 0.08, 0.5}, {"rock_crack_1.mp3", 0.08, 0.5},
        {"rock_crack_2.mp3", 0.08, 0.5}, {"rock_crack_3.mp3", 0.08, 0.5},
        {"play.mp3", 7.9, 8.2},
    };
    // A sound added to the game's list without a row here fails at once instead of going
    // unchecked.
    ASSERT_EQ(std::size(cases), names::kSounds.size());
    for (const Case& c : cases) {
        const std::string path = std::string(MARROWDALE_RESOURCES_DIR) + "/audio/" + c.name;
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        double seconds = 0;
        std::string why;
        // The walk must reach the end of the file, so a sound that was cut off fails with a reason
        // even if its length is still in range.
        ASSERT_TRUE(mp3Seconds(testing_support::readFile(path), seconds, why))
            << c.name << ": " << why;
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
    }
}

TEST(Manifest, EveryGameSoundIsBuiltAndTheCracksDiffer) {
    // Holds the full bytes of each sound seen so far, since a copy under another name can be told
    // only by its content.
    std::set<std::string> contents;
    for (std::string_view name : names::kSounds) {
        const std::string path =
            std::string(MARROWDALE_RESOURCES_DIR) + "/audio/" + std::string(name);
        const std::string bytes = testing_support::readFile(path);
        ASSERT_FALSE(bytes.empty()) << path << " is missing or empty";
        // insert reports false when the same bytes are already there. This covers all the sounds
        // and not just the cracks.
        EXPECT_TRUE(contents.insert(bytes).second) << name << " is a copy of another sound";
    }
}

}  // namespace
