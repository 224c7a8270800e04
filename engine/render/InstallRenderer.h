// Glue between the stage's frame loop and a renderer with its surface: with
// it installed, every Stage::runFrame binds the surface, records the scene,
// draws it and presents.
#pragma once

#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSurface.h"

namespace engine {

// Sets the stage's renderer and draw hooks. Both objects must outlive the
// installation (call uninstallRenderer before destroying them).
void installRenderer(GlRenderer& renderer, RenderSurface& surface);
void uninstallRenderer();

}  // namespace engine
