// Sprite-sheet atlas parsing from plist text: good sheets (turned, trimmed, several frames) come
// out frame by frame; broken files and broken frames are refused with a line that names the file
// and the reason, and a broken frame never takes the rest of the sheet with it.
#include "engine/assets/PlistAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::AtlasData;
using engine::AtlasFrame;
using engine::LogCapture;
using engine::PlistAtlas;

namespace {

// One frame's <dict> body from the keys the packer writes.
std::string frameDict(const std::string& rect, const std::string& extra = "") {
    // The text goes in without XML escaping, so a caller can pass any malformed rect but must keep
    // "<" and "&" out of it. Further keys in extra land after the frame key, inside the same
    // dictionary.
    return "<dict><key>frame</key><string>" + rect + "</string>" + extra + "</dict>";
}

// A whole sheet: "<key>name</key><dict>...</dict>" pairs and the metadata body.
std::string sheet(const std::string& frames,
                  const std::string& meta =
                      "<key>format</key><integer>2</integer>"
                      "<key>size</key><string>{64,32}</string>"
                      "<key>textureFileName</key><string>sheet.png</string>") {
    // The frames text may be empty, which still leaves a frames dictionary in place. With the
    // default metadata the page is 64 wide and 32 high, and the edge cases in the tables below are
    // worked out against that size. A test that passes its own metadata replaces all three keys,
    // not just one.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n" +
           frames + "\n</dict>\n<key>metadata</key><dict>" + meta + "</dict>\n</dict></plist>\n";
}

// The name "ui.plist" is a label and no file is opened; it comes back in the log lines, which is
// why the expected texts start with "atlas: ui.plist:".
bool parse(const std::string& text, AtlasData& out) {
    return PlistAtlas::parse("ui.plist", text.data(), text.size(), out);
}

class PlistAtlasTest : public ::testing::Test {
  protected:
    // Silencing stderr does not stop the capture: logs still receives the lines that the tests
    // compare.
    void SetUp() override { engine::Log::setStderrEnabled(false); }
    void TearDown() override { engine::Log::setStderrEnabled(true); }
    LogCapture logs;
};

// Width and height are those of the upright picture, also when rotated is true; the turned frame
// then covers h by w on the page. The offset may be negative or fractional, and the source size
// equals the rect's size when the sheet gives none.
struct ExpectedFrame {
    const char* name;
    float x, y, w, h;
    bool rotated;
    float offX, offY, srcW, srcH;
};

struct GoodCase {
    const char* label;
    std::string text;
    // Both are 0 when the metadata has no size key, and frames are then accepted wherever they
    // lie.
    float pageW, pageH;
    std::vector<ExpectedFrame> frames;
};

TEST_F(PlistAtlasTest, GoodSheetsGiveEveryFrame) {
    // The turned frame {{40,0},{30,20}} shows why the flag matters for the page check. Upright it
    // would end at 40 + 30 = 70, past the 64 wide page; turned it is 20 wide and 30 high, ending
    // at 60 and 30, and fits. The frame edge.png ends at exactly 64 and 32, so touching the far
    // edge is allowed. The fractional values used, such as 2.5, are exact in a float, so they can
    // be compared with plain equality.
    const GoodCase cases[] = {
        {"plain frame, source size defaults to the rect",
         sheet("<key>a.png</key>" + frameDict("{{2,3},{10,12}}")),
         64,
         32,
         {{"a.png", 2, 3, 10, 12, false, 0, 0, 10, 12}}},
        {"turned frame fills height x width of the page",
         sheet("<key>t.png</key>" + frameDict("{{40,0},{30,20}}",
                                              "<key>rotated</key><true/>"
                                              "<key>sourceSize</key><string>{30,20}</string>")),
         64,
         32,
         {{"t.png", 40, 0, 30, 20, true, 0, 0, 30, 20}}},
        {"trimmed frame keeps its offset (negative, fractional) and source size",
         sheet("<key>trim.png</key>" + frameDict("{{0,0},{8,6}}",
                                                 "<key>offset</key><string>{ -4 , 2.5 }</string>"
                                                 "<key>rotated</key><false/>"
                                                 "<key>sourceSize</key><string>{16,16}</string>")),
         64,
         32,
         {{"trim.png", 0, 0, 8, 6, false, -4, 2.5f, 16, 16}}},
        {"older key names: textureRect, textureRotated, spriteOffset, spriteSourceSize",
         sheet("<key>old.png</key><dict><key>textureRect</key><string>{{1,1},{4,5}}</string>"
               "<key>textureRotated</key><true/><key>spriteOffset</key><string>{1,-1}</string>"
               "<key>spriteSourceSize</key><string>{6,8}</string></dict>"),
         64,
         32,
         {{"old.png", 1, 1, 4, 5, true, 1, -1, 6, 8}}},
        {"several frames keep file order; a frame may touch the page's far edge",
         sheet("<key>one.png</key>" + frameDict("{{0,0},{16,16}}") + "<key>two.png</key>" +
               frameDict("{{16,0},{16,16}}") + "<key>edge.png</key>" +
               frameDict("{{48,16},{16,16}}")),
         64,
         32,
         {{"one.png", 0, 0, 16, 16, false, 0, 0, 16, 16},
          {"two.png", 16, 0, 16, 16, false, 0, 0, 16, 16},
          {"edge.png", 48, 16, 16, 16, false, 0, 0, 16, 16}}},
        {"no page size: frames are not checked against a page",
         sheet("<key>far.png</key>" + frameDict("{{900,900},{10,10}}"),
               "<key>textureFileName</key><string>big.png</string>"),
         0,
         0,
         {{"far.png", 900, 900, 10, 10, false, 0, 0, 10, 10}}},
        {"an empty frames dictionary is a usable, empty sheet", sheet(""), 64, 32, {}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The capture lives for the whole test, so lines from one case would otherwise be counted
        // in the next.
        logs.clear();
        AtlasData data;
        ASSERT_TRUE(parse(c.text, data));
        // A good sheet must parse in silence. The call to front() is evaluated only when the check
        // fails, and then there is at least one line to show.
        EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
        EXPECT_FALSE(data.textureFileName.empty());
        EXPECT_EQ(data.pageSize.width, c.pageW);
        EXPECT_EQ(data.pageSize.height, c.pageH);
        // Has to be an ASSERT: the loop below indexes data.frames by the expected count and would
        // run past the end if frames were missing. Comparing by index also checks that the file
        // order is kept.
        ASSERT_EQ(data.frames.size(), c.frames.size());
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const ExpectedFrame& e = c.frames[i];
            const AtlasFrame& f = data.frames[i];
            EXPECT_EQ(f.name, e.name);
            EXPECT_EQ(f.rect.origin.x, e.x);
            EXPECT_EQ(f.rect.origin.y, e.y);
            EXPECT_EQ(f.rect.size.width, e.w);
            EXPECT_EQ(f.rect.size.height, e.h);
            EXPECT_EQ(f.rotated, e.rotated);
            EXPECT_EQ(f.offset.x, e.offX);
            EXPECT_EQ(f.offset.y, e.offY);
            EXPECT_EQ(f.sourceSize.width, e.srcW);
            EXPECT_EQ(f.sourceSize.height, e.srcH);
        }
    }
}

TEST_F(PlistAtlasTest, TextureFileNameComesFromTheMetadata) {
    AtlasData data;
    // The sheet has no frames, so the name cannot have come from one.
    ASSERT_TRUE(parse(sheet(""), data));
    EXPECT_EQ(data.textureFileName, "sheet.png");
}

struct BrokenFile {
    const char* label;
    std::string text;
    std::string line;  // the exact log line, or its start when `prefix`
    // Set for the XML errors, where the wording after the fixed start is left unchecked.
    bool prefix = false;
};

TEST_F(PlistAtlasTest, UnusableFilesAreRefusedWithTheFileAndTheReason) {
    // A valid frame, so that when a file containing it is refused the cause is the fault the case
    // describes and not the frame.
    const std::string goodFrame = "<key>a.png</key>" + frameDict("{{0,0},{8,8}}");
    // Each case breaks one thing, so the expected line does not depend on the order in which the
    // parser makes its checks. The 120 characters kept of the cut sheet end inside the opening
    // plist tag. The two cases with no frames dictionary have no size key either, which is allowed
    // and so does not hide the reason under test.
    const BrokenFile cases[] = {
        {"empty", "", "atlas: ui.plist: empty file"},
        {"not XML", "PNG\x89 this is not a property list",
         "atlas: ui.plist: not a valid XML file: ", true},
        {"XML cut short", sheet(goodFrame).substr(0, 120),
         "atlas: ui.plist: not a valid XML file: ", true},
        {"XML but no plist", "<?xml version=\"1.0\"?><html><body/></html>",
         "atlas: ui.plist: not a property list (no <plist><dict>)"},
        {"plist whose root is an array", "<plist><array><string>x</string></array></plist>",
         "atlas: ui.plist: not a property list (no <plist><dict>)"},
        {"no metadata",
         "<plist><dict><key>frames</key><dict>" + goodFrame + "</dict></dict></plist>",
         "atlas: ui.plist: no metadata dictionary"},
        {"metadata is not a dictionary",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><string>x</string></dict>"
         "</plist>",
         "atlas: ui.plist: no metadata dictionary"},
        {"missing texture file name", sheet(goodFrame, "<key>size</key><string>{64,32}</string>"),
         "atlas: ui.plist: metadata names no textureFileName"},
        {"empty texture file name", sheet(goodFrame, "<key>textureFileName</key><string/>"),
         "atlas: ui.plist: metadata names no textureFileName"},
        {"bad page size",
         sheet(goodFrame,
               "<key>size</key><string>{64}</string>"
               "<key>textureFileName</key><string>s.png</string>"),
         "atlas: ui.plist: bad page size '{64}'"},
        {"negative page size",
         sheet(goodFrame,
               "<key>size</key><string>{-64,32}</string>"
               "<key>textureFileName</key><string>s.png</string>"),
         "atlas: ui.plist: bad page size '{-64,32}'"},
        {"missing frames dictionary",
         "<plist><dict><key>metadata</key><dict><key>textureFileName</key><string>s.png</string>"
         "</dict></dict></plist>",
         "atlas: ui.plist: no frames dictionary"},
        {"frames is an array",
         "<plist><dict><key>frames</key><array/><key>metadata</key><dict>"
         "<key>textureFileName</key><string>s.png</string></dict></dict></plist>",
         "atlas: ui.plist: no frames dictionary"},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.label);
        logs.clear();
        AtlasData data;
        // Old contents are put in first, so a refusal that returns without clearing the output is
        // caught. With a fresh object the two emptiness checks below would pass without proving
        // anything.
        data.textureFileName = "stale.png";
        data.frames.push_back({});
        EXPECT_FALSE(parse(c.text, data));
        // Nothing half-read is left behind for the caller.
        EXPECT_TRUE(data.frames.empty());
        EXPECT_TRUE(data.textureFileName.empty());
        auto lines = logs.lines();
        // One fault gives one line, not a chain of follow-up errors. As an ASSERT it also guards
        // lines[0] below.
        ASSERT_EQ(lines.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means "begins with".
        if (c.prefix)
            EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
        else
            EXPECT_EQ(lines[0], c.line);
    }
}

TEST_F(PlistAtlasTest, NullTextIsAnEmptyFile) {
    AtlasData data;
    // The length of 10 is deliberate: the null pointer has to be noticed by itself, since a check
    // of the length alone would go on to read from it.
    EXPECT_FALSE(PlistAtlas::parse("ui.plist", nullptr, 10, data));
    EXPECT_EQ(logs.count("atlas: ui.plist: empty file"), 1);
}

// Here the reason is compared in full, with no prefix form, so a change in the wording of a
// frame's log line must be made in the table too.
struct BrokenFrame {
    const char* label;
    std::string frame;  // the dictionary (or other value) after <key>bad.png</key>
    std::string why;    // what the line says after "atlas: ui.plist: frame 'bad.png': "
};

// Each broken frame sits between two good ones: it alone is dropped, with one line.
TEST_F(PlistAtlasTest, BrokenFramesAreSkippedAndTheRestKept) {
    // Kept as text because the log quotes the rect as it was written, not as a number read and
    // printed again.
    const std::string big = "99999999999";  // beyond any page, and any float-exact integer
    // The rect is quoted up to 60 characters: "{{0,0}," takes 7, so 53 of the 80 nines remain
    // before the dots. The page cases overshoot 64x32 by their sums: 60 + 8 = 68 to the right, 30
    // + 8 = 38 at the bottom, and 40 + 30 = 70 for the turned one. The words nan and inf have
    // their own cases because C's strtod reads both as numbers, and 1e999 overflows a double to
    // infinity.
    const BrokenFrame cases[] = {
        {"frame value is not a dictionary", "<string>{{0,0},{8,8}}</string>", "not a dictionary"},
        {"no frame rect", "<dict><key>rotated</key><false/></dict>", "no frame rect"},
        {"rect of one pair", frameDict("{0,0}"), "bad rect '{0,0}'"},
        {"rect with words", frameDict("{{a,b},{c,d}}"), "bad rect '{{a,b},{c,d}}'"},
        {"rect with trailing text", frameDict("{{0,0},{8,8}}x"), "bad rect '{{0,0},{8,8}}x'"},
        {"rect missing its close", frameDict("{{0,0},{8,8}"), "bad rect '{{0,0},{8,8}'"},
        {"empty rect", frameDict(""), "bad rect ''"},
        {"negative origin", frameDict("{{-1,0},{8,8}}"), "bad rect '{{-1,0},{8,8}}'"},
        {"zero width", frameDict("{{0,0},{0,8}}"), "bad rect '{{0,0},{0,8}}'"},
        {"negative height", frameDict("{{0,0},{8,-8}}"), "bad rect '{{0,0},{8,-8}}'"},
        {"overflowing number", frameDict("{{0,0},{" + big + ",8}}"),
         "bad rect '{{0,0},{" + big + ",8}}'"},
        {"number beyond double", frameDict("{{0,0},{1e999,8}}"), "bad rect '{{0,0},{1e999,8}}'"},
        {"not a number", frameDict("{{0,0},{nan,8}}"), "bad rect '{{0,0},{nan,8}}'"},
        {"infinity", frameDict("{{0,0},{inf,8}}"), "bad rect '{{0,0},{inf,8}}'"},
        {"long bad rect is shortened", frameDict("{{0,0}," + std::string(80, '9') + "}"),
         "bad rect '{{0,0}," + std::string(53, '9') + "...'"},
        {"rotated flag is a string",
         frameDict("{{0,0},{8,8}}", "<key>rotated</key><string>yes</string>"),
         "bad rotated flag <string>"},
        {"bad offset", frameDict("{{0,0},{8,8}}", "<key>offset</key><string>{1;2}</string>"),
         "bad offset '{1;2}'"},
        {"zero source size",
         frameDict("{{0,0},{8,8}}", "<key>sourceSize</key><string>{0,8}</string>"),
         "bad source size '{0,8}'"},
        {"source size of words",
         frameDict("{{0,0},{8,8}}", "<key>sourceSize</key><string>big</string>"),
         "bad source size 'big'"},
        {"frame past the page's right edge", frameDict("{{60,0},{8,8}}"),
         "rect '{{60,0},{8,8}}' lies outside the 64x32 page"},
        {"frame past the page's bottom edge", frameDict("{{0,30},{8,8}}"),
         "rect '{{0,30},{8,8}}' lies outside the 64x32 page"},
        // Fits as drawn (8 wide, 30 high) but not as stored turned (30 wide, 8 high).
        {"turned frame past the page", frameDict("{{40,0},{8,30}}", "<key>rotated</key><true/>"),
         "rect '{{40,0},{8,30}}' lies outside the 64x32 page"},
    };
    for (const BrokenFrame& c : cases) {
        SCOPED_TRACE(c.label);
        logs.clear();
        AtlasData data;
        // The result is true in spite of the bad frame: it says the sheet is usable, not that
        // every frame was taken. A caller learns of the dropped frame from the log.
        ASSERT_TRUE(
            parse(sheet("<key>first.png</key>" + frameDict("{{0,0},{8,8}}") + "<key>bad.png</key>" +
                        c.frame + "<key>last.png</key>" + frameDict("{{8,0},{8,8}}")),
                  data));
        // The good frames lie side by side, at x 0 to 8 and 8 to 16, well inside the page. Finding
        // last.png shows that parsing went on after the bad frame, and first.png that the frames
        // already read were kept.
        ASSERT_EQ(data.frames.size(), 2u);
        EXPECT_EQ(data.frames[0].name, "first.png");
        EXPECT_EQ(data.frames[1].name, "last.png");
        auto lines = logs.lines();
        ASSERT_EQ(lines.size(), 1u);
        // The name in the line is that of the bad frame, so a reader of the log can find it in a
        // sheet of many.
        EXPECT_EQ(lines[0], "atlas: ui.plist: frame 'bad.png': " + c.why);
    }
}

TEST_F(PlistAtlasTest, AFrameWithNoNameIsSkipped) {
    AtlasData data;
    // The empty key still has a valid rect after it, so the name alone is the reason to skip. The
    // parser also has to pass over that value, or b.png would not be paired with its own
    // dictionary.
    ASSERT_TRUE(parse(sheet("<key></key>" + frameDict("{{0,0},{8,8}}") + "<key>b.png</key>" +
                            frameDict("{{8,0},{8,8}}")),
                      data));
    ASSERT_EQ(data.frames.size(), 1u);
    EXPECT_EQ(data.frames[0].name, "b.png");
    // With no name to quote, this line has its own wording instead of the usual "frame '...'"
    // form.
    EXPECT_EQ(logs.count("atlas: ui.plist: a frame with an empty name is skipped"), 1);
}

// The numbers count only when ok is true; the zeros in the refused rows are fillers that no check
// reads.
struct RectText {
    const char* text;
    bool ok;
    float x, y, w, h;
};

TEST_F(PlistAtlasTest, RectAndPairTextsAreReadStrictly) {
    // Spaces are accepted around every brace, comma and number, but a missing comma, a missing or
    // extra brace, or a wrong count of numbers is refused. The origin of -2 is accepted here,
    // although a sheet's frame with a negative origin is dropped, so that rule belongs to the
    // frame and not to the text format. The rect with 2e7 is well formed and refused for its size
    // alone; a float holds every whole number exactly only up to 16,777,216.
    const RectText rects[] = {
        {"{{1,2},{3,4}}", true, 1, 2, 3, 4},
        {" { { 1 , 2 } , { 3 , 4 } } ", true, 1, 2, 3, 4},
        {"{{0.5,-2},{1e3,4}}", true, 0.5f, -2, 1000, 4},
        {"{{1,2},{3,4}", false, 0, 0, 0, 0},
        {"{{1,2},{3,4}}}", false, 0, 0, 0, 0},
        {"{{1,2}{3,4}}", false, 0, 0, 0, 0},
        {"{{1,2},{3}}", false, 0, 0, 0, 0},
        {"{{1,2},{3,4,5}}", false, 0, 0, 0, 0},
        {"{{,2},{3,4}}", false, 0, 0, 0, 0},
        {"{{1,2},{3,2e7}}", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
    };
    for (const RectText& c : rects) {
        SCOPED_TRACE(c.text);
        // No expected value is 9, so a parseRect that returned true without writing all four
        // numbers would be caught.
        engine::Rect r{9, 9, 9, 9};
        EXPECT_EQ(PlistAtlas::parseRect(c.text, r), c.ok);
        // What r holds after a refusal is not checked, so callers should not count on it being
        // either cleared or unchanged.
        if (!c.ok) continue;
        EXPECT_EQ(r.origin.x, c.x);
        EXPECT_EQ(r.origin.y, c.y);
        EXPECT_EQ(r.size.width, c.w);
        EXPECT_EQ(r.size.height, c.h);
    }
    float a = 0, b = 0;
    // The pair follows the same rules as the rect: spaces are allowed, and signs and fractions are
    // read. Page size, offset and source size are written in this form in the sheets above.
    EXPECT_TRUE(PlistAtlas::parsePair("{ 3 ,-4.5}", a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, -4.5f);
    // In turn: one number, no closing brace, no braces at all, text after the end, a pair inside a
    // second pair of braces, and an empty place between two commas. The fifth matters because a
    // rect also starts with two braces and must not pass for a pair.
    for (const char* bad : {"{3}", "{3,4", "3,4", "{3,4}x", "{{3,4}}", "{3,,4}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(PlistAtlas::parsePair(bad, a, b));
    }
}

}  // namespace
