// Bitmap-font labels: alignment and line breaks against goldens, sizes at
// each content scale, kerning, re-layout and missing fonts.
#include <gtest/gtest.h>

#include "FixtureArt.h"
#include "RenderHarness.h"
#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "support/TempDir.h"

using namespace engine;
using namespace render_testing;

namespace {

class LabelRender : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!gl) return;
        ASSERT_TRUE(writeFont(dir.path() + "Scale1/", "tiny", 1));
        ASSERT_TRUE(writeFont(dir.path() + "Scale2/", "tiny", 2));
        Files::shared().setSearchPaths({dir.path()});
    }
    void TearDown() override {
        Files::resetShared();
        RenderTest::TearDown();
    }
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
    Label* label = Label::fromFont("tiny.fnt", "AB\nABCDE\n1", GetParam().align);
    label->setPosition(32, 24);
    label->setColor({255, 220, 0});
    s->addChild(label);
    EXPECT_EQ(label->getLineCount(), 3);
    EXPECT_TRUE(RenderHarness::matchesGolden(gl->renderFrame(), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignment,
                         ::testing::Values(AlignCase{"label_left", TextHAlignment::Left},
                                           AlignCase{"label_center", TextHAlignment::Center},
                                           AlignCase{"label_right", TextHAlignment::Right}),
                         [](const auto& info) { return std::string(info.param.golden); });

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
        label->setString("");
        EXPECT_EQ(label->getContentSize(), Size(0, 0));
        EXPECT_EQ(label->getGlyphCount(), 0u);
    }
}

TEST_F(LabelRender, KerningPairsMoveTheNextGlyph) {
    testing_support::writeFile(dir.path() + "Scale1/kern.fnt",
                               testing_support::readFile(dir.path() + "Scale1/tiny.fnt") +
                                   "kernings count=1\nkerning first=65 second=86 amount=-2\n");
    testing_support::writeFile(dir.path() + "Scale1/kern.png",
                               testing_support::readFile(dir.path() + "Scale1/tiny.png"));
    scene(1);
    Label* plain = Label::fromFont("tiny.fnt", "AV");
    Label* kerned = Label::fromFont("kern.fnt", "AV");
    ASSERT_EQ(kerned->getGlyphCount(), 2u);
    EXPECT_FLOAT_EQ(kerned->getGlyphQuad(1).bl.x, plain->getGlyphQuad(1).bl.x - 2);
    EXPECT_FLOAT_EQ(kerned->getContentSize().width, plain->getContentSize().width - 2);
}

TEST_F(LabelRender, NewTextRelaysOutAndKeepsColour) {
    scene(1);
    Label* label = Label::fromFont("tiny.fnt", "00");
    label->setColor({255, 0, 0});
    label->setString("12345");
    ASSERT_EQ(label->getGlyphCount(), 5u);
    EXPECT_EQ(label->getGlyphQuad(4).tr.r, 255);
    EXPECT_EQ(label->getGlyphQuad(4).tr.g, 0);
    label->setOpacity(0);
    label->setOpacity(255);  // the colour hook runs again
    EXPECT_EQ(label->getGlyphQuad(0).bl.a, 255);
    label->setString("1 2");  // spaces take room but no quad
    EXPECT_EQ(label->getGlyphCount(), 2u);
    EXPECT_EQ(label->getContentSize().width, 18);
}

TEST_F(LabelRender, MissingFontLogsAndDrawsNothing) {
    Scene* s = scene(1);
    LogCapture logs;
    Label* label = Label::fromFont("nope.fnt", "HELLO");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(logs.contains("font: nope.fnt: not found"));
    EXPECT_FALSE(label->hasFont());
    label->setString("STILL FINE");
    s->addChild(label);
    gl->renderFrame();
    EXPECT_EQ(gl->stats().drawCalls, 0u);
}

}  // namespace
