/*
 * Runs engine frames against one offscreen surface kept for the whole process, while the drawing
 * side is chosen per case. newScene() resets the engine's Stage, points it at the surface,
 * installs the chosen renderer and shows an empty scene; frame() then advances it by a fixed 1/60
 * second, and finish() takes the renderer out again.
 */
#include "BenchStage.h"

#include <GLES2/gl2.h>

#include "SpriteBenchScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/InstallRenderer.h"
#include "engine/sdl/OffscreenSurface.h"

namespace bench {

using namespace engine;

void BenchStage::Collector::drawQuads(const Texture*, const Quad* q, size_t n, BlendMode) {
    frame.insert(frame.end(), q, q + n);
    // Runs on across frames and scenes, unlike the buffer, so a caller needs the difference of two
    // readings.
    quads += n;
}

BenchStage* BenchStage::shared(int pixelScale) {
    static BenchStage* stage = [pixelScale] {
        auto* s = new BenchStage;
        s->_width = 320 * pixelScale;
        s->_height = 426 * pixelScale;
        s->_surface = OffscreenSurface::create({float(s->_width), float(s->_height)}, "bench");
        // A failure is remembered too: the static then holds null, and later calls return it
        // without another try.
        if (!s->_surface || !s->_gl.initGl()) {
            delete s;
            return static_cast<BenchStage*>(nullptr);
        }
        return s;
    }();
    return stage;
}

Scene* BenchStage::newScene(Drawing drawing) {
    Stage& stage = Stage::shared();
    stage.reset();
    _drawing = drawing;
    stage.setView(_surface.get());
    stage.setArtScale(ScreenClass::forFrameWidth(float(_width)).artScale);
    stage.setDesignSize(SpriteBenchScene::kWidth, SpriteBenchScene::kHeight);
    _gl.setClearColor({30, 30, 40, 255});
    if (drawing == Drawing::Gl) {
        installRenderer(_gl, *_surface);
    } else if (drawing == Drawing::Collect) {
        stage.setRenderer(&_collector);
        // clear() keeps the vector's capacity, so later frames of similar size reuse the memory.
        stage.setDrawHooks([this] { _collector.frame.clear(); }, nullptr);
    }
    Scene* scene = Scene::create();
    stage.show(scene);
    return scene;
}

void BenchStage::frame() {
    Stage::shared().runFrame(1.0 / 60);
    if (_drawing == Drawing::Gl) {
        uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
}

void BenchStage::finish() {
    uninstallRenderer();
    Stage::shared().reset();
}

}  // namespace bench
