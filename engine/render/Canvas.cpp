#include "engine/render/Canvas.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/assets/Files.h"
#include "engine/core/BackgroundJob.h"
#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/Stage.h"

namespace engine {

namespace {

// Saves in flight, so tests and shutdown can wait for the files.
struct PendingSaves {
    std::mutex mutex;
    std::condition_variable done;
    int count = 0;
    static PendingSaves& instance() {
        static PendingSaves* p = new PendingSaves;  // lives as long as the process
        return *p;
    }
};

}  // namespace

Canvas* Canvas::create(int width, int height) {
    return makeFloating(new Canvas,
                        [&](Canvas* r) { return r->initWithSize(width, height); });
}

bool Canvas::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("gl: render texture of %dx%d points is not possible", width, height);
        return false;
    }
    float k = Stage::shared().getArtScale();
    if (k <= 0) k = 1;
    // In double and clamped: a huge size times the scale must reach the target's own size
    // check as too big, not wrap around into a small, plausible one.
    auto pixels = [k](int points) {
        double p = double(points) * double(k);
        return p >= 4294967295.0 ? UINT32_MAX : uint32_t(p);
    };
    uint32_t pw = pixels(width), ph = pixels(height);
    Texture* texture = Texture::createRenderTarget(pw, ph, "render texture");
    if (!texture) return false;
    _texture = texture;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({float(width), float(height)});
    // GL keeps a target's rows bottom first, so the picture is shown flipped.
    _sprite = Sprite::fromTexture(texture);
    _sprite->setFlippedY(true);
    _sprite->setPosition(float(width) * 0.5f, float(height) * 0.5f);
    addChild(_sprite);
    return true;
}

void Canvas::begin() { beginDrawing({0, 0, 0, 0}); }

void Canvas::beginCleared(float r, float g, float b, float a) {
    auto c = [](float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
    // The canvas holds premultiplied colour.
    float pa = a < 0 ? 0 : a > 1 ? 1 : a;
    beginDrawing({c(r * pa), c(g * pa), c(b * pa), c(a)});
}

void Canvas::beginDrawing(const Color4B& clear) {
    if (_drawing) {
        log("gl: render texture begin() twice without end(); the second is ignored");
        return;
    }
    _drawing = true;
    _renderer = Stage::shared().getRenderer();
    if (_renderer && !_renderer->pushRenderTarget(_texture.get(), getContentSize(), &clear))
        _renderer = nullptr;
}

void Canvas::drawNode(Node* node) {
    if (!_drawing) {
        log("gl: render texture drawNode() outside begin()/end(); nothing drawn");
        return;
    }
    if (node && _renderer) node->visit(*_renderer, AffineTransform::identity());
}

void Canvas::end() {
    if (!_drawing) {
        log("gl: render texture end() without begin(); ignored");
        return;
    }
    _drawing = false;
    if (_renderer) {
        _renderer->popRenderTarget();
        _drawn = true;
    }
    _renderer = nullptr;
}

bool Canvas::save(const std::string& name, bool withAlpha, SaveCallback callback) {
    if (name.empty()) {
        log("png: render texture save needs a file name");
        return false;
    }
    std::string path = name[0] == '/' ? name : Files::shared().getDataDir() + name;
    uint32_t w = _texture->getPixelWidth(), h = _texture->getPixelHeight();
    Image pixels{w, h};
    Renderer* renderer = Stage::shared().getRenderer();
    if (_drawn && renderer &&
        !renderer->readRenderTarget(_texture.get(), pixels.data(), pixels.byteSize()))
        log("png: %s: the canvas could not be read back; saving it transparent", path.c_str());

    Ref<Canvas> self(this);
    {
        std::lock_guard<std::mutex> lock(PendingSaves::instance().mutex);
        ++PendingSaves::instance().count;
    }
    BackgroundJob::start([pixels = std::move(pixels), path, withAlpha, self,
                          callback = std::move(callback)]() mutable {
        // The canvas holds premultiplied colour: that is already the picture laid over black,
        // which is what an opaque file shows. Straightening it first would paint every faint
        // edge at full strength.
        if (withAlpha)
            pixels.unpremultiply();
        else
            for (size_t i = 3; i < pixels.byteSize(); i += 4) pixels.data()[i] = 255;
        std::string error;
        if (!pixels.writePngFile(path, &error)) log("png: %s", error.c_str());
        // The node may only be touched (and released) on the main thread.
        Stage::shared().post(
            [self = std::move(self), callback = std::move(callback), path]() mutable {
                if (callback) callback(self.get(), path);
                self.reset();
            });
        PendingSaves& pending = PendingSaves::instance();
        std::lock_guard<std::mutex> lock(pending.mutex);
        --pending.count;
        pending.done.notify_all();
    });
    return true;
}

void Canvas::waitForSaves() {
    PendingSaves& pending = PendingSaves::instance();
    std::unique_lock<std::mutex> lock(pending.mutex);
    pending.done.wait(lock, [&] { return pending.count == 0; });
}

}  // namespace engine
