/*
 * Draws a disc atlas in memory, registers its 16 cells as named frames and fills a scene with
 * sprites that one scheduled callback moves. Both addBackground() and build() call loadAtlas()
 * before looking up a frame, so either may come first. Motion is kept y-down in _bodies and
 * flipped with kHeight - y whenever a sprite is placed. The random numbers are drawn in a fixed
 * order, so adding or moving one draw changes every sprite after it.
 */
#include "SpriteBenchScene.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/Image.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Sheets.h"
#include "engine/render/Texture.h"

namespace bench {

namespace {

// The comparison's shared random sequence: a 32-bit linear congruential generator from seed
// 12345, top 24 bits out. Every implementation draws the same numbers in the same order.
class SceneRandom {
public:
    uint32_t next() {
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus. The low bits of
        // such a generator repeat quickly, so the shift drops them.
        _state = _state * 1664525u + 1013904223u;
        return _state >> 8;
    }
    // Both ends can occur: 0 gives 0.0 and 65535 gives exactly 1.0.
    float unit() { return float(next() & 0xFFFF) / 65535.0f; }

private:
    uint32_t _state = 12345u;
};

void frameName(char (&out)[16], int cell) {
    std::snprintf(out, sizeof out, "disc%02d.png", cell);
}

}  // namespace

std::vector<uint8_t> SpriteBenchScene::atlasPixels() {
    std::vector<uint8_t> p(size_t(kAtlasEdge) * kAtlasEdge * 4, 0);
    for (int c = 0; c < 16; ++c) {
        int cx0 = (c % 4) * kCell, cy0 = (c / 4) * kCell;
        // Keeps each channel within 80 to 255; for cell 5, red is 80 + 185 % 176 = 89.
        auto r = uint8_t(80 + (c * 37) % 176), g = uint8_t(80 + (c * 91) % 176),
             b = uint8_t(80 + (c * 53) % 176);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                // A disc with a soft two-pixel rim and a dark eye, so turning shows.
                float dx = float(x) + 0.5f - kCell / 2.0f, dy = float(y) + 0.5f - kCell / 2.0f;
                float d = std::sqrt(dx * dx + dy * dy);
                // Solid up to 13 pixels from the cell's centre, then fading to nothing at 15: a
                // distance of 14 gives 0.5, stored as 128.
                float alpha = d < 13.0f ? 1.0f : (d < 15.0f ? (15.0f - d) / 2.0f : 0.0f);
                float ex = float(x) + 0.5f - 22.0f, ey = float(y) + 0.5f - 12.0f;
                bool eye = ex * ex + ey * ey < 9.0f;
                // Cell 5 starts at pixel (32, 32), which is byte 4 * (32 * 128 + 32) = 16512.
                uint8_t* q = &p[4 * (size_t(cy0 + y) * kAtlasEdge + size_t(cx0 + x))];
                q[0] = eye ? 20 : r;
                q[1] = eye ? 20 : g;
                q[2] = eye ? 20 : b;
                q[3] = uint8_t(alpha * 255.0f + 0.5f);
            }
    }
    return p;
}

void SpriteBenchScene::loadAtlas() {
    using namespace engine;
    Sheets& frames = Sheets::shared();
    char name[16];
    frameName(name, 0);
    // The first name stands for all 16, since they are added together below.
    if (frames.has(name)) return;
    Image image(kAtlasEdge, kAtlasEdge);
    std::vector<uint8_t> pixels = atlasPixels();
    std::copy(pixels.begin(), pixels.end(), image.data());
    Texture* atlas = Texture::fromImage(std::move(image), "bench-discs.png");
    for (int c = 0; c < 16; ++c) {
        frameName(name, c);
        Rect cell{float((c % 4) * kCell), float((c / 4) * kCell), float(kCell), float(kCell)};
        frames.add(SpriteFrame::create(atlas, cell), name);
    }
}

namespace {
// A cell is kCell pixels, kCell / factor points.
float cellPoints() {
    float factor = engine::Stage::shared().getArtScale();
    // At an art scale of 2 a 32-pixel cell measures 16 points; a factor of zero or less counts as
    // 1.
    return float(SpriteBenchScene::kCell) / (factor > 0 ? factor : 1);
}
}  // namespace

engine::Sprite* SpriteBenchScene::addBackground(engine::Scene* scene) {
    loadAtlas();
    char name[16];
    frameName(name, 0);
    engine::Sprite* background = engine::Sprite::fromFrame(name);
    background->setAnchorPoint({0, 0});
    // The axes stretch separately: at an art scale of 1 the factors are 320 / 32 = 10 and 426 / 32
    // = 13.3125.
    background->setScale(kWidth / cellPoints(), kHeight / cellPoints());
    scene->addChild(background);
    return background;
}

void SpriteBenchScene::build(engine::Scene* scene, const Options& options) {
    using namespace engine;
    loadAtlas();
    if (options.background) addBackground(scene);
    char name[16];
    SceneRandom random;
    // Drops bodies from an earlier build, whose sprites belonged to that scene, before step() can
    // run over them again.
    _bodies.clear();
    _bodies.reserve(size_t(options.sprites));
    // A scale relative to the cell's size in points: a 32-point edge at an art scale of 2 needs 32
    // / 16 = 2.
    float scale = options.spriteEdgePoints / cellPoints();
    for (int i = 0; i < options.sprites; ++i) {
        Body body{};
        body.x = random.unit() * kWidth;
        body.y = random.unit() * kHeight;
        // Speeds start between -120 and 120 points a second on each axis.
        body.vx = (random.unit() - 0.5f) * 240.0f;
        body.vy = (random.unit() - 0.5f) * 240.0f;
        float rotation = random.unit() * 360.0f;
        float turn = (random.unit() - 0.5f) * 180.0f;  // degrees a second
        // Separate initialisers run in written order. Drawn inside one call's arguments, the
        // numbers could be taken in another order.
        uint8_t r = uint8_t(128 + (random.next() & 127)), g = uint8_t(128 + (random.next() & 127));
        uint8_t b = uint8_t(128 + (random.next() & 127)), a = uint8_t(160 + random.next() % 96);
        frameName(name, int(random.next() & 15));

        Sprite* sprite = Sprite::fromFrame(name);
        sprite->setPosition(body.x, kHeight - body.y);
        sprite->setScale(scale);
        sprite->setRotation(rotation);
        sprite->setColor({r, g, b});
        sprite->setOpacity(a);
        sprite->run(Forever::create(RotateBy::create(1.0, turn)));
        scene->addChild(sprite);
        body.sprite = sprite;
        _bodies.push_back(body);
    }
    scene->schedule([this](float) { step(); }, "bounce");
}

void SpriteBenchScene::step() {
    // A fixed step, whatever the frame's dt, so every implementation moves the same way.
    const float dt = 1.0f / 60.0f, gravity = 300.0f;
    for (Body& p : _bodies) {
        // Speed changes before position, by 5 points a second per step; swapping the two would
        // alter every path.
        p.vy += gravity * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        if (p.x < 0) {
            p.x = 0;
            p.vx = -p.vx;
        } else if (p.x > kWidth) {
            p.x = kWidth;
            p.vx = -p.vx;
        }
        if (p.y > kHeight) {
            p.y = kHeight;
            p.vy = -p.vy * 0.85f;
            // Keeps discs from settling: landing at 50 gives -42.5, which is too slow and becomes
            // -240, while landing at 100 keeps its -85.
            if (p.vy > -60) p.vy = -240.0f;
        } else if (p.y < 0) {
            p.y = 0;
            // No bounce at the top: the upward speed is dropped and gravity pulls the disc down
            // again.
            p.vy = 0;
        }
        p.sprite->setPosition(p.x, kHeight - p.y);
    }
}

}  // namespace bench
