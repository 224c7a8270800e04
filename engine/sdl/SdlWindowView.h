// The desktop window the game is played in: an SDL window with an OpenGL ES 2
// context (asked for with the stage's GL context attributes), the stage's
// view and the renderer's surface. The picture keeps the shape and pixel size
// the window had at launch (made narrow enough for the design height, see
// Stage::pictureFor); a resized or full-screen window shows it scaled and
// centred between black bars (see Letterbox), so the game's layout and art
// folder never change under it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/View.h"
#include "engine/render/RenderSurface.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlGlWindow.h"

namespace engine {

class SdlWindowView : public RenderSurface, public View {
  public:
    // Where a window is on the desktop when it is not full screen.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
        bool placed = false;  // x and y are known (else the window opens centred)
        bool operator==(const Geometry&) const = default;
    };

    // A window of `size` (window coordinates; the drawable may have more
    // pixels on HiDPI screens), resizable, optionally full screen from the
    // start, at `at` when given and on a screen (else centred). A size larger
    // than the screen's usable area is scaled down to fit, keeping its shape.
    // Null, with a "gl:" warning, when no window can be had.
    static std::unique_ptr<SdlWindowView> create(Size size, bool fullscreen,
                                                 const std::string& title = "Marrowdale",
                                                 const Geometry* at = nullptr);
    // `size` scaled down, keeping its shape, to fit in `screen`; unchanged
    // when it fits or the screen is unknown.
    static Size fitToScreen(Size size, Size screen);
    ~SdlWindowView() override;

    // RenderSurface: the window's own framebuffer, the viewport letterboxed.
    bool makeCurrent() override;
    FrameTarget beginFrame() override;
    void present() override;

    // View: the picture's size in pixels, fixed at launch.
    Size getFrameSize() const override { return _picture; }
    const std::string& getTitle() const override { return _title; }

    SDL_Window* window() const { return _window.window(); }
    uint32_t windowId() const;
    bool hasVsync() const { return _vsync; }

    bool isFullscreen() const;
    // Desktop-sized full screen (no video mode change); false with a log
    // line when the driver refuses.
    bool setFullscreen(bool on);
    bool toggleFullscreen() { return setFullscreen(!isFullscreen()); }

    // Reads the window's drawable size again (after a resize or a change to
    // or from full screen) and fits the picture into it.
    void updateLetterbox();
    const Letterbox& letterbox() const { return _letterbox; }
    // Window coordinates, as mouse events carry them, to drawable pixels.
    Vec2 windowToDrawable(Vec2 windowPoint) const;

    // The last place and size the window had out of full screen; the event
    // loop calls noteGeometry() when the window moves or is resized.
    const Geometry& windowedGeometry() const { return _windowed; }
    void noteGeometry();

    // Writes the picture drawn last, before it is presented (the back buffer
    // is undefined afterwards); false and a log line on failure.
    bool screenshot(const std::string& path);

  private:
    SdlWindowView() = default;

    SdlGlWindow _window;
    std::string _title;
    Size _picture;
    Letterbox _letterbox;
    bool _vsync = false;
    Geometry _windowed;
};

}  // namespace engine
