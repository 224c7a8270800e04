// Nine-slice sprites at their own size, larger, narrower and smaller than
// their corners, against goldens; the default insets and corner shrinking.
#include <gtest/gtest.h>

#include "FixtureArt.h"
#include "RenderHarness.h"
#include "engine/assets/Files.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sheets.h"
#include "support/TempDir.h"

using namespace engine;
using namespace render_testing;

namespace {

// Base for the nine-slice tests. The atlas holds the same 12x12 panel twice, upright and turned,
// so a turned frame can be drawn with the same content.
class NineSliceRender : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!gl) return;
        ASSERT_TRUE(writeAtlas(dir.path(), "ui",
                               {{"panel.png", panel(12)}, {"panel_turned.png", panel(12), true}}));
        Files::shared().setSearchPaths({dir.path()});
    }
    void TearDown() override {
        Files::resetShared();
        RenderTest::TearDown();
    }
    Scene* scene() {
        Scene* s = gl->newScene({48, 48}, 48);
        // Loaded after newScene, which empties the sheet cache, and before a test asks for a
        // frame. EXPECT is used because ASSERT cannot return from a function that gives back a
        // value.
        EXPECT_TRUE(Sheets::shared().load("ui.plist"));
        return s;
    }
    testing_support::TempDir dir;
};

// Sizes are in points, which equal pixels here because the 48-pixel frame is 48 points wide.
struct SizeCase {
    const char* golden;
    const char* frame;
    Size size;
    Color3B color;
};

class NineSliceSizes : public NineSliceRender, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(NineSliceSizes, MatchesTheGolden) {
    Scene* s = scene();
    NineSliceSprite* n = NineSliceSprite::fromFrame(GetParam().frame);
    n->setContentSize(GetParam().size);
    n->setColor(GetParam().color);
    n->setPosition(24, 24);
    s->addChild(n);
    EXPECT_TRUE(RenderHarness::matchesGolden(gl->renderFrame(), GetParam().golden));
}

// With corners of 4, the 40x20 panel stretches its centre to 32x12 and the 16x44 one to 8x36. The
// 6x5 panel has less than the 8 that two corners need on both axes, so they shrink. The last case
// repeats the wide size with the frame stored turned.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NineSliceSizes,
    ::testing::Values(SizeCase{"nine_natural", "panel.png", {12, 12}, {255, 255, 255}},
                      SizeCase{"nine_wide", "panel.png", {40, 20}, {255, 255, 255}},
                      SizeCase{"nine_tall_tinted", "panel.png", {16, 44}, {120, 200, 255}},
                      SizeCase{"nine_smaller_than_corners", "panel.png", {6, 5}, {255, 255, 255}},
                      SizeCase{"nine_turned_frame", "panel_turned.png", {40, 20}, {255, 255, 255}}),
    [](const auto& info) { return std::string(info.param.golden); });

TEST_F(NineSliceRender, DefaultInsetsAreTheCentreThirdAndCornersKeepTheirSize) {
    scene();
    NineSliceSprite* n = NineSliceSprite::fromFrame("panel.png");
    // A third of 12 is 4, so the centre starts at (4,4) and measures 4x4.
    EXPECT_EQ(n->getInsets(), Rect(4, 4, 4, 4));
    EXPECT_EQ(n->getContentSize(), Size(12, 12));
    n->setContentSize({30, 20});
    ASSERT_EQ(n->getSliceCount(), 9);
    // With all nine slices present the index is row x 3 + column: 6 is the bottom left and 4 the
    // centre.
    const Quad& bottomLeft = n->getSlice(6);  // rows run top to bottom
    EXPECT_FLOAT_EQ(bottomLeft.tr.x - bottomLeft.bl.x, 4);
    EXPECT_FLOAT_EQ(bottomLeft.tr.y - bottomLeft.bl.y, 4);
    const Quad& centre = n->getSlice(4);
    // What the corners leave over: 30 - 8 = 22 across and 20 - 8 = 12 up.
    EXPECT_FLOAT_EQ(centre.tr.x - centre.bl.x, 22);
    EXPECT_FLOAT_EQ(centre.tr.y - centre.bl.y, 12);
}

TEST_F(NineSliceRender, CornersShrinkInProportionBelowTheirSize) {
    scene();
    NineSliceSprite* n = NineSliceSprite::fromFrame("panel.png");
    // The height of 12 still holds both corners and a centre row, so three rows of two columns
    // remain: 6 slices.
    n->setContentSize({4, 12});
    // Width 4 < 8 of corners: each corner 2 wide, no centre column left.
    ASSERT_EQ(n->getSliceCount(), 6);
    // Both corners shrink by 4 / 8, from 4 to 2 wide. Slice 1 is now the top right corner and
    // starts where slice 0 ends.
    EXPECT_FLOAT_EQ(n->getSlice(0).tr.x - n->getSlice(0).bl.x, 2);
    EXPECT_FLOAT_EQ(n->getSlice(1).bl.x, 2);
    // An empty size leaves no slices at all, where a ratio of sizes could otherwise go wrong.
    n->setContentSize({0, 0});
    EXPECT_EQ(n->getSliceCount(), 0);
}

}  // namespace
