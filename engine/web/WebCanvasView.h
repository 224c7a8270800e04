// The page's canvas as the game's view and render surface: a WebGL 1 context (our GL ES 2
// renderer's API) with a stencil buffer for clipping, drawn at device pixels (CSS size x
// devicePixelRatio), so the picture's pixel width picks the art scale exactly as a phone's
// screen width does. The canvas fills the browser window; the picture keeps the shape and
// pixel size it had at launch (made narrow enough for the design height, see
// Stage::pictureFor) and a resized window shows it scaled and centred between black bars,
// by the desktop's letterbox rule.
#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "engine/core/View.h"
#include "engine/render/RenderSurface.h"
#include "engine/sdl/Letterbox.h"

namespace engine {

class WebCanvasView : public RenderSurface, public View {
  public:
    static constexpr const char* kCanvas = "#canvas";

    // Null with a "gl:" warning when the page has no canvas or no WebGL.
    static std::unique_ptr<WebCanvasView> create(const std::string& title = "Marrowdale");
    ~WebCanvasView() override;

    bool makeCurrent() override;
    FrameTarget beginFrame() override;
    // The browser shows what was drawn when the animation frame returns.
    void present() override {}

    Size getFrameSize() const override { return _picture; }
    const std::string& getTitle() const override { return _title; }

    // Reads the canvas's CSS size and the pixel ratio again (the window was resized, zoomed or
    // went full screen), sizes the drawing buffer to match and fits the picture into it. True
    // when anything changed.
    bool updateSize();
    const Letterbox& letterbox() const { return _letterbox; }
    // A point in CSS pixels of the canvas (as touch and mouse events give them) in drawable
    // pixels.
    Vec2 cssToDrawable(Vec2 css) const;
    Size cssSize() const { return _css; }

    bool isFullscreen() const;
    // Asks the browser for full screen (it grants it only inside a touch, click or key).
    void toggleFullscreen();

  private:
    WebCanvasView() = default;
    // The canvas's size in CSS pixels and device pixels now.
    void measure(Size& css, Size& drawable) const;

    std::string _title;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    Size _picture, _css, _drawable;
    Letterbox _letterbox;
};

}  // namespace engine
