// A GL context with a framebuffer of a chosen size and no visible window:
// headless runs and render tests draw the same frames as the window into it
// (with SDL_VIDEODRIVER=offscreen this is EGL on Mesa's llvmpipe). It is also
// the stage's view, so the frame size and content metrics follow its picture:
// the whole framebuffer, or a centred part of it with black bars around.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Image.h"
#include "engine/core/View.h"
#include "engine/render/RenderSurface.h"
#include "engine/sdl/SdlGlWindow.h"

namespace engine {

class OffscreenSurface : public RenderSurface, public View {
public:
    // Null, with a "gl:" warning, when no GL context can be had or the size
    // is beyond what this GL can draw (see maxSide()).
    static std::unique_ptr<OffscreenSurface> create(Size pixels,
                                                    const std::string& title = "Marrowdale");
    ~OffscreenSurface() override;

    // A new framebuffer size; the old pixels are lost. The picture becomes
    // the whole framebuffer again.
    bool resize(Size pixels);
    // Draws in a centred `picture` of at most the framebuffer's size.
    void setPicture(Size picture);
    // The longest side this machine's GL draws into (its renderbuffer and
    // viewport limits), once a context exists; 0 before.
    int maxSide() const { return _maxSide; }

    // RenderSurface
    bool makeCurrent() override;
    FrameTarget beginFrame() override;
    void present() override;

    // View: the picture's size.
    Size getFrameSize() const override { return {float(_pictureW), float(_pictureH)}; }
    Size framebufferSize() const { return {float(_width), float(_height)}; }
    const std::string& getTitle() const override { return _title; }

    unsigned framebuffer() const { return _fbo; }
    // Gives the framebuffer its stencil, which it has only once a frame clips (see
    // FrameTarget::addStencil); true when it has one.
    bool addStencil();
    bool hasStencil() const { return _stencil != 0; }
    // The process is ending and the last frame is finished: the framebuffer and the context
    // are left for the exit to free (see SdlGlWindow::leaveForExit).
    void leaveForExit();
    // The last frame (bars included), top row first, straight alpha.
    Image readPixels();
    // Writes the last frame (bars included) as a PNG; false and a log line on failure.
    bool screenshot(const std::string& path);

private:
    OffscreenSurface() = default;
    bool makeFramebuffer();
    void deleteFramebuffer();
    // Gives the bound framebuffer a new stencil buffer: stencil only, or packed with depth.
    // The framebuffer's status with it.
    unsigned attachStencil(bool packed);

    SdlGlWindow _window;
    std::string _title;
    int _width = 0, _height = 0;
    int _pictureW = 0, _pictureH = 0;
    int _maxSide = 0;
    unsigned _fbo = 0, _color = 0, _stencil = 0;
    bool _stencilFailed = false;
};

}  // namespace engine
