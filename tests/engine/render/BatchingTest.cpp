// How the GL renderer batches: sprites of one atlas are one draw however many there are, a
// texture change starts a new draw without reordering anything, and the painter's order holds
// inside a merged draw.
#include <gtest/gtest.h>

#include "FixtureArt.h"
#include "RenderHarness.h"
#include "engine/assets/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sheets.h"
#include "support/TempDir.h"

using namespace engine;
using namespace render_testing;

namespace {

class Batching : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!gl) return;
        ASSERT_TRUE(writeAtlas(dir.path(), "sheet",
                               {{"red.png", solid(8, 8, 255, 0, 0, 255)},
                                {"green.png", solid(8, 8, 0, 255, 0, 255)}}));
        ASSERT_TRUE(writeAtlas(dir.path(), "other", {{"blue.png", solid(8, 8, 0, 0, 255, 255)}}));
        Files::shared().setSearchPaths({dir.path()});
        scene = gl->newScene({48, 48}, 48);
        ASSERT_TRUE(Sheets::shared().load("sheet.plist"));
        ASSERT_TRUE(Sheets::shared().load("other.plist"));
    }
    void TearDown() override {
        Files::resetShared();
        RenderTest::TearDown();
    }
    Sprite* add(const char* frame, float x, float y) {
        Sprite* s = Sprite::fromFrame(frame);
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    }
    testing_support::TempDir dir;
    Scene* scene = nullptr;
};

TEST_F(Batching, ManySpritesOfOneAtlasAreOneDrawInEveryFrame) {
    for (int i = 0; i < 150; ++i) {
        Sprite* s = add(i % 2 ? "red.png" : "green.png", float(i % 40), float(i % 30));
        s->setRotation(float(i * 7));
        s->setColor({255, uint8_t(i), 200});
        s->setOpacity(uint8_t(100 + i));
    }
    for (int frame = 0; frame < 3; ++frame) {
        gl->renderFrame();
        EXPECT_EQ(gl->stats().drawCalls, 1u) << "frame " << frame;
        EXPECT_EQ(gl->stats().quads, 150u);
        EXPECT_EQ(gl->stats().textureSwitches, 0u);
    }
}

TEST_F(Batching, AnotherTextureSplitsTheRunInPaintersOrder) {
    // 16 points wide each: red 4..20, blue 16..32, green 28..44.
    add("red.png", 12, 24)->setScale(2);
    add("blue.png", 24, 24)->setScale(2);   // over the red one's right edge
    add("green.png", 36, 24)->setScale(2);  // over blue's: red's atlas again, drawn after blue
    Image frame = gl->renderFrame();
    EXPECT_EQ(gl->stats().drawCalls, 3u);
    EXPECT_EQ(gl->stats().textureSwitches, 2u);
    auto at = [&](int x) { return frame.pixel(uint32_t(x), 24); };
    EXPECT_EQ(at(9)[0], 255);   // red alone
    EXPECT_EQ(at(18)[2], 255);  // blue over red
    EXPECT_EQ(at(30)[1], 255);  // green over blue
}

TEST_F(Batching, InsideOneDrawLaterSpritesCoverEarlierOnesAndZOrderWins) {
    Sprite* red = add("red.png", 24, 24);
    add("green.png", 24, 24);
    Image frame = gl->renderFrame();
    EXPECT_EQ(gl->stats().drawCalls, 1u);
    EXPECT_EQ(frame.pixel(24, 24)[1], 255);  // green, added last
    red->setZOrder(1);
    frame = gl->renderFrame();
    EXPECT_EQ(gl->stats().drawCalls, 1u);
    EXPECT_EQ(frame.pixel(24, 24)[0], 255);  // red, now on top
    EXPECT_EQ(frame.pixel(24, 24)[1], 0);
}

// More quads than one draw takes go to GL a draw's worth at a time through one vertex buffer:
// every piece must land where it belongs, in this frame and the next, with runs of another
// texture in between.
TEST_F(Batching, FramesOfMoreQuadsThanOneDrawAreDrawnWhole) {
    const uint32_t perDraw = GlRenderer::kQuadsPerDraw;
    std::vector<Sprite*> reds, greens;
    for (uint32_t i = 0; i < perDraw + 100; ++i) reds.push_back(add("red.png", 8, 8));
    Sprite* blue = add("blue.png", 24, 8);  // between the runs, overlapping neither
    for (uint32_t i = 0; i < perDraw + 100; ++i) greens.push_back(add("green.png", 40, 8));
    // The last of each run is the one on top: it shows whether the end of a run was drawn
    // from the right place.
    reds.back()->setColor({128, 128, 128});  // a darker red
    greens.back()->setPosition(40, 40);
    using Rgb = std::vector<int>;
    struct Spot {
        int x, y;  // points, y up
        Rgb rgb;
    };
    auto check = [&](int frame, std::initializer_list<Spot> spots) {
        Image image = gl->renderFrame();
        EXPECT_EQ(gl->stats().quads, 2 * (perDraw + 100) + 1) << "frame " << frame;
        EXPECT_GE(gl->stats().drawCalls, 3u);
        for (const Spot& s : spots) {
            const uint8_t* p = image.pixel(uint32_t(s.x), uint32_t(48 - s.y));
            EXPECT_EQ((Rgb{p[0], p[1], p[2]}), s.rgb) << "frame " << frame << " at " << s.x
                                                       << ", " << s.y;
        }
    };
    const Rgb red{255, 0, 0}, darkRed{128, 0, 0}, green{0, 255, 0}, blueRgb{0, 0, 255},
        black{0, 0, 0};
    check(0, {{8, 8, darkRed}, {24, 8, blueRgb}, {40, 8, green}, {40, 40, green},
              {24, 40, black}});
    // Moved: every piece goes up again, into the buffer the last frame filled.
    blue->setPosition(24, 40);
    reds.back()->setPosition(8, 40);
    greens.back()->setPosition(40, 24);
    check(1, {{8, 8, red}, {8, 40, darkRed}, {24, 40, blueRgb}, {24, 8, black}, {40, 8, green},
              {40, 24, green}, {40, 40, black}});
}

}  // namespace

namespace {

// A window skips frames that show nothing new; what changes wholly off the
// frame (a page slid away) must not count, what changes on it must.
TEST_F(Batching, ChangesWhollyOffTheFrameDoNotForceARedraw) {
    gl->renderer().setSkipUnchangedFrames(true);
    add("red.png", 10, 10);
    Sprite* away = add("blue.png", -200, 10);
    Sprite* edge = add("green.png", 50, 10);  // half on the frame (48 wide)
    gl->renderFrame();
    gl->renderFrame();
    EXPECT_TRUE(gl->stats().skipped);

    away->setOpacity(100);
    away->setRotation(30);
    gl->renderFrame();
    EXPECT_TRUE(gl->stats().skipped);

    edge->setOpacity(100);
    Image frame = gl->renderFrame();
    EXPECT_FALSE(gl->stats().skipped);
    EXPECT_EQ(gl->stats().quads, 2u);  // the one off the frame is not sent
    EXPECT_EQ(gl->stats().drawCalls, 1u);
    gl->renderer().setSkipUnchangedFrames(false);
}

}  // namespace
