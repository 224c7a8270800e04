// The offscreen surface's framebuffer: the stencil clips need, once a frame clips, and nothing
// the frames do not use (a depth buffer would be three more bytes a pixel), as made and after
// a resize.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "engine/sdl/OffscreenSurface.h"
#include "support/GlRequirement.h"

using engine::OffscreenSurface;

namespace {

struct Bits {
    GLint red = 0, alpha = 0, stencil = 0, depth = 0;
};

Bits framebufferBits(OffscreenSurface& surface) {
    Bits b;
    surface.makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer());
    glGetIntegerv(GL_RED_BITS, &b.red);
    glGetIntegerv(GL_ALPHA_BITS, &b.alpha);
    glGetIntegerv(GL_STENCIL_BITS, &b.stencil);
    glGetIntegerv(GL_DEPTH_BITS, &b.depth);
    return b;
}

}  // namespace

TEST(OffscreenSurface, HasColourAndStencilButNoDepth) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());
    auto surface = OffscreenSurface::create({96, 64});
    ASSERT_TRUE(surface);
    for (engine::Size size : {engine::Size{96, 64}, engine::Size{50, 130}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        ASSERT_TRUE(surface->resize(size));
        EXPECT_FALSE(surface->hasStencil()) << "the stencil comes with the first frame that clips";
        EXPECT_EQ(framebufferBits(*surface).stencil, 0);
        ASSERT_TRUE(surface->addStencil());
        Bits b = framebufferBits(*surface);
        EXPECT_EQ(b.red, 8);
        EXPECT_EQ(b.alpha, 8);
        EXPECT_GE(b.stencil, 8) << "clips need 8 stencil bits";
        EXPECT_EQ(b.depth, 0) << "nothing draws with depth; its buffer would only hold memory";
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        EXPECT_EQ(surface->framebufferSize().width, size.width);
    }
}
