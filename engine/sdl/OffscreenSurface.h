// A GL context with a framebuffer of a chosen size and no visible window:
// headless runs and render tests draw the same frames as the window into it
// (with SDL_VIDEODRIVER=offscreen this is EGL on Mesa's llvmpipe). It is also
// the stage's view, so the frame size and content metrics follow it.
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
    // Null, with a "gl:" log line, when no GL context can be had.
    static std::unique_ptr<OffscreenSurface> create(Size pixels,
                                                    const std::string& title = "Marrowdale");
    ~OffscreenSurface() override;

    // A new framebuffer size; the old pixels are lost.
    bool resize(Size pixels);

    // RenderSurface
    bool makeCurrent() override;
    FrameTarget beginFrame() override;
    void present() override;

    // View
    Size getFrameSize() const override { return {float(_width), float(_height)}; }
    const std::string& getTitle() const override { return _title; }

    unsigned framebuffer() const { return _fbo; }
    // The last frame, top row first, straight alpha.
    Image readPixels();
    // Writes the last frame as a PNG; false and a log line on failure.
    bool screenshot(const std::string& path);

private:
    OffscreenSurface() = default;
    bool makeFramebuffer();
    void deleteFramebuffer();

    SdlGlWindow _window;
    std::string _title;
    int _width = 0, _height = 0;
    unsigned _fbo = 0, _color = 0, _stencil = 0;
};

}  // namespace engine
