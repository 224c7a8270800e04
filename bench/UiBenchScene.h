// The busiest kind of game screen, for frame-cost benchmarks and the allocation check: a
// full-screen background, sprites from one atlas running eased move/fade sequences with a call-back
// each round, bitmap-font labels whose text changes every frame (score and timer), nine-slice
// panels (one resized every frame) and a clipping node whose content scrolls. Built through the
// engine's public API only, on the shared disc atlas and the built-in font.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Label;
class NineSliceSprite;
class Scene;
}  // namespace engine

namespace bench {

class UiBenchScene {
public:
    struct Options {
        int sprites = 150;
        int labels = 8;
        int panels = 6;
    };
    void build(engine::Scene* scene, const Options& options);
    // Call-backs run so far by the sprites' sequences (so the work cannot be optimised away).
    long rounds() const { return _rounds; }

private:
    void tick(float dt);

    std::vector<engine::Label*> _labels;  // owned by the scene
    engine::NineSliceSprite* _growing = nullptr;
    std::string _text;  // reused, so changing a label's text does not allocate
    double _time = 0;
    long _score = 100000, _rounds = 0;  // six digits for a long while: steady text lengths
};

}  // namespace bench
