// An offscreen canvas: nodes drawn between begin() and end() go into its
// texture instead of the screen, and the result can be shown (it is a node
// with a sprite of its texture) or saved as a PNG. The save encodes and
// writes on one writer thread shared by all canvases (at once where jobs do not run in the
// background) and calls back on the main thread. Without a
// renderer that draws offscreen (runs with --no-render) the canvas stays
// transparent, but saving still writes a picture of the right size.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

class Canvas : public Node {
public:
    // width x height points; the texture has the art scale times
    // as many pixels. Null (and a "gl:" log line) for an impossible size.
    static Canvas* create(int width, int height);
    bool initWithSize(int width, int height);
    // The size of the stage's picture: its visible area in as many pixels as the frame shows
    // it with, so that drawn over the whole picture it gives back what was drawn into it pixel
    // for pixel. Null (and a "gl:" log line) without a frame size.
    static Canvas* createForScreen();
    // Whether it still has the size createForScreen would give it now.
    bool fitsScreen() const;

    // Starts drawing into the canvas, cleared to transparent (or a colour).
    void begin();
    void beginCleared(float r, float g, float b, float a);
    // Starts drawing, cleared to an opaque colour, for a picture that is kept: end() puts it
    // into the texture only when it differs from what the texture was last drawn with this
    // way, so redrawing something that stands still costs next to nothing. False when
    // nothing can be drawn offscreen (then there is nothing to end).
    bool beginKept(Color3B clear);
    // Draws a node and its children into the canvas: node positions are
    // points from the canvas's bottom-left corner.
    void drawNode(Node* node);
    void end();

    using SaveCallback = std::function<void(Canvas*, const std::string& fullPath)>;
    // Writes the canvas as a PNG (RGBA when withAlpha, else opaque: the
    // canvas as it looks laid over black) to the writable folder, or to `name` itself when it is an absolute path.
    // The callback runs on the main thread in a later frame, with the full
    // path, once the file is written; when writing failed there is no file
    // at that path (and a "png:" log line says why). The canvas stays alive
    // until then. False when the save could not even start.
    bool save(const std::string& name, bool withAlpha = true, SaveCallback callback = {});

    Texture* getTexture() const { return _texture.get(); }
    Sprite* getSprite() const { return _sprite; }
    // Blocks until every save started so far has written its file (the
    // callbacks still run on the main thread). For tests and shutdown.
    static void waitForSaves();

protected:
    Canvas() = default;

private:
    bool initWithPixels(Size points, uint32_t pixelWidth, uint32_t pixelHeight);
    void beginDrawing(const Color4B& clear, bool kept = false);

    Ref<Texture> _texture;
    Sprite* _sprite = nullptr;  // a child
    Renderer* _renderer = nullptr;  // while drawing
    bool _drawing = false;
    bool _drawn = false;  // something reached the texture through GL
};

}  // namespace engine
