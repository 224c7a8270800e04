// The fixed sprite scene that our engine draws beside the reference programs in the side-by-side
// comparison: N discs cut from one 128x128 atlas of 16 cells of 32x32 pixels, each falling and
// bouncing, turning, tinted and translucent, over an optional full-screen background. Built only
// through the engine's own API (atlas texture cut into named sprite frames, sprites made from the
// frame names, one turn action per sprite, one per-frame callback for the bounce), so what it
// costs is what a game scene of that many sprites costs. Same seed and step: same frames each run.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace bench {

class SpriteBenchScene {
public:
    // The design area every implementation shares, in points, y down as the others count it.
    static constexpr float kWidth = 320, kHeight = 426;
    static constexpr int kAtlasEdge = 128, kCell = 32;

    struct Options {
        int sprites = 150;
        float spriteEdgePoints = 32;
        bool background = false;
    };

    // The atlas pixels: straight alpha, rows top first.
    static std::vector<uint8_t> atlasPixels();
    // Puts the atlas into the frame cache as "disc00.png" .. "disc15.png" (once per process).
    static void loadAtlas();
    // The full-screen background: cell 0 stretched over the whole area.
    static engine::Sprite* addBackground(engine::Scene* scene);
    // Fills `scene` with the sprites, their actions and the bounce (this object runs the bounce,
    // so it must outlive the scene's frames).
    void build(engine::Scene* scene, const Options& options);

    size_t spriteCount() const { return _bodies.size(); }

private:
    // One disc's motion, in the shared y-down design space.
    struct Body {
        float x, y, vx, vy;
        engine::Sprite* sprite;  // owned by the scene
    };
    void step();

    std::vector<Body> _bodies;
};

}  // namespace bench
