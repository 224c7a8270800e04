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

    // Starts drawing into the canvas, cleared to transparent (or a colour).
    void begin();
    void beginCleared(float r, float g, float b, float a);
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
    void beginDrawing(const Color4B& clear);

    Ref<Texture> _texture;
    Sprite* _sprite = nullptr;  // a child
    Renderer* _renderer = nullptr;  // while drawing
    bool _drawing = false;
    bool _drawn = false;  // something reached the texture through GL
};

}  // namespace engine
