// Sprites drawn offscreen and compared with goldens: tint, opacity, flips,
// rotation, turned and trimmed atlas frames; sizes by content scale.
#include <gtest/gtest.h>

#include <functional>

#include "FixtureArt.h"
#include "RenderHarness.h"
#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sheets.h"
#include "support/TempDir.h"

using namespace engine;
using namespace render_testing;

namespace {

// Base for the sprite tests. One sheet holds a plain picture, a wide one stored both upright and
// turned, and a trimmed one.
class SpriteRender : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!gl) return;
        // After name and picture come the turn flag and the trim rectangle x, y, w, h. The last
        // frame keeps only the top right, green quarter of its 16x16 picture.
        ASSERT_TRUE(writeAtlas(dir.path(), "sheet",
                               {{"quarters.png", quarters(16, 16)},
                                {"wide.png", quarters(16, 8)},
                                {"wide_turned.png", quarters(16, 8), true},
                                {"trimmed.png", quarters(16, 16), false, 8, 0, 8, 8}}));
        Files::shared().setSearchPaths({dir.path()});
    }
    void TearDown() override {
        // Drops the search path into this test's own directory, so later tests do not look there.
        Files::resetShared();
        RenderTest::TearDown();
    }
    // The sheet is loaded after newScene because that empties the sheet cache. A different
    // contentScale changes only how many points the art takes up; the files stay the same.
    Scene* scene(float contentScale = 1) {
        Scene* s = gl->newScene({48, 48}, 48, contentScale);
        EXPECT_TRUE(Sheets::shared().load("sheet.plist"));
        return s;
    }
    testing_support::TempDir dir;
};

struct SpriteCase {
    const char* golden;
    const char* frame;
    // Applied after position and scale and before the sprite joins the scene, so a case can
    // override either.
    std::function<void(Sprite*)> setup;
};

class SpriteGolden : public SpriteRender, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpriteGolden, MatchesTheGoldenFrame) {
    Scene* s = scene();
    Sprite* sprite = Sprite::fromFrame(GetParam().frame);
    sprite->setPosition(24, 24);
    // Doubled, the 16x16 picture covers 32 of the 48 pixels and leaves 8 on each side. Turned by
    // 30 degrees it spans about 43.7, which still fits.
    sprite->setScale(2);
    GetParam().setup(sprite);
    s->addChild(sprite);
    EXPECT_TRUE(RenderHarness::matchesGolden(gl->renderFrame(), GetParam().golden));
}

// The plain case is the reference look and the others change one thing each, apart from the
// flipped turned frame, which checks that a flip acts on the upright picture. With the corner
// anchor the 32-point picture starts at the frame's middle and is cut off at the edge.
INSTANTIATE_TEST_SUITE_P(
    Looks, SpriteGolden,
    ::testing::Values(
        SpriteCase{"sprite_plain", "quarters.png", [](Sprite*) {}},
        SpriteCase{"sprite_tint", "quarters.png",
                   [](Sprite* s) { s->setColor({255, 128, 0}); }},
        SpriteCase{"sprite_opacity", "quarters.png", [](Sprite* s) { s->setOpacity(128); }},
        SpriteCase{"sprite_flip_x", "quarters.png", [](Sprite* s) { s->setFlippedX(true); }},
        SpriteCase{"sprite_flip_y", "quarters.png", [](Sprite* s) { s->setFlippedY(true); }},
        SpriteCase{"sprite_rotation_30", "quarters.png", [](Sprite* s) { s->setRotation(30); }},
        SpriteCase{"sprite_anchor_corner", "quarters.png",
                   [](Sprite* s) { s->setAnchorPoint({0, 0}); }},
        SpriteCase{"sprite_turned_frame", "wide_turned.png", [](Sprite*) {}},
        SpriteCase{"sprite_turned_frame_flipped", "wide_turned.png",
                   [](Sprite* s) { s->setFlippedX(true); }},
        SpriteCase{"sprite_trimmed_frame", "trimmed.png", [](Sprite*) {}}),
    [](const auto& info) { return std::string(info.param.golden); });

// Needs no golden: the same picture, stored both ways, is drawn twice in one frame and the copies
// are compared with each other.
TEST_F(SpriteRender, TurnedFrameLooksLikeTheUnturnedOne) {
    Scene* s = scene();
    Sprite* plain = Sprite::fromFrame("wide.png");
    plain->setPosition(24, 36);
    Sprite* turned = Sprite::fromFrame("wide_turned.png");
    turned->setPosition(24, 12);
    s->addChild(plain);
    s->addChild(turned);
    EXPECT_EQ(turned->getContentSize(), plain->getContentSize());
    Image frame = gl->renderFrame();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // Positions count up but rows count down. A centre at 36 of 48 is row 12, so a sprite
            // 8 high covers rows 8 to 15; a centre at 12 covers rows 32 to 39. Columns run from 24
            // - 8 = 16.
            const uint8_t* a = frame.pixel(16 + x, 8 + y);   // top sprite (y down)
            const uint8_t* b = frame.pixel(16 + x, 32 + y);  // bottom sprite
            for (int c = 0; c < 4; ++c) ASSERT_NEAR(a[c], b[c], 2) << x << "," << y;
        }
}

TEST_F(SpriteRender, ContentSizeIsFramePixelsOverContentScale) {
    scene(2);
    Sprite* sprite = Sprite::fromFrame("quarters.png");
    // 16 frame pixels at a scale of 2 are 8 points.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Only 8x8 pixels of this frame are stored, which would be 4x4 points; getting 8x8 shows that
    // the size comes from the untrimmed picture.
    Sprite* trimmed = Sprite::fromFrame("trimmed.png");
    EXPECT_EQ(trimmed->getContentSize(), Size(8, 8));  // the untrimmed size
}

TEST_F(SpriteRender, MissingFrameLogsAndDrawsNothing) {
    Scene* s = scene();
    // Started before fromFrame, which logs the message while it looks the name up.
    LogCapture logs;
    Sprite* sprite = Sprite::fromFrame("qm_coin.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(logs.contains("atlas: no sprite frame 'qm_coin.png'"));
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    sprite->setPosition(24, 24);
    // Joins the scene so that the frame really visits it; only then does a count of zero draw
    // calls mean something.
    s->addChild(sprite);
    gl->renderFrame();
    EXPECT_EQ(gl->stats().drawCalls, 0u);
}

TEST_F(SpriteRender, ColourChangesReachTheVerticesPremultiplied) {
    scene();
    Sprite* sprite = Sprite::fromFrame("quarters.png");
    sprite->setColor({200, 100, 50});
    sprite->setOpacity(128);
    // Read without drawing a frame, so both setters must have reached the vertices by now. Each
    // channel is multiplied by 128 / 255: 200 gives 100.4, 100 gives 50.2 and 50 gives 25.1,
    // stored as 100, 50 and 25.
    const Quad& q = sprite->getLocalQuad();
    for (const QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        EXPECT_EQ(v->a, 128);
        EXPECT_EQ(v->r, 100);
        EXPECT_EQ(v->g, 50);
        EXPECT_EQ(v->b, 25);
    }
}

TEST_F(SpriteRender, SwitchingFramesKeepsTintAndFollowsTheNewSize) {
    Scene* s = scene();
    Sprite* sprite = Sprite::fromFrame("quarters.png");
    sprite->setColor({0, 255, 0});
    // The new frame brings a new size, but its quad must carry the tint set earlier and not go
    // back to white.
    sprite->setFrame("wide.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    EXPECT_EQ(sprite->getLocalQuad().bl.g, 255);
    EXPECT_EQ(sprite->getLocalQuad().bl.r, 0);
    LogCapture logs;
    // An unknown name differs here from one given at creation: the sprite keeps the frame it has,
    // so its size stays 16x8 and does not drop to zero.
    sprite->setFrame("nope.png");  // keeps the current frame
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    s->addChild(sprite);
}

}  // namespace
