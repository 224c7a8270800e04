/*
 * Ties a renderer and its surface to the shared stage: one hook makes the surface current and
 * opens the frame, the other ends it and presents.
 */
#include "engine/render/InstallRenderer.h"

#include "engine/core/Stage.h"

namespace engine {

void installRenderer(GlRenderer& renderer, RenderSurface& surface) {
    Stage& stage = Stage::shared();
    stage.setRenderer(&renderer);
    stage.setDrawHooks(
        [&renderer, &surface] {
            surface.makeCurrent();
            FrameTarget target = surface.beginFrame();
            // Read anew for each frame, so a changed visible size reaches the next one.
            target.area = Stage::shared().getVisibleSize();
            renderer.beginFrame(target);
        },
        [&renderer, &surface] {
            if (renderer.endFrame()) surface.present();
        });
}

void uninstallRenderer() {
    Stage& stage = Stage::shared();
    stage.setRenderer(nullptr);
    stage.setDrawHooks(nullptr, nullptr);
}

}  // namespace engine
