// The font baker tool on a real face from the system (Lato, as the game's
// fonts are): the .fnt lines carry exactly the keys the font loader reads,
// glyphs sit white on a transparent page, sizes scale, output is repeatable,
// and bad input fails with a message and writes nothing.
#include "tests/assets/FntFile.h"
#include "tests/assets/PngPixels.h"
#include "tests/assets/ToolRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using asset_tests::FntFile;
using asset_tests::PngPixels;
using asset_tests::ToolResult;
using asset_tests::ToolRun;
using testing_support::TempDir;

const std::string kFace = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";

// Runs the baker with its output inside the test's directory. The result is returned unchecked,
// since some tests expect failure.
ToolResult bake(const TempDir& dir, const std::string& out, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--out", dir.file(out)};
    args.insert(args.end(), extra.begin(), extra.end());
    return ToolRun::run("marrowdale-bake-font", args, dir.path());
}

class FontBaker : public ::testing::Test {
  protected:
    // Checked before each test so that a machine without the face gives one clear message instead
    // of a tool error in every test.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kFace)) << kFace << " missing: install fonts-lato";
    }
    TempDir dir;
};

TEST_F(FontBaker, WritesEveryKeyTheFontLoaderReads) {
    const ToolResult run =
        bake(dir, "label.fnt", {"--font", kFace, "--size", "16", "--face", "label"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    FntFile fnt;
    std::string error;
    ASSERT_TRUE(fnt.load(dir.file("label.fnt"), error)) << error;

    // One kind of line and the keys that every line of that kind must have. Further keys are
    // allowed.
    struct LineKeys {
        const char* tag;
        std::vector<const char*> keys;
    };
    const LineKeys expected[] = {
        {"info",
         {"face", "size", "bold", "italic", "charset", "unicode", "stretchH", "smooth", "aa",
          "padding", "spacing"}},
        {"common", {"lineHeight", "base", "scaleW", "scaleH", "pages", "packed"}},
        {"page", {"id", "file"}},
        {"chars", {"count"}},
        {"char",
         {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page", "chnl"}},
        {"kernings", {"count"}},
        {"kerning", {"first", "second", "amount"}},
    };
    for (const LineKeys& line : expected) {
        // The loop below would pass without checking anything if the tag had no lines, so absence
        // has to fail on its own. For "kerning" this also demands that the face gives at least one
        // pair.
        ASSERT_FALSE(fnt.lines(line.tag).empty()) << "no " << line.tag << " line";
        for (const auto& fields : fnt.lines(line.tag)) {
            for (const char* key : line.keys) {
                EXPECT_TRUE(fields.count(key)) << line.tag << " line without " << key;
            }
        }
    }
    const auto info = fnt.first("info");
    EXPECT_EQ(info.at("face"), "label");
    EXPECT_EQ(info.at("size"), "16");
    EXPECT_EQ(info.at("unicode"), "1");
    const auto common = fnt.first("common");
    EXPECT_EQ(common.at("pages"), "1");
    EXPECT_EQ(fnt.first("page").at("id"), "0");
    EXPECT_EQ(fnt.first("page").at("file"), "label_0.png");
    // base is the distance from the top of the line down to the baseline, so it cannot be larger
    // than the whole line.
    EXPECT_LE(FntFile::number(common, "base"), FntFile::number(common, "lineHeight"));

    // The default set is printable ASCII, each glyph once.
    EXPECT_EQ(FntFile::number(fnt.first("chars"), "count"), 95);
    // The map is keyed by id, so a glyph written twice would leave fewer entries. With 32 as the
    // first id and 126 as the last, 95 different ids (126 - 32 + 1) fill the range without a gap.
    ASSERT_EQ(fnt.chars().size(), 95u);
    EXPECT_EQ(fnt.chars().begin()->first, 32);
    EXPECT_EQ(fnt.chars().rbegin()->first, 126);
    for (const auto& [id, c] : fnt.chars()) {
        EXPECT_EQ(c.at("page"), "0");
        EXPECT_EQ(c.at("chnl"), "15");
    }
    const auto& space = fnt.chars().at(' ');
    EXPECT_EQ(FntFile::number(space, "width"), 0);
    // A space covers no pixels but must still move the pen, or words would run together.
    EXPECT_GT(FntFile::number(space, "xadvance"), 0);

    // Lato kerns "AV" tighter; the pair must come through from the face.
    EXPECT_EQ(FntFile::number(fnt.first("kernings"), "count"),
              static_cast<int>(fnt.lines("kerning").size()));
    // Fields are kept as text, so the pair is looked for as "65" and "86", the codes of A and V.
    // The flag tells a pair that is absent from one with the wrong sign.
    bool av = false;
    for (const auto& k : fnt.lines("kerning")) {
        if (k.at("first") == "65" && k.at("second") == "86") {
            av = true;
            EXPECT_LT(FntFile::number(k, "amount"), 0);
        }
    }
    EXPECT_TRUE(av) << "no kerning pair for A V";
}

TEST_F(FontBaker, GlyphsAreWhiteCoverageInSeparateRectangles) {
    const ToolResult run = bake(dir, "g.fnt", {"--font", kFace, "--size", "24"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    FntFile fnt;
    std::string error;
    ASSERT_TRUE(fnt.load(dir.file("g.fnt"), error)) << error;
    PngPixels page;
    ASSERT_TRUE(page.load(dir.file("g_0.png"), error)) << error;
    // The loader turns glyph positions into texture coordinates with the size stated in the .fnt,
    // so it must be the real size of the page.
    EXPECT_EQ(page.width(), FntFile::number(fnt.first("common"), "scaleW"));
    EXPECT_EQ(page.height(), FntFile::number(fnt.first("common"), "scaleH"));

    // Mark every pixel that a glyph claims; no pixel may be claimed twice and
    // no ink may lie outside every glyph.
    std::vector<int> owner(static_cast<size_t>(page.width()) * page.height(), -1);
    // Each glyph claims its rectangle in owner, where -1 means free; no character id is negative,
    // so the mark cannot be mistaken for one.
    for (const auto& [id, c] : fnt.chars()) {
        const int x0 = FntFile::number(c, "x"), y0 = FntFile::number(c, "y");
        const int w = FntFile::number(c, "width"), h = FntFile::number(c, "height");
        // Fatal, because the loops below index owner and the page with these coordinates and must
        // not run past either.
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + w <= page.width() && y0 + h <= page.height())
            << "char " << id;
        bool ink = false;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                int& o = owner[static_cast<size_t>(y) * page.width() + x];
                // Stops at the first shared pixel; two overlapping glyphs would otherwise print a
                // failure for every pixel they share.
                ASSERT_EQ(o, -1) << "chars " << o << " and " << id << " overlap";
                o = id;
                const uint8_t* p = page.at(x, y);
                // Colour matters only where something is drawn. An edge pixel keeps 255, 255, 255
                // and carries its coverage in alpha alone, unlike the premultiplied pages that the
                // manifest test reads.
                if (p[3] > 0) {
                    ink = true;
                    ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << "char " << id;
                }
            }
        }
        // The space has a width of 0, so its loops never run and it can have no ink.
        if (id != ' ') {
            EXPECT_TRUE(ink) << "char " << id << " is blank";
        }
    }
    // This needs the finished owner map: a pixel counts as stray only once every glyph has made
    // its claim.
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (owner[static_cast<size_t>(y) * page.width() + x] == -1) {
                ASSERT_EQ(page.at(x, y)[3], 0) << "stray ink at " << x << "," << y;
            }
        }
    }
}

TEST_F(FontBaker, TwiceTheSizeIsTwiceAsLarge) {
    ASSERT_EQ(bake(dir, "s.fnt", {"--font", kFace, "--size", "20"}).exitCode, 0);
    ASSERT_EQ(bake(dir, "d.fnt", {"--font", kFace, "--size", "40"}).exitCode, 0);
    FntFile one, two;
    std::string error;
    ASSERT_TRUE(one.load(dir.file("s.fnt"), error)) << error;
    ASSERT_TRUE(two.load(dir.file("d.fnt"), error)) << error;
    // Each size is rounded to whole pixels by itself. A true height of 24.4 becomes 24, which
    // doubles to 48, while 48.8 at twice the size becomes 49.
    EXPECT_NEAR(FntFile::number(two.first("common"), "lineHeight"),
                2 * FntFile::number(one.first("common"), "lineHeight"), 2);
    EXPECT_NEAR(FntFile::number(two.first("common"), "base"),
                2 * FntFile::number(one.first("common"), "base"), 2);
    for (int c : {'M', 'i', '3', 'W'}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c)));
        EXPECT_NEAR(FntFile::number(two.chars().at(c), "xadvance"),
                    2 * FntFile::number(one.chars().at(c), "xadvance"), 2);
        // The top and the bottom edge of a glyph both land on whole pixels, so a height may be off
        // by more than an advance.
        EXPECT_NEAR(FntFile::number(two.chars().at(c), "height"),
                    2 * FntFile::number(one.chars().at(c), "height"), 3);
    }
}

TEST_F(FontBaker, SameInputGivesTheSameBytes) {
    // Two folders with equal file names: the .fnt states the name of its page, so different names
    // would make the texts differ by themselves.
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    ASSERT_EQ(bake(dir, "a/f.fnt", {"--font", kFace, "--size", "18"}).exitCode, 0);
    ASSERT_EQ(bake(dir, "b/f.fnt", {"--font", kFace, "--size", "18"}).exitCode, 0);
    for (const char* file : {"f.fnt", "f_0.png"}) {
        const std::string a = testing_support::readFile(dir.file(std::string("a/") + file));
        const std::string b = testing_support::readFile(dir.file(std::string("b/") + file));
        // Two empty strings would compare equal and hide a missing output.
        EXPECT_FALSE(a.empty());
        // Compared inside EXPECT_TRUE so that a difference does not print the raw PNG bytes.
        EXPECT_TRUE(a == b) << file << " differs between two runs";
    }
}

TEST_F(FontBaker, CharactersTheFaceLacksAreLeftOutWithANote) {
    // U+4E2D is a CJK ideograph that Lato does not have.
    const ToolResult run =
        bake(dir, "x.fnt", {"--font", kFace, "--size", "16", "--chars", "65-66,20013"});
    // 20013 is 0x4E2D written in decimal, as the list takes decimal codes. A character the face
    // lacks leaves the run successful with only a note.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("1 requested characters are not in the face"), std::string::npos)
        << run.output;
    FntFile fnt;
    std::string error;
    ASSERT_TRUE(fnt.load(dir.file("x.fnt"), error)) << error;
    std::set<int> ids;
    for (const auto& [id, c] : fnt.chars()) ids.insert(id);
    // The set proves both halves: the range 65-66 includes its two ends, and the absent character
    // gets no placeholder entry.
    EXPECT_EQ(ids, (std::set<int>{65, 66}));
}

TEST_F(FontBaker, BadInputFailsWithAMessageAndWritesNothing) {
    // A file that exists but holds plain text, so opening it works and only reading it as a font
    // can fail.
    ASSERT_TRUE(testing_support::writeFile(dir.file("fake.ttf"), "this is not a font"));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* expected;
        // Used by the rows that leave the last value out; only the row with the absent folder sets
        // its own.
        const char* out = "bad.fnt";
    };
    const Case cases[] = {
        {"a missing font file", {"--font", dir.file("none.ttf"), "--size", "16"}, "none.ttf"},
        {"a file that is not a font",
         {"--font", dir.file("fake.ttf"), "--size", "16"},
         "fake.ttf: not a font file"},
        {"a zero size", {"--font", kFace, "--size", "0"}, "--size"},
        {"a size that is not a number", {"--font", kFace, "--size", "12px"}, "--size"},
        {"a malformed character list",
         {"--font", kFace, "--size", "16", "--chars", "a-z"},
         "bad character range"},
        {"a backwards character range",
         {"--font", kFace, "--size", "16", "--chars", "90-65"},
         "bad character range"},
        {"glyphs too big for the page limit",
         {"--font", kFace, "--size", "200", "--max-size", "64"},
         "does not fit on one page"},
        {"no font at all", {"--size", "16"}, "required"},
        {"an output folder that does not exist",
         {"--font", kFace, "--size", "16"},
         "cannot create",
         "nowhere/bad.fnt"},
    };
    // Each row must end with an ordinary error exit, a message that carries the tool's prefix and
    // the text that tells this fault from the others. Since the directory is shared by the rows, a
    // file left by one would also fail those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolResult run = bake(dir, c.out, c.args);
        EXPECT_FALSE(run.crashed);
        EXPECT_GE(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("font:"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(dir.file("bad.fnt")));
        EXPECT_FALSE(std::filesystem::exists(dir.file("bad_0.png")));
    }
}

}  // namespace
