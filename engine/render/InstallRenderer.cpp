#include "engine/render/InstallRenderer.h"

#include "engine/core/Stage.h"

namespace engine {

void installRenderer(GlRenderer& renderer, RenderSurface& surface) {
    Stage& stage = Stage::instance();
    stage.setRenderer(&renderer);
    stage.setDrawHooks(
        [&renderer, &surface] {
            surface.makeCurrent();
            FrameTarget target = surface.beginFrame();
            target.area = Stage::instance().getVisibleSize();
            renderer.beginFrame(target);
        },
        [&renderer, &surface] {
            if (renderer.endFrame()) surface.present();
        });
}

void uninstallRenderer() {
    Stage& stage = Stage::instance();
    stage.setRenderer(nullptr);
    stage.setDrawHooks(nullptr, nullptr);
}

}  // namespace engine
