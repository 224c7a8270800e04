// The sheet packer tool on small fixture frames: every pixel lands where the
// plist says (premultiplied by its alpha, as the renderer blends), edges are
// extruded into the padding, fonts' pages go in with their glyphs moved, a white
// block is there for plain colour, the output is byte-for-byte repeatable, and
// frames that do not fit (or bad input) fail with a message without touching
// the previous sheet.
#include "tests/assets/PngPixels.h"
#include "tests/assets/SheetPlist.h"
#include "tests/assets/ToolRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using asset_tests::FrameRect;
using asset_tests::PngPixels;
using asset_tests::SheetPlist;
using asset_tests::ToolResult;
using asset_tests::ToolRun;
using testing_support::TempDir;

struct Fixture {
    const char* name;
    int w;
    int h;
};

// Sizes chosen to exercise ties (a and e), a single pixel, tall and wide frames.
const Fixture kFrames[] = {
    {"a.png", 10, 6}, {"b.png", 3, 17}, {"c.png", 1, 1}, {"d.png", 32, 32}, {"e.png", 10, 6},
};

// Each pixel tells which frame and where it came from, with varying alpha, so a
// misplaced, flipped or wrongly premultiplied copy shows up as a wrong value.
PngPixels fixtureImage(int index, int w, int h) {
    PngPixels img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = static_cast<uint8_t>(40 * (index + 1));
            p[1] = static_cast<uint8_t>(7 * x + 1);
            p[2] = static_cast<uint8_t>(11 * y + 2);
            p[3] = static_cast<uint8_t>(255 - 9 * ((x + y) % 20));
        }
    }
    return img;
}

std::vector<std::string> writeFixtures(const TempDir& dir, const std::string& sub) {
    std::vector<std::string> paths;
    std::filesystem::create_directories(dir.file(sub));
    int index = 0;
    for (const Fixture& f : kFrames) {
        const std::string path = dir.file(sub + "/" + f.name);
        EXPECT_TRUE(fixtureImage(index++, f.w, f.h).save(path)) << path;
        paths.push_back(path);
    }
    return paths;
}

// What the page holds for a straight-alpha pixel: colours times alpha, rounded.
uint32_t premultiplied(const PngPixels& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    auto pm = [a = p[3]](uint8_t c) { return uint32_t((c * a + 127) / 255); };
    if (p[3] == 255) return img.rgba(x, y);
    return pm(p[0]) << 24 | pm(p[1]) << 16 | pm(p[2]) << 8 | p[3];
}

ToolResult pack(const TempDir& dir, const std::string& outDir, std::vector<std::string> extra) {
    std::filesystem::create_directories(outDir);
    std::vector<std::string> args = {"--name", "sheet", "--out-dir", outDir};
    args.insert(args.end(), extra.begin(), extra.end());
    return ToolRun::run("marrowdale-pack-sheet", args, dir.path());
}

TEST(SheetPacker, PlacesEveryPixelAndExtrudesTheEdges) {
    TempDir dir;
    const auto inputs = writeFixtures(dir, "in");
    const ToolResult run = pack(dir, dir.file("out"), inputs);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    SheetPlist plist;
    std::string error;
    ASSERT_TRUE(plist.load(dir.file("out/sheet.plist"), error)) << error;
    EXPECT_EQ(plist.format(), 2);
    EXPECT_EQ(plist.textureFileName(), "sheet.png");
    PngPixels page;
    ASSERT_TRUE(page.load(dir.file("out/sheet.png"), error)) << error;
    EXPECT_EQ(page.width(), plist.pageWidth());
    EXPECT_EQ(page.height(), plist.pageHeight());
    EXPECT_EQ(page.width() % 4, 0);
    EXPECT_EQ(page.height() % 4, 0);
    ASSERT_EQ(plist.frames().size(), std::size(kFrames));

    int index = 0;
    for (const Fixture& f : kFrames) {
        SCOPED_TRACE(f.name);
        const PngPixels src = fixtureImage(index++, f.w, f.h);
        ASSERT_TRUE(plist.frames().count(f.name));
        const FrameRect& r = plist.frames().at(f.name);
        EXPECT_FALSE(r.rotated);
        EXPECT_EQ(r.offset, "{0,0}");
        ASSERT_EQ(r.w, f.w);
        ASSERT_EQ(r.h, f.h);
        EXPECT_EQ(r.sourceW, f.w);
        EXPECT_EQ(r.sourceH, f.h);
        // The ring around the frame must lie in the page as well.
        ASSERT_TRUE(r.x >= 1 && r.y >= 1 && r.x + r.w + 1 <= page.width() &&
                    r.y + r.h + 1 <= page.height());
        for (int y = -1; y <= f.h; ++y) {
            for (int x = -1; x <= f.w; ++x) {
                const int sx = std::clamp(x, 0, f.w - 1);
                const int sy = std::clamp(y, 0, f.h - 1);
                ASSERT_EQ(page.rgba(r.x + x, r.y + y), premultiplied(src, sx, sy))
                    << "at frame pixel " << x << "," << y;
            }
        }
    }
}

// A font baked beside its page goes into the sheet whole: the .fnt written next to the sheet
// names the sheet's page and says it is premultiplied, and every glyph rectangle still shows
// the same pixels. The plist says where the white block is; it is white all round.
TEST(SheetPacker, FontsShareThePageAndAWhiteBlockIsThere) {
    TempDir dir;
    auto inputs = writeFixtures(dir, "in");
    PngPixels glyphs = fixtureImage(7, 12, 9);
    ASSERT_TRUE(glyphs.save(dir.file("in/face_0.png")));
    ASSERT_TRUE(testing_support::writeFile(
        dir.file("in/face.fnt"),
        "info face=\"face\" size=9\n"
        "common lineHeight=9 base=7 scaleW=12 scaleH=9 pages=1 packed=0\n"
        "page id=0 file=\"face_0.png\"\n"
        "chars count=2\n"
        "char id=65 x=0 y=0 width=5 height=9 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n"
        "char id=66 x=6 y=2 width=6 height=7 xoffset=0 yoffset=2 xadvance=7 page=0 chnl=15\n"));
    inputs.push_back("--font");
    inputs.push_back(dir.file("in/face.fnt"));
    const ToolResult run = pack(dir, dir.file("out"), inputs);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    SheetPlist plist;
    std::string error;
    ASSERT_TRUE(plist.load(dir.file("out/sheet.plist"), error)) << error;
    EXPECT_EQ(plist.frames().size(), std::size(kFrames)) << "the font's page is not a frame";
    PngPixels page;
    ASSERT_TRUE(page.load(dir.file("out/sheet.png"), error)) << error;
    const std::string text = testing_support::readFile(dir.file("out/face.fnt"));
    std::string moved = text;
    ASSERT_NE(text.find("page id=0 file=\"sheet.png\" premultiplied=1"), std::string::npos) << text;
    ASSERT_NE(text.find("scaleW=" + std::to_string(page.width()) +
                        " scaleH=" + std::to_string(page.height())),
              std::string::npos)
        << text;
    struct Glyph {
        const char* id;
        int x, y, w, h;
    };
    for (const Glyph& g : {Glyph{"char id=65 ", 0, 0, 5, 9}, Glyph{"char id=66 ", 6, 2, 6, 7}}) {
        const size_t at = text.find(g.id);
        ASSERT_NE(at, std::string::npos) << text;
        int x = -1, y = -1;
        ASSERT_EQ(std::sscanf(text.c_str() + at + std::strlen(g.id), "x=%d y=%d", &x, &y), 2);
        for (int yy = 0; yy < g.h; ++yy)
            for (int xx = 0; xx < g.w; ++xx)
                ASSERT_EQ(page.rgba(x + xx, y + yy), premultiplied(glyphs, g.x + xx, g.y + yy))
                    << g.id << "pixel " << xx << "," << yy;
    }

    const std::string plistText = testing_support::readFile(dir.file("out/sheet.plist"));
    ASSERT_NE(plistText.find("<key>premultipliedAlpha</key><true/>"), std::string::npos);
    const size_t white = plistText.find("<key>whiteTexel</key><string>{");
    ASSERT_NE(white, std::string::npos) << plistText;
    int wx = -1, wy = -1;
    ASSERT_EQ(std::sscanf(plistText.c_str() + white + 30, "%d,%d", &wx, &wy), 2);
    // Linear filtering at the spot reads the pixels around it: all of them opaque white.
    for (int y = wy - 1; y <= wy; ++y)
        for (int x = wx - 1; x <= wx; ++x) EXPECT_EQ(page.rgba(x, y), 0xFFFFFFFFu) << x << "," << y;
}

// A copy of some glyphs of a font that lives in another sheet: only the characters asked for
// (and that the font has), each glyph with the ring of pixels around it on the font's own
// page, so that filtering reads the same; the counts say what is left, kernings between the
// kept characters only. The font itself is not in this sheet.
TEST(SheetPacker, AFontCopyTakesOnlyItsGlyphsWithTheirSurroundings) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("in"));
    // A 14 x 9 page: A at the left edge (its ring there repeats the edge), B and C inside, a
    // gap of one pixel around B that has ink of its own, so a ring of transparent pixels or of
    // B's edge would both show.
    PngPixels glyphs = fixtureImage(3, 14, 9);
    ASSERT_TRUE(glyphs.save(dir.file("in/face_0.png")));
    ASSERT_TRUE(testing_support::writeFile(
        dir.file("in/face.fnt"),
        "info face=\"face\" size=9\n"
        "common lineHeight=9 base=7 scaleW=14 scaleH=9 pages=1 packed=0\n"
        "page id=0 file=\"face_0.png\"\n"
        "chars count=4\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=7 xadvance=3 page=0 chnl=15\n"
        "char id=65 x=0 y=0 width=4 height=9 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
        "char id=66 x=6 y=2 width=3 height=5 xoffset=1 yoffset=2 xadvance=4 page=0 chnl=15\n"
        "char id=67 x=10 y=1 width=3 height=6 xoffset=0 yoffset=1 xadvance=4 page=0 chnl=15\n"
        "kernings count=3\n"
        "kerning first=65 second=66 amount=-1\n"
        "kerning first=66 second=65 amount=-2\n"
        "kerning first=65 second=67 amount=-1\n"));
    auto inputs = writeFixtures(dir, "frames");
    for (const char* a : {"--font-copy", "@in/face.fnt", "face_ab.fnt", "32,65-66,90"})
        inputs.push_back(a[0] == '@' ? dir.file(a + 1) : a);
    const ToolResult run = pack(dir, dir.file("out"), inputs);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_FALSE(std::filesystem::exists(dir.file("out/face.fnt")));
    const std::string text = testing_support::readFile(dir.file("out/face_ab.fnt"));
    PngPixels page;
    std::string error;
    ASSERT_TRUE(page.load(dir.file("out/sheet.png"), error)) << error;
    EXPECT_NE(text.find("page id=0 file=\"sheet.png\" premultiplied=1"), std::string::npos) << text;
    EXPECT_NE(text.find("scaleW=" + std::to_string(page.width()) +
                        " scaleH=" + std::to_string(page.height())),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("chars count=3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=7 xadvance=3"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("char id=67"), std::string::npos) << text;
    EXPECT_NE(text.find("kernings count=2\nkerning first=65 second=66 amount=-1\n"
                        "kerning first=66 second=65 amount=-2\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("second=67"), std::string::npos) << text;

    struct Glyph {
        const char* id;
        int x, y, w, h;
        const char* rest;  // the metrics, as baked
    };
    for (const Glyph& g : {Glyph{"char id=65 ", 0, 0, 4, 9, " width=4 height=9 xoffset=0"},
                           Glyph{"char id=66 ", 6, 2, 3, 5, " width=3 height=5 xoffset=1"}}) {
        const size_t at = text.find(g.id);
        ASSERT_NE(at, std::string::npos) << text;
        int x = -1, y = -1;
        ASSERT_EQ(std::sscanf(text.c_str() + at + std::strlen(g.id), "x=%d y=%d", &x, &y), 2);
        EXPECT_NE(text.find(g.rest, at), std::string::npos) << text;
        ASSERT_TRUE(x >= 1 && y >= 1 && x + g.w + 1 <= page.width() && y + g.h + 1 <= page.height());
        for (int yy = -1; yy <= g.h; ++yy)
            for (int xx = -1; xx <= g.w; ++xx) {
                const int sx = std::clamp(g.x + xx, 0, glyphs.width() - 1);
                const int sy = std::clamp(g.y + yy, 0, glyphs.height() - 1);
                ASSERT_EQ(page.rgba(x + xx, y + yy), premultiplied(glyphs, sx, sy))
                    << g.id << "pixel " << xx << "," << yy;
            }
    }
    SheetPlist plist;
    ASSERT_TRUE(plist.load(dir.file("out/sheet.plist"), error)) << error;
    EXPECT_EQ(plist.frames().size(), std::size(kFrames)) << "glyphs are not frames";

    // Wrong copies fail by name, and nothing is written.
    struct Bad {
        const char* what;
        std::vector<std::string> args;
        const char* expected;
    };
    const Bad bad[] = {
        {"no asked character in the font", {"@in/face.fnt", "x.fnt", "90"}, "none of the characters"},
        {"a bad character list", {"@in/face.fnt", "x.fnt", "A-Z"}, "bad character range"},
        {"a name that is a path", {"@in/face.fnt", "../x.fnt", "65"}, "must be a file name"},
        {"a missing font", {"@in/none.fnt", "x.fnt", "65"}, "none.fnt"},
        {"too few values", {"@in/face.fnt", "x.fnt"}, "unknown or incomplete option"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        std::vector<std::string> args = {"--font-copy"};
        for (const std::string& a : b.args) args.push_back(a[0] == '@' ? dir.file(a.substr(1)) : a);
        const ToolResult failed = pack(dir, dir.file("bad"), args);
        EXPECT_FALSE(failed.crashed);
        EXPECT_GE(failed.exitCode, 1) << failed.output;
        EXPECT_NE(failed.output.find(b.expected), std::string::npos) << failed.output;
        EXPECT_FALSE(std::filesystem::exists(dir.file("bad/sheet.png")));
    }
}

// Trimmed, a frame keeps the box of its visible pixels and a transparent pixel around it;
// the plist says where that box sits in the whole picture, so a sprite draws it where the
// whole picture had it. What cannot lose anything (all visible, nothing visible) or is named
// --whole stays as it is.
TEST(SheetPacker, TrimmedFramesKeepWhatShowsAndSayWhereItWas) {
    struct Case {
        const char* name;
        int w, h;
        int visX0, visY0, visX1, visY1;  // the visible pixels, inclusive; visX1 < 0: none
        int keptX, keptY, keptW, keptH;  // the box the sheet keeps, in the whole picture
        const char* offset;
    };
    const Case cases[] = {
        {"inner.png", 20, 12, 5, 3, 9, 6, 4, 2, 7, 6, "{-2.5,1}"},
        {"corner.png", 8, 8, 0, 0, 3, 2, 0, 0, 5, 4, "{-1.5,2}"},  // the ring stops at the edge
        {"full.png", 6, 4, 0, 0, 5, 3, 0, 0, 6, 4, "{0,0}"},
        {"empty.png", 5, 5, 0, 0, -1, -1, 0, 0, 5, 5, "{0,0}"},
        {"slice.png", 20, 12, 5, 3, 9, 6, 0, 0, 20, 12, "{0,0}"},  // named --whole
    };
    TempDir dir;
    std::filesystem::create_directories(dir.file("in"));
    std::vector<std::string> args = {"--trim", "--whole", "slice.png"};
    std::vector<PngPixels> sources;
    for (const Case& c : cases) {
        PngPixels img = fixtureImage(int(sources.size()), c.w, c.h);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const bool visible = x >= c.visX0 && x <= c.visX1 && y >= c.visY0 && y <= c.visY1;
                if (!visible) img.at(x, y)[3] = 0;
                else if (img.at(x, y)[3] == 0) img.at(x, y)[3] = 1;
            }
        }
        ASSERT_TRUE(img.save(dir.file(std::string("in/") + c.name)));
        args.push_back(dir.file(std::string("in/") + c.name));
        sources.push_back(img);
    }
    const ToolResult run = pack(dir, dir.file("out"), args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SheetPlist plist;
    std::string error;
    ASSERT_TRUE(plist.load(dir.file("out/sheet.plist"), error)) << error;
    PngPixels page;
    ASSERT_TRUE(page.load(dir.file("out/sheet.png"), error)) << error;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(plist.frames().count(c.name));
        const FrameRect& r = plist.frames().at(c.name);
        EXPECT_EQ(r.w, c.keptW);
        EXPECT_EQ(r.h, c.keptH);
        EXPECT_EQ(r.sourceW, c.w);
        EXPECT_EQ(r.sourceH, c.h);
        EXPECT_EQ(r.offset, c.offset);
        for (int y = 0; y < r.h; ++y) {
            for (int x = 0; x < r.w; ++x) {
                ASSERT_EQ(page.rgba(r.x + x, r.y + y),
                          premultiplied(sources[i], c.keptX + x, c.keptY + y))
                    << "at kept pixel " << x << "," << y;
            }
        }
    }
}

TEST(SheetPacker, SameFramesGiveTheSameBytesWhateverTheArgumentOrder) {
    TempDir dir;
    auto inputs = writeFixtures(dir, "in");
    ASSERT_EQ(pack(dir, dir.file("one"), inputs).exitCode, 0);
    std::reverse(inputs.begin(), inputs.end());
    ASSERT_EQ(pack(dir, dir.file("two"), inputs).exitCode, 0);
    for (const char* file : {"sheet.png", "sheet.plist"}) {
        const std::string a = testing_support::readFile(dir.file(std::string("one/") + file));
        const std::string b = testing_support::readFile(dir.file(std::string("two/") + file));
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == b) << file << " differs between two runs";
    }
}

TEST(SheetPacker, AnEmptySheetIsASmallValidPage) {
    TempDir dir;
    const ToolResult run = pack(dir, dir.file("out"), {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SheetPlist plist;
    std::string error;
    ASSERT_TRUE(plist.load(dir.file("out/sheet.plist"), error)) << error;
    EXPECT_TRUE(plist.frames().empty());
    PngPixels page;
    ASSERT_TRUE(page.load(dir.file("out/sheet.png"), error)) << error;
    EXPECT_EQ(page.width(), plist.pageWidth());
    EXPECT_EQ(page.height(), plist.pageHeight());
}

// A sheet that does not fit fails the build with a message, and the sheet of
// the last good build stays as it was.
TEST(SheetPacker, FramesThatDoNotFitFailAndKeepThePreviousSheet) {
    struct Case {
        const char* what;
        int frameSide;
        int frameCount;
        int maxSize;
    };
    const Case cases[] = {
        {"one frame wider than the page", 40, 1, 32},
        {"many frames with more area than the page", 20, 10, 64},
        // 31 + 2 px of extrusion is 33: the frame alone fits, its border does not.
        {"a frame whose extruded border is too wide", 31, 1, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<std::string> inputs;
        for (int i = 0; i < c.frameCount; ++i) {
            const std::string path = dir.file("f" + std::to_string(i) + ".png");
            ASSERT_TRUE(fixtureImage(i, c.frameSide, c.frameSide).save(path));
            inputs.push_back(path);
        }
        ASSERT_TRUE(testing_support::writeFile(dir.file("out/sheet.plist"), "previous plist"));
        ASSERT_TRUE(testing_support::writeFile(dir.file("out/sheet.png"), "previous png"));
        inputs.push_back("--max-size");
        inputs.push_back(std::to_string(c.maxSize));

        const ToolResult run = pack(dir, dir.file("out"), inputs);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("pack: sheet sheet does not fit"), std::string::npos)
            << run.output;
        EXPECT_EQ(testing_support::readFile(dir.file("out/sheet.plist")), "previous plist");
        EXPECT_EQ(testing_support::readFile(dir.file("out/sheet.png")), "previous png");
    }
}

TEST(SheetPacker, BadInputIsReportedByNameWithoutOutput) {
    struct Case {
        const char* what;
        const char* fileContent;  // written to bad.png unless null
        std::vector<std::string> args;
        const char* expected;  // in the message
    };
    const Case cases[] = {
        {"a missing frame file", nullptr, {"@/missing.png"}, "missing.png"},
        {"a text file named .png", "not an image", {"@/bad.png"}, "bad.png: not a readable PNG"},
        {"a truncated PNG", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", {"@/bad.png"}, "bad.png"},
        {"the same frame name twice", nullptr, {"@/a/x.png", "@/b/x.png"}, "x.png is given twice"},
        {"a page limit that is not a number", nullptr, {"--max-size", "big"}, "--max-size"},
        {"an unknown option", nullptr, {"--rotate"}, "unknown or incomplete option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.fileContent) {
            ASSERT_TRUE(testing_support::writeFile(dir.file("bad.png"), c.fileContent));
        }
        std::filesystem::create_directories(dir.file("a"));
        std::filesystem::create_directories(dir.file("b"));
        ASSERT_TRUE(fixtureImage(0, 4, 4).save(dir.file("a/x.png")));
        ASSERT_TRUE(fixtureImage(1, 4, 4).save(dir.file("b/x.png")));
        std::vector<std::string> args;
        for (const std::string& a : c.args) {
            args.push_back(a[0] == '@' ? dir.path() + a.substr(2) : a);
        }
        const ToolResult run = pack(dir, dir.file("out"), args);
        EXPECT_FALSE(run.crashed);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_GE(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("pack:"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out/sheet.plist")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("out/sheet.png")));
    }
}

}  // namespace
