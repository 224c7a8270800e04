// Bitmap font parsing from .fnt text: good fonts give their metrics, pages, glyphs and kerning;
// fonts that cannot be used are refused, and single bad glyph or kerning lines are dropped, each
// with a line that names the file, the line and the reason.
#include "engine/assets/BitmapFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::BitmapFont;
using engine::BitmapGlyph;
using engine::LogCapture;

namespace {

// Feeds .fnt text from memory to BitmapFont::parse and checks both the font that comes back and
// the lines it logs. The constants here are joined into whole fonts, and the tests add or leave
// out lines to cause one fault at a time. Faults come in two grades: one in the common or page
// lines makes parse return null, while one in a char or kerning line loses just that line.
// Expected messages count lines from 1 through the joined text, so adding a line to a constant
// shifts the numbers in the messages.
const std::string kInfo = "info face=\"Round Sans\" size=32 bold=0 italic=0 padding=0,0,0,0\n";
// The 128x64 page size is the limit that the rectangle cases are measured against.
const std::string kCommon = "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=1 packed=0\n";
// Page 0 is the one page of the good font, so a glyph that names page 3 or -1 has nowhere to go.
const std::string kPage = "page id=0 file=\"round_0.png\"\n";
// A font that parses cleanly, for cases that add one line to it.
const std::string kGood = kInfo + kCommon + kPage + "chars count=1\n" +
                          "char id=65 x=0 y=0 width=20 height=24 xoffset=1 yoffset=5 "
                          "xadvance=22 page=0 chnl=15\n";

// GoogleTest builds a new fixture for each test, so each one starts with its own log capture.
class BitmapFontTest : public ::testing::Test {
  protected:
    // The refusals are expected, so they are kept off the test output. The switch is static and
    // outlives the fixture, which is why TearDown has to turn it back on.
    void SetUp() override { engine::Log::setStderrEnabled(false); }
    void TearDown() override { engine::Log::setStderrEnabled(true); }
    std::shared_ptr<BitmapFont> parse(const std::string& text) {
        // The name is a label here, not a file to open; it comes back from name() and in each
        // message after "font: ".
        return BitmapFont::parse("round.fnt", text);
    }
    LogCapture logs;
};

// One font mixes the spellings a reader has to accept: lines ending in CR LF, runs of spaces, a
// tab after the tag, a blank line, a quoted file name with a space in it, and a tag it does not
// know.
TEST_F(BitmapFontTest, AGoodFontGivesMetricsPagesGlyphsAndKerning) {
    auto font = parse(kInfo +
                      "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=2 packed=0\r\n"
                      "page id=0 file=\"round_0.png\"\r\n"
                      "page id=1 file=\"round 1.png\"\r\n"
                      "chars count=4\n"
                      "char id=65   x=0  y=0  width=20 height=24 xoffset=1 yoffset=5 "
                      "xadvance=22 page=0 chnl=15\n"
                      "char\tid=86 x=20 y=0 width=18 height=24 xoffset=-1 yoffset=5 "
                      "xadvance=18 page=0\n"
                      "char id=32 x=0 y=0 width=0 height=0 xadvance=9 page=0\n"
                      "char id=8364 x=100 y=40 width=28 height=24 xoffset=0 yoffset=4 "
                      "xadvance=26 page=1\n"
                      "\n"
                      "kernings count=3\n"
                      "kerning first=65 second=86 amount=-3\n"
                      "kerning first=86 second=65 amount=-2\n"
                      "kerning first=65 second=65 amount=0\n"
                      "unknownTag whatever=1\n");
    ASSERT_NE(font, nullptr);
    // The unknown tag must pass without a message. Calling front() is fine here because the
    // streamed part runs only when the check fails, and then there is a first line.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
    EXPECT_EQ(font->name(), "round.fnt");
    EXPECT_EQ(font->face(), "Round Sans");
    EXPECT_EQ(font->size(), 32);
    EXPECT_EQ(font->lineHeight(), 36);
    EXPECT_EQ(font->base(), 29);
    EXPECT_EQ(font->pageWidth(), 128);
    EXPECT_EQ(font->pageHeight(), 64);
    ASSERT_EQ(font->pageCount(), 2u);
    EXPECT_EQ(font->pageFile(0), "round_0.png");
    // The space inside the quotes is kept, and the carriage return at the line's end does not
    // become part of the name.
    EXPECT_EQ(font->pageFile(1), "round 1.png");
    font->setDirectory("fonts/Scale2/");
    // The directory goes in front of the page's file name as it is, so it is given with its slash.
    EXPECT_EQ(font->pagePath(1), "fonts/Scale2/round 1.png");

    // The space character counts as a glyph although its rectangle is 0x0; it still carries an
    // advance.
    EXPECT_EQ(font->glyphCount(), 4u);
    const BitmapGlyph* a = font->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->width, 20);
    EXPECT_EQ(a->height, 24);
    EXPECT_EQ(a->xoffset, 1);
    EXPECT_EQ(a->yoffset, 5);
    EXPECT_EQ(a->xadvance, 22);
    const BitmapGlyph* v = font->glyph('V');
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->xoffset, -1);
    const BitmapGlyph* space = font->glyph(' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    EXPECT_EQ(space->xoffset, 0);  // missing offsets are 0
    // 0x20AC is 8364, the id in the text. Its rectangle ends exactly on the page's edges (100 + 28
    // = 128 and 40 + 24 = 64), so touching the edge is allowed.
    const BitmapGlyph* euro = font->glyph(0x20AC);
    ASSERT_NE(euro, nullptr);  // beyond the first 256 code points
    EXPECT_EQ(euro->page, 1);
    EXPECT_EQ(euro->x, 100);
    // A code point without a glyph gives null, whether it lies low in the range or far beyond it,
    // so callers have to check.
    EXPECT_EQ(font->glyph('B'), nullptr);
    EXPECT_EQ(font->glyph(0x1F600), nullptr);

    EXPECT_EQ(font->kerning('A', 'V'), -3);
    EXPECT_EQ(font->kerning('V', 'A'), -2);  // pairs are ordered
    EXPECT_EQ(font->kerning('A', 'A'), 0);
    // This pair has no line at all; the answer is the same 0 as for the pair whose amount is
    // written as 0.
    EXPECT_EQ(font->kerning('V', 'V'), 0);
    EXPECT_EQ(font->kerningCount(), 2u);  // a zero amount is not kept
}

// This font has no info line and no chars count, and its page file is not quoted; it still has to
// load.
TEST_F(BitmapFontTest, DefaultsForOptionalCommonFields) {
    auto font = parse(
        "common lineHeight=20\npage id=0 file=a.png\n"
        "char id=97 x=500 y=500 width=10 height=10 xadvance=11\n");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->base(), 20);  // the line height when not given
    EXPECT_EQ(font->pageWidth(), 0);
    EXPECT_EQ(font->face(), "");
    // With no page size, rectangles are not checked against it.
    ASSERT_NE(font->glyph('a'), nullptr);
    // The char line names no page, which means page 0.
    EXPECT_EQ(font->glyph('a')->page, 0);
}

// The count stays at 1, so the second line overwrites the glyph instead of adding another under
// the same id.
TEST_F(BitmapFontTest, ALaterCharLineForTheSameIdReplacesTheFirst) {
    auto font = parse(kGood + "char id=65 x=30 y=0 width=10 height=10 xadvance=12\n");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->glyphCount(), 1u);
    EXPECT_EQ(font->glyph('A')->x, 30);
}

// A whole font text that parse has to refuse; the label names the case in the failure trace.
struct Unusable {
    const char* label;
    std::string text;
    std::string line;  // the exact log line
};

TEST_F(BitmapFontTest, UnusableFontsAreRefusedWithTheFileAndTheReason) {
    // A glyph line with nothing wrong in it, so that the missing common or page line is the one
    // fault in the cases that use it.
    const std::string chars = "char id=65 x=0 y=0 width=2 height=2 xadvance=3\n";
    // Messages give a line number when one line is at fault and none when something is absent from
    // the whole text. The binary case passes its length, 7, because the zero bytes would otherwise
    // end the string early. Numbers are held to a narrower range than int: 1073741824 is 2 to the
    // power 30 and -2000000000 also fits an int, yet both are refused. With page ids 0 and 2, the
    // message names the first id missing from the run, 1.
    const Unusable cases[] = {
        {"empty", "", "font: round.fnt: empty file"},
        {"binary format", std::string("BMF\x03\x01\x00\x00", 7),
         "font: round.fnt: binary bitmap font files are not read; export the text format"},
        {"XML format", "<?xml version=\"1.0\"?><font/>",
         "font: round.fnt: XML bitmap font files are not read; export the text format"},
        {"missing common line", kInfo + kPage + chars,
         "font: round.fnt: no common line (lineHeight)"},
        {"common without lineHeight", "common base=3 scaleW=8\n" + kPage,
         "font: round.fnt: line 1: common: missing 'lineHeight'"},
        {"zero line height", "common lineHeight=0\n" + kPage,
         "font: round.fnt: line 1: common: lineHeight must be above 0"},
        {"negative line height", "common lineHeight=-5\n" + kPage,
         "font: round.fnt: line 1: common: lineHeight must be above 0"},
        {"line height of words", kInfo + "common lineHeight=tall\n" + kPage,
         "font: round.fnt: line 2: common: bad value 'tall' for 'lineHeight'"},
        {"line height with trailing junk", "common lineHeight=36px\n" + kPage,
         "font: round.fnt: line 1: common: bad value '36px' for 'lineHeight'"},
        {"absurd page width", "common lineHeight=36 scaleW=99999999999\n" + kPage,
         "font: round.fnt: line 1: common: bad value '99999999999' for 'scaleW'"},
        {"page width past the int range's half", "common lineHeight=36 scaleW=1073741824\n" + kPage,
         "font: round.fnt: line 1: common: bad value '1073741824' for 'scaleW'"},
        {"absurd negative base", "common lineHeight=36 base=-2000000000\n" + kPage,
         "font: round.fnt: line 1: common: bad value '-2000000000' for 'base'"},
        {"common line cut after a key", "common lineHeight=36 base\n" + kPage,
         "font: round.fnt: line 1: 'base' has no value"},
        {"no page line", kInfo + kCommon + chars, "font: round.fnt: no page line"},
        {"page without id", kCommon + "page file=\"a.png\"\n",
         "font: round.fnt: line 2: page: missing 'id'"},
        {"page without file", kCommon + "page id=0\n",
         "font: round.fnt: line 2: page: needs an id from 0 to 255 and a file"},
        {"page id out of range", kCommon + "page id=256 file=a.png\n",
         "font: round.fnt: line 2: page: needs an id from 0 to 255 and a file"},
        {"page file quote never closed", kCommon + "page id=0 file=\"round_0.png\n",
         "font: round.fnt: line 2: unterminated quote after 'file='"},
        {"page ids with a gap", kCommon + kPage + "page id=2 file=c.png\n",
         "font: round.fnt: page ids must run from 0 without gaps (page 1 is missing)"},
        {"page ids not starting at 0", kCommon + "page id=1 file=b.png\n",
         "font: round.fnt: page ids must run from 0 without gaps (page 0 is missing)"},
    };
    for (const Unusable& c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing first keeps the count below to this case's own messages.
        logs.clear();
        EXPECT_EQ(parse(c.text), nullptr);
        // The count must be exactly 1: a refusal is neither silent nor reported twice.
        EXPECT_EQ(logs.count(c.line), 1) << (logs.lines().empty() ? "(no log)" : logs.lines()[0]);
    }
}

// The line is held without its newline; the loop adds that when it joins the line to the good
// font.
struct SkippedLine {
    const char* label;
    std::string line;  // appended to the good font as its line 6
    std::string log;   // the exact log line
};

// A bad char or kerning line is dropped on its own: the font and its good glyph stay.
TEST_F(BitmapFontTest, BadGlyphAndKerningLinesAreSkipped) {
    const SkippedLine cases[] = {
        {"char missing width", "char id=66 x=0 y=0 height=2 xadvance=3",
         "font: round.fnt: line 6: char: missing 'width'"},
        {"char missing xadvance", "char id=66 x=0 y=0 width=2 height=2",
         "font: round.fnt: line 6: char: missing 'xadvance'"},
        {"char with a word for x", "char id=66 x=left y=0 width=2 height=2 xadvance=3",
         "font: round.fnt: line 6: char: bad value 'left' for 'x'"},
        {"char cut after 'x='",
         "char id=66 x=", "font: round.fnt: line 6: char: bad value '' for 'x'"},
        {"char cut inside a key", "char id=66 x=0 wid",
         "font: round.fnt: line 6: 'wid' has no value"},
        {"char with a huge id", "char id=4294967296 x=0 y=0 width=2 height=2 xadvance=3",
         "font: round.fnt: line 6: char: bad value '4294967296' for 'id'"},
        {"char with an absurd height", "char id=66 x=0 y=0 width=2 height=9999999999 xadvance=3",
         "font: round.fnt: line 6: char: bad value '9999999999' for 'height'"},
        {"char with a negative id", "char id=-1 x=0 y=0 width=2 height=2 xadvance=3",
         "font: round.fnt: line 6: char -1: negative id or rectangle"},
        {"char with a negative width", "char id=66 x=0 y=0 width=-2 height=2 xadvance=3",
         "font: round.fnt: line 6: char 66: negative id or rectangle"},
        {"char on a page that does not exist",
         "char id=66 x=0 y=0 width=2 height=2 xadvance=3 page=3",
         "font: round.fnt: char 66: page 3 does not exist"},
        {"char on a negative page", "char id=66 x=0 y=0 width=2 height=2 xadvance=3 page=-1",
         "font: round.fnt: char 66: page -1 does not exist"},
        {"char outside the page", "char id=66 x=120 y=0 width=20 height=2 xadvance=3",
         "font: round.fnt: char 66: rectangle 120,0 20x2 lies outside the 128x64 page"},
        {"char with an absurd width on the page",
         "char id=66 x=0 y=0 width=1000000000 height=2 xadvance=3",
         "font: round.fnt: char 66: rectangle 0,0 1000000000x2 lies outside the 128x64 page"},
        {"kerning missing amount", "kerning first=65 second=66",
         "font: round.fnt: line 6: kerning: missing 'amount'"},
        {"kerning with a word", "kerning first=65 second=B amount=-1",
         "font: round.fnt: line 6: kerning: bad value 'B' for 'second'"},
        {"kerning with a negative id", "kerning first=-65 second=66 amount=-1",
         "font: round.fnt: line 6: kerning: negative character id"},
    };
    for (const SkippedLine& c : cases) {
        SCOPED_TRACE(c.label);
        logs.clear();
        auto font = parse(kGood + c.line + "\n");
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->glyphCount(), 1u);
        EXPECT_NE(font->glyph('A'), nullptr);
        // The bad char lines that carry a usable id use 66, which is 'B', so a glyph here would
        // mean that a faulty line was kept.
        EXPECT_EQ(font->glyph('B'), nullptr);
        EXPECT_EQ(font->kerningCount(), 0u);
        auto lines = logs.lines();
        // This has to stop the test on a wrong count, since the next line reads the first entry.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.log);
    }
}

// The reason given for a line is that line's own, never one left over from a line before.
TEST_F(BitmapFontTest, EachSkippedLineGivesItsOwnReason) {
    auto font = parse(kGood + "char id=66 x=left y=0 width=2 height=2 xadvance=3\n" +
                      "kerning first=-1 second=65 amount=2\n" + "char id=67 x=0 wid\n" +
                      "kerning first=-2 second=65 amount=2\n");
    ASSERT_NE(font, nullptr);
    // Comparing the whole list fixes the order and the number of messages as well as their
    // wording.
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{
                                "font: round.fnt: line 6: char: bad value 'left' for 'x'",
                                "font: round.fnt: line 7: kerning: negative character id",
                                "font: round.fnt: line 8: 'wid' has no value",
                                "font: round.fnt: line 9: kerning: negative character id",
                            }));
}

}  // namespace
