// Bitmap-font labels: alignment and line breaks against goldens, sizes at
// each content scale, kerning, re-layout, missing fonts, and small text drawn
// taller on screens where its capitals would be too few pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "FixtureArt.h"
#include "RenderHarness.h"
#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "support/TempDir.h"

using namespace engine;
using namespace render_testing;

namespace {

// Base for the label tests. The same font name is written into two scale folders, and scene()
// picks the one that counts, so a test calls scene() before it makes a label.
class LabelRender : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // When there is no GL the base SetUp can only return from itself, so the null pointer is
        // checked again before any file is written.
        if (!gl) return;
        ASSERT_TRUE(writeFont(dir.path() + "Scale1/", "tiny", 1));
        ASSERT_TRUE(writeFont(dir.path() + "Scale2/", "tiny", 2));
        Files::shared().setSearchPaths({dir.path()});
    }
    // The minimum capital height and the file search paths are shared by the whole program; left
    // set, they would leak into the next test. This also runs after a skipped SetUp.
    void TearDown() override {
        Label::setMinimumCapPixels(0);
        Files::resetShared();
        RenderTest::TearDown();
    }
    // The frame grows with the scale while the design stays 64x48 points: scale 2 gives 128x96
    // pixels, so one point covers two pixels. The folder is chosen before any font is loaded, and
    // newScene empties the font cache, so a font from the other folder is not reused.
    Scene* scene(int scale) {
        Files::shared().setSubfolders({scale == 2 ? "Scale2" : "Scale1"});
        return gl->newScene({64 * float(scale), 48 * float(scale)}, 64, float(scale));
    }
    testing_support::TempDir dir;
};

struct AlignCase {
    const char* golden;
    TextHAlignment align;
};

class LabelAlignment : public LabelRender, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignment, MultiLineTextMatchesTheGolden) {
    Scene* s = scene(1);
    // Lines of 2, 5 and 1 characters: the shorter two move against the widest one, which makes
    // each alignment look different.
    Label* label = Label::fromFont("tiny.fnt", "AB\nABCDE\n1", GetParam().align);
    label->setPosition(32, 24);
    label->setColor({255, 220, 0});
    s->addChild(label);
    EXPECT_EQ(label->getLineCount(), 3);
    EXPECT_TRUE(RenderHarness::matchesGolden(gl->renderFrame(), GetParam().golden));
}

// The golden's name doubles as the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignment,
                         ::testing::Values(AlignCase{"label_left", TextHAlignment::Left},
                                           AlignCase{"label_center", TextHAlignment::Center},
                                           AlignCase{"label_right", TextHAlignment::Right}),
                         [](const auto& info) { return std::string(info.param.golden); });

// Art scale and node scale multiply: a point covers 2 x 2 = 4 screen pixels, while the Scale2 font
// has 2 pixels per point, so each font pixel is drawn two pixels wide.
TEST_F(LabelRender, ScaledTintedAndFadedAtTwiceThePixels) {
    Scene* s = scene(2);
    Label* label = Label::fromFont("tiny.fnt", "HI 42", TextHAlignment::Center);
    label->setPosition(32, 24);
    label->setScale(2);
    label->setColor({0, 200, 255});
    label->setOpacity(160);
    s->addChild(label);
    EXPECT_TRUE(RenderHarness::matchesGolden(gl->renderFrame(), "label_scaled_2x"));
}

TEST_F(LabelRender, ContentSizeIsTheTextBlockInPoints) {
    for (int scale : {1, 2}) {
        scene(scale);
        Label* label = Label::fromFont("tiny.fnt", "ABC\nA");
        ASSERT_TRUE(label->hasFont());
        // 3 advances of 6 font pixels, 2 lines of 9, whatever the scale folder.
        EXPECT_EQ(label->getContentSize(), Size(18, 18)) << "scale " << scale;
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // Empty text has no height either; it does not keep one empty line.
        label->setString("");
        EXPECT_EQ(label->getContentSize(), Size(0, 0));
        EXPECT_EQ(label->getGlyphCount(), 0u);
    }
}

TEST_F(LabelRender, KerningPairsMoveTheNextGlyph) {
    // The second font is the first with a kerning block appended. 65 and 86 are the codes of A and
    // V, so exactly the pair used below is pulled together by 2. It goes into Scale1 because the
    // test runs at scale 1.
    testing_support::writeFile(dir.path() + "Scale1/kern.fnt",
                               testing_support::readFile(dir.path() + "Scale1/tiny.fnt") +
                                   "kernings count=1\nkerning first=65 second=86 amount=-2\n");
    testing_support::writeFile(dir.path() + "Scale1/kern.png",
                               testing_support::readFile(dir.path() + "Scale1/tiny.png"));
    scene(1);
    Label* plain = Label::fromFont("tiny.fnt", "AV");
    Label* kerned = Label::fromFont("kern.fnt", "AV");
    // Stops the test here if the second quad, read next, does not exist.
    ASSERT_EQ(kerned->getGlyphCount(), 2u);
    // The pull moves the second glyph and also narrows the block: two advances of 6 make 12, less
    // 2 makes 10.
    EXPECT_FLOAT_EQ(kerned->getGlyphQuad(1).bl.x, plain->getGlyphQuad(1).bl.x - 2);
    EXPECT_FLOAT_EQ(kerned->getContentSize().width, plain->getContentSize().width - 2);
}

TEST_F(LabelRender, NewTextRelaysOutAndKeepsColour) {
    scene(1);
    Label* label = Label::fromFont("tiny.fnt", "00");
    label->setColor({255, 0, 0});
    // Longer than the first text, so quads 2 to 4 are new and must pick up the label's colour. The
    // checks below look at the last of them.
    label->setString("12345");
    ASSERT_EQ(label->getGlyphCount(), 5u);
    EXPECT_EQ(label->getGlyphQuad(4).tr.r, 255);
    EXPECT_EQ(label->getGlyphQuad(4).tr.g, 0);
    // Alpha has to come back from 0, which works only if it is set from the label's opacity and
    // not scaled from the last vertex value.
    label->setOpacity(0);
    label->setOpacity(255);  // the colour hook runs again
    EXPECT_EQ(label->getGlyphQuad(0).bl.a, 255);
    label->setString("1 2");  // spaces take room but no quad
    EXPECT_EQ(label->getGlyphCount(), 2u);
    // Three advances of 6, the space included.
    EXPECT_EQ(label->getContentSize().width, 18);
}

TEST_F(LabelRender, MissingFontLogsAndDrawsNothing) {
    Scene* s = scene(1);
    // Must exist before the label is made, since the message is logged during fromFont.
    LogCapture logs;
    Label* label = Label::fromFont("nope.fnt", "HELLO");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(logs.contains("font: nope.fnt: not found"));
    EXPECT_FALSE(label->hasFont());
    // A label without a font still has to accept new text and be visited by a frame, adding no
    // draw call.
    label->setString("STILL FINE");
    s->addChild(label);
    gl->renderFrame();
    EXPECT_EQ(gl->stats().drawCalls, 0u);
}

// The rows and columns of a frame where white text has ink (over a quarter strength).
struct Ink {
    // -1 means no ink was found. Both ends are inclusive, hence the + 1: rows 10 to 16 are 7 rows.
    int top = -1, bottom = -1, left = -1, right = -1;
    int rows() const { return top < 0 ? 0 : bottom - top + 1; }
    int columns() const { return left < 0 ? 0 : right - left + 1; }
    float middle() const { return (top + bottom) * 0.5f; }
};
// Looks at rows fromRow to toRow inclusive; a negative toRow means the last row.
Ink inkOf(const Image& frame, int fromRow = 0, int toRow = -1) {
    Ink ink;
    if (toRow < 0) toRow = int(frame.height()) - 1;
    for (int y = fromRow; y <= toRow; ++y)
        for (uint32_t x = 0; x < frame.width(); ++x) {
            // Red alone is enough for white text on the black clear colour.
            if (frame.pixel(x, uint32_t(y))[0] < 64) continue;
            // Rows are scanned downwards, so the first hit is the top and the latest hit the
            // bottom. Columns start over on each row and need a minimum and a maximum.
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            // The unset -1 has to be replaced first, or the minimum would stay -1. The maximum
            // below copes with -1 by itself.
            ink.left = ink.left < 0 ? int(x) : std::min(ink.left, int(x));
            ink.right = std::max(ink.right, int(x));
        }
    return ink;
}

TEST_F(LabelRender, SmallCapitalsAreDrawnTallerAboutTheirMiddleWithWidthsKept) {
    // The fixture's capitals are 7 pixels; one point is one pixel here.
    struct Case {
        const char* what;
        float minimum;
        float scale;
        // Minimum divided by the capitals' height on screen, kept between 1 and the limit: 8.4 / 7
        // = 1.2, 4.2 / (7 x 0.5) = 1.2, 6 / 7 stays 1, and 100 / 7 is cut to kMostStretch.
        float stretch;  // expected
    } cases[] = {
        {"off", 0, 1, 1},
        {"already tall enough", 6, 1, 1},
        {"a fifth taller", 8.4f, 1, 1.2f},
        {"no more than the most", 100, 1, Label::kMostStretch},
        {"a half-size label", 4.2f, 0.5f, 1.2f},
    };
    // Filled by the "off" case and compared with by the later ones, so that case must stay first.
    Ink plainInk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* s = scene(1);
        Label* label = Label::fromFont("tiny.fnt", "HH", TextHAlignment::Center);
        label->setPosition(32, 24);
        label->setScale(c.scale);
        s->addChild(label);
        // Set after the label was made and laid out: the stretch has to follow the current minimum
        // and the world transform, not the values at creation.
        Label::setMinimumCapPixels(c.minimum);
        EXPECT_FLOAT_EQ(label->verticalStretch(label->getWorldTransform()), c.stretch);
        const Ink ink = inkOf(gl->renderFrame());
        // The content size is what was laid out, whatever the drawing.
        EXPECT_EQ(label->getContentSize(), Size(12, 9));
        // The half-size label is checked for stretch and content size only; its ink is narrower
        // and cannot be compared with the full-size one.
        if (c.scale != 1) continue;
        if (c.minimum == 0) {
            plainInk = ink;
            EXPECT_EQ(ink.rows(), 7);
            continue;
        }
        // 8.4 rows cannot fall on whole pixels, so one row either way is allowed. Widths must
        // match exactly, as only the height may change.
        EXPECT_NEAR(ink.rows(), 7 * c.stretch, 1.0);
        EXPECT_EQ(ink.columns(), plainInk.columns()) << ink.left << ".." << ink.right << " against "
                                                     << plainInk.left << ".." << plainInk.right;
        EXPECT_EQ(ink.left, plainInk.left);
        EXPECT_NEAR(ink.middle(), plainInk.middle(), 1.0);
    }
}

TEST_F(LabelRender, EachLineGrowsAboutItsOwnMiddle) {
    Scene* s = scene(1);
    Label* label = Label::fromFont("tiny.fnt", "H\nH", TextHAlignment::Center);
    label->setPosition(32, 24);
    label->setScale(2);
    s->addChild(label);
    // Measured with no minimum in force, as the reference for the taller frame. Two lines of 18
    // pixels centred in 48 rows cover rows 6 to 41.
    const Image plain = gl->renderFrame();
    // 14-pixel capitals on an 18-pixel line pitch: the lines meet at row 24.
    const Ink upper = inkOf(plain, 0, 23), lower = inkOf(plain, 24);
    ASSERT_EQ(upper.rows(), 14);
    ASSERT_EQ(lower.rows(), 14);
    Label::setMinimumCapPixels(16.8f);  // a fifth taller: 16.8 of the 18 pixels
    const Image tall = gl->renderFrame();
    const Ink tallUpper = inkOf(tall, 0, 23), tallLower = inkOf(tall, 24);
    EXPECT_NEAR(tallUpper.rows(), 17, 1);
    EXPECT_NEAR(tallLower.rows(), 17, 1);
    // Growing the whole block about one middle would fail here: line middles 18 apart would end up
    // 21.6 apart, moving at least one of them by 1.8 rows.
    EXPECT_NEAR(tallUpper.middle(), upper.middle(), 1.0);
    EXPECT_NEAR(tallLower.middle(), lower.middle(), 1.0);
}

}  // namespace
