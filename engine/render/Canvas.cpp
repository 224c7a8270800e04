#include "engine/render/Canvas.h"

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Files.h"
#include "engine/core/BackgroundJob.h"
#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/Stage.h"

namespace engine {

namespace {

// Writes every canvas's picture, one at a time, on one thread of its own (started with the
// first canvas, so a save starts no thread), or at once on the main thread where jobs do not
// run in the background. Each save takes a slot; slots keep their pixel buffer and path
// between saves, so saving a picture of the same size again needs no new buffer. Lives as long
// as the process (its thread never ends).
class SaveWorker {
public:
    struct Slot {
        Image pixels;
        std::string path;
        bool withAlpha = true;
        Ref<Canvas> canvas;
        Canvas::SaveCallback callback;
        uint64_t order = 0;
        bool busy = false, queued = false;
    };

    static SaveWorker& instance() {
        static SaveWorker* w = new SaveWorker;
        return *w;
    }

    void start() {
        std::lock_guard<std::mutex> lock(mutex);
        if (started || !BackgroundJob::runsInBackground()) return;
        started = true;
        BackgroundJob::start([this] { run(); });
    }

    // A free slot with room for a w x h picture, cleared to transparent.
    Slot& take(uint32_t w, uint32_t h) {
        std::lock_guard<std::mutex> lock(mutex);
        Slot* slot = nullptr;
        for (auto& s : slots)
            if (!s->busy) {
                slot = s.get();
                break;
            }
        if (!slot) {
            slots.push_back(std::make_unique<Slot>());
            slot = slots.back().get();
        }
        slot->busy = true;
        ++pending;
        if (slot->pixels.width() != w || slot->pixels.height() != h)
            slot->pixels = Image{w, h};
        else
            std::memset(slot->pixels.data(), 0, slot->pixels.byteSize());
        return *slot;
    }

    void submit(Slot& slot) {
        bool background;
        {
            std::lock_guard<std::mutex> lock(mutex);
            background = started;
            if (background) {
                slot.order = nextOrder++;
                slot.queued = true;
            }
        }
        if (background)
            wake.notify_all();
        else
            write(slot);
    }

    void waitForAll() {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [&] { return pending == 0; });
    }

private:
    SaveWorker() { slots.reserve(4); }

    void run() {
        for (;;) {
            Slot* next = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [&] {
                    for (auto& s : slots)
                        if (s->queued && (!next || s->order < next->order)) next = s.get();
                    return next != nullptr;
                });
                next->queued = false;
            }
            write(*next);
        }
    }

    // Encodes and writes the picture, then hands the slot back on the main thread.
    void write(Slot& slot) {
        // The canvas holds premultiplied colour: that is already the picture laid over black,
        // which is what an opaque file shows. Straightening it first would paint every faint
        // edge at full strength.
        Image& pixels = slot.pixels;
        if (slot.withAlpha)
            pixels.unpremultiply();
        else
            for (size_t i = 3; i < pixels.byteSize(); i += 4) pixels.data()[i] = 255;
        std::string error;
        if (!pixels.writePngFile(slot.path, &error)) log("png: %s", error.c_str());
        // The node may only be touched (and released) on the main thread. A task dropped
        // without running (the stage was reset) still frees the slot and lets go of the canvas.
        Stage::shared().post(Handback(this, &slot));
        std::lock_guard<std::mutex> lock(mutex);
        --pending;
        done.notify_all();
    }

    // The main thread's part of a save: the callback, then the slot is free again. Whoever holds
    // the last copy that has not run frees the slot when it goes.
    class Handback {
    public:
        Handback(SaveWorker* worker, Slot* slot) : _worker(worker), _slot(slot) {}
        Handback(const Handback& o) : _worker(o._worker), _slot(std::exchange(o._slot, nullptr)) {}
        Handback& operator=(const Handback&) = delete;
        ~Handback() {
            if (_slot) _worker->release(*_slot, false);
        }
        void operator()() const {
            if (Slot* slot = std::exchange(_slot, nullptr)) _worker->release(*slot, true);
        }

    private:
        SaveWorker* _worker;
        mutable Slot* _slot;
    };

    void release(Slot& slot, bool callBack) {
        Canvas::SaveCallback callback = std::move(slot.callback);
        slot.callback = nullptr;
        Ref<Canvas> canvas = std::move(slot.canvas);
        if (callBack && callback) callback(canvas.get(), slot.path);
        canvas.reset();
        std::lock_guard<std::mutex> lock(mutex);
        slot.busy = false;
    }

    std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<std::unique_ptr<Slot>> slots;
    uint64_t nextOrder = 1;
    int pending = 0;
    bool started = false;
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
    return initWithPixels({float(width), float(height)}, pixels(width), pixels(height));
}

Canvas* Canvas::createForScreen() {
    return makeFloating(new Canvas, [](Canvas* c) {
        const Size frame = Stage::shared().getFrameSize();
        if (!(frame.width >= 1 && frame.height >= 1 && frame.width < 65536 && frame.height < 65536)) {
            log("gl: a screen-sized render texture needs a frame size (it is %gx%g)",
                double(frame.width), double(frame.height));
            return false;
        }
        const Size points = Stage::shared().getVisibleSize();
        if (!c->initWithPixels(points, uint32_t(frame.width), uint32_t(frame.height)))
            return false;
        c->_texture->setDrawnPixelForPixel();
        // The art scale need not be the frame's: the picture spans the visible area whatever
        // it takes in points of art.
        const Size shown = c->_sprite->getContentSize();
        c->_sprite->setScale(points.width / shown.width, points.height / shown.height);
        return true;
    });
}

bool Canvas::fitsScreen() const {
    const Size frame = Stage::shared().getFrameSize(), points = Stage::shared().getVisibleSize();
    return _texture && float(_texture->getPixelWidth()) == frame.width &&
           float(_texture->getPixelHeight()) == frame.height && getContentSize() == points;
}

bool Canvas::initWithPixels(Size points, uint32_t pw, uint32_t ph) {
    const float width = points.width, height = points.height;
    Texture* texture = Texture::createRenderTarget(pw, ph, "render texture");
    if (!texture) return false;
    _texture = texture;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(points);
    // GL keeps a target's rows bottom first, so the picture is shown flipped.
    _sprite = Sprite::fromTexture(texture);
    _sprite->setFlippedY(true);
    _sprite->setPosition(width * 0.5f, height * 0.5f);
    addChild(_sprite);
    SaveWorker::instance().start();  // ready before the first save
    return true;
}

void Canvas::begin() { beginDrawing({0, 0, 0, 0}); }

void Canvas::beginCleared(float r, float g, float b, float a) {
    auto c = [](float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
    // The canvas holds premultiplied colour.
    float pa = a < 0 ? 0 : a > 1 ? 1 : a;
    beginDrawing({c(r * pa), c(g * pa), c(b * pa), c(a)});
}

bool Canvas::beginKept(Color3B clear) {
    if (_drawing) {
        log("gl: render texture begin() twice without end(); the second is ignored");
        return false;
    }
    beginDrawing({clear.r, clear.g, clear.b, 255}, true);
    if (_renderer) return true;
    _drawing = false;
    return false;
}

void Canvas::beginDrawing(const Color4B& clear, bool kept) {
    if (_drawing) {
        log("gl: render texture begin() twice without end(); the second is ignored");
        return;
    }
    _drawing = true;
    _renderer = Stage::shared().getRenderer();
    Texture* t = _texture.get();
    if (_renderer && !(kept ? _renderer->pushKeptRenderTarget(t, getContentSize(), &clear)
                            : _renderer->pushRenderTarget(t, getContentSize(), &clear)))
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
    uint32_t w = _texture->getPixelWidth(), h = _texture->getPixelHeight();
    SaveWorker& worker = SaveWorker::instance();
    SaveWorker::Slot& slot = worker.take(w, h);
    if (name[0] == '/') {
        slot.path.assign(name);
    } else {
        slot.path.assign(Files::shared().getDataDir());
        slot.path.append(name);
    }
    Renderer* renderer = Stage::shared().getRenderer();
    if (_drawn && renderer &&
        !renderer->readRenderTarget(_texture.get(), slot.pixels.data(), slot.pixels.byteSize())) {
        log("png: %s: the canvas could not be read back; saving it transparent",
            slot.path.c_str());
        std::memset(slot.pixels.data(), 0, slot.pixels.byteSize());
    }
    slot.withAlpha = withAlpha;
    slot.canvas = this;
    slot.callback = std::move(callback);
    worker.submit(slot);
    return true;
}

void Canvas::waitForSaves() { SaveWorker::instance().waitForAll(); }

}  // namespace engine
