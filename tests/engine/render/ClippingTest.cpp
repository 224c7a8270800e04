// Stencil clipping: alpha threshold, inversion and nesting against goldens,
// what a clip costs in draw calls, side-by-side clips sharing their draws, and
// culling of clips off the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "FixtureArt.h"
#include "RenderHarness.h"
#include "engine/render/ClipNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace render_testing;

namespace {

Sprite* picture(Image image) {
    return Sprite::fromTexture(Texture::fromImage(std::move(image), "test"));
}

// Big quarters behind a clip whose stencil is a soft disc of 32 points.
ClipNode* discClip(float threshold, bool inverted) {
    ClipNode* clip = ClipNode::create(picture(softDisc(32)));
    clip->setAlphaThreshold(threshold);
    clip->setInverted(inverted);
    Sprite* content = picture(quarters(48, 48));
    clip->addChild(content);
    clip->setPosition(24, 24);
    return clip;
}

struct ClipCase {
    const char* golden;
    std::function<Node*()> make;
};

class ClipGolden : public RenderTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipGolden, MatchesTheGolden) {
    Scene* s = gl->newScene({48, 48}, 48);
    s->addChild(GetParam().make());
    EXPECT_TRUE(RenderHarness::matchesGolden(gl->renderFrame(), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipGolden,
    ::testing::Values(
        ClipCase{"clip_threshold_0", [] { return discClip(0, false); }},
        ClipCase{"clip_threshold_half", [] { return discClip(0.5f, false); }},
        ClipCase{"clip_whole_quads", [] { return discClip(1, false); }},
        ClipCase{"clip_inverted", [] { return discClip(0.5f, true); }},
        ClipCase{"clip_nested",
                 [] {
                     // A 30x20 window, and inside it everything but a disc.
                     ClipNode* outer =
                         ClipNode::create(picture(solid(30, 20, 255, 255, 255, 255)));
                     outer->setPosition(24, 24);
                     ClipNode* inner = discClip(0.5f, true);
                     inner->setPosition(0, 0);
                     outer->addChild(inner);
                     return static_cast<Node*>(outer);
                 }}),
    [](const auto& info) { return std::string(info.param.golden); });

// An outermost clip leaves its value in the stencil rather than clearing it again: later
// clips that could meet it take another value.
TEST_F(RenderTest, AClipCostsAMaskDrawAndLeavesLaterDrawingUnclipped) {
    Scene* s = gl->newScene({48, 48}, 48);
    s->addChild(discClip(0, false));
    Sprite* after = picture(solid(8, 8, 255, 255, 255, 255));
    after->setPosition(4, 4);  // a corner the disc does not cover
    s->addChild(after);
    Image frame = gl->renderFrame();
    const RenderStats& st = gl->stats();
    EXPECT_EQ(st.clipMasks, 1u);
    EXPECT_EQ(st.drawCalls, 3u);  // mask, content, the sprite after
    EXPECT_EQ(frame.pixel(2, 45)[0], 255);
    EXPECT_EQ(frame.pixel(2, 45)[2], 255);
}

// An offscreen frame gets its stencil with the first frame that clips, and that frame clips
// as one with a stencil from the start would; frames before it draw without one.
TEST_F(RenderTest, TheOffscreenStencilComesWithTheFirstClip) {
    Scene* s = gl->newScene({48, 48}, 48);
    Sprite* plain = picture(solid(8, 8, 255, 255, 255, 255));
    plain->setPosition(4, 4);
    s->addChild(plain);
    Image before = gl->renderFrame();
    EXPECT_FALSE(gl->surface().hasStencil());
    EXPECT_EQ(before.pixel(2, 45)[0], 255);
    s->addChild(discClip(0, false));
    Image frame = gl->renderFrame();
    EXPECT_TRUE(gl->surface().hasStencil());
    EXPECT_EQ(gl->stats().clipMasks, 1u);
    Image again = gl->renderFrame();  // the stencil there from the frame's start
    ASSERT_EQ(frame.byteSize(), again.byteSize());
    EXPECT_EQ(0, std::memcmp(frame.data(), again.data(), frame.byteSize()));
    EXPECT_NE(frame.pixel(24, 24)[0], before.pixel(24, 24)[0]);  // the disc is there
    // A new size is a new framebuffer: no stencil again until a frame clips.
    gl->newScene({40, 40}, 40);
    EXPECT_FALSE(gl->surface().hasStencil());
}

TEST_F(RenderTest, SideBySideClipsShareTheirDrawsAndAClipOverAnEarlierMaskStillClips) {
    Scene* s = gl->newScene({96, 48}, 96);
    Texture* disc = Texture::fromImage(softDisc(32), "disc");
    Texture* art = Texture::fromImage(quarters(48, 48), "quarters");
    auto clip = [&](float x, Texture* content, Texture* stencil) {
        ClipNode* c = ClipNode::create(Sprite::fromTexture(stencil));
        c->setAlphaThreshold(0.5f);
        c->addChild(Sprite::fromTexture(content));
        c->setPosition(x, 24);
        return c;
    };
    s->addChild(clip(24, art, disc));
    s->addChild(clip(72, art, disc));
    Image frame = gl->renderFrame();
    EXPECT_EQ(gl->stats().clipMasks, 1u);
    EXPECT_EQ(gl->stats().drawCalls, 2u);  // both masks, then both contents
    EXPECT_EQ(frame.pixel(20, 20)[0], 255);  // red: the left disc's top-left quarter
    EXPECT_EQ(frame.pixel(68, 20)[0], 255);  // the same in the right one
    EXPECT_EQ(frame.pixel(48, 24)[3], 255);
    EXPECT_EQ(frame.pixel(48, 24)[0], 0);  // between the discs: nothing drawn

    // A third clip whose green content covers the left disc, through a small square: its
    // content must not show through the left disc's mask.
    Texture* green = Texture::fromImage(solid(48, 48, 0, 255, 0, 255), "green");
    Texture* square = Texture::fromImage(solid(8, 8, 255, 255, 255, 255), "square");
    s->addChild(clip(40, green, square));
    frame = gl->renderFrame();
    EXPECT_EQ(frame.pixel(40, 24)[1], 255);  // inside the square
    EXPECT_EQ(frame.pixel(40, 24)[0], 0);
    EXPECT_EQ(frame.pixel(20, 20)[0], 255);  // the left disc keeps its red quarter
    EXPECT_EQ(frame.pixel(20, 20)[1], 0);
}

TEST_F(RenderTest, AClipWhollyOffTheFrameCostsNothing) {
    Scene* s = gl->newScene({48, 48}, 48);
    ClipNode* away = discClip(0.5f, false);
    away->setPosition(-100, 24);
    s->addChild(away);
    // On the frame, but its stencil is not: nothing of it can show.
    ClipNode* maskAway = discClip(0.5f, false);
    maskAway->getStencil()->setPosition(-100, 0);
    s->addChild(maskAway);
    gl->renderFrame();
    EXPECT_EQ(gl->stats().clipMasks, 0u);
    EXPECT_EQ(gl->stats().drawCalls, 0u);
    // Moved back in, it draws again.
    away->setPosition(24, 24);
    gl->renderFrame();
    EXPECT_EQ(gl->stats().clipMasks, 1u);
    EXPECT_EQ(gl->stats().drawCalls, 2u);
}

TEST_F(RenderTest, AClippingNodeWithoutStencilDrawsItsChildren) {
    Scene* s = gl->newScene({16, 16}, 16);
    ClipNode* clip = ClipNode::create();
    Sprite* content = picture(solid(16, 16, 0, 255, 0, 255));
    content->setPosition(8, 8);
    clip->addChild(content);
    s->addChild(clip);
    Image frame = gl->renderFrame();
    EXPECT_EQ(frame.pixel(8, 8)[1], 255);
    EXPECT_EQ(gl->stats().clipMasks, 0u);
}

}  // namespace
