// Stencil clipping: alpha threshold, inversion and nesting against goldens,
// and what a clip costs in draw calls.
#include <gtest/gtest.h>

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

TEST_F(RenderTest, AClipCostsAMaskDrawAndARestoreAndLeavesLaterDrawingUnclipped) {
    Scene* s = gl->newScene({48, 48}, 48);
    s->addChild(discClip(0, false));
    Sprite* after = picture(solid(8, 8, 255, 255, 255, 255));
    after->setPosition(4, 4);  // a corner the disc does not cover
    s->addChild(after);
    Image frame = gl->renderFrame();
    const RenderStats& st = gl->stats();
    EXPECT_EQ(st.clipMasks, 1u);
    EXPECT_EQ(st.drawCalls, 4u);  // mask, content, restore, the sprite after
    EXPECT_EQ(frame.pixel(2, 45)[0], 255);
    EXPECT_EQ(frame.pixel(2, 45)[2], 255);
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
