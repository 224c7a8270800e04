// The first scene: shows the studio logo on red from its own small sheet,
// loads the sprite sheets every later scene draws from once its first frame
// is on screen, turns the screen light after a second, and after two seconds
// hands over to the next scene.
#pragma once

#include "engine/core/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class QMSceneIntro : public engine::ColorLayer {
public:
    static engine::Scene* createScene();
    static QMSceneIntro* create();
    bool init() override;
    void update(float dt) override;

    // What is left of the two seconds; shared by the whole process.
    static double countdown();
    static void resetCountdown();  // tests

    // The sprite sheets every scene builds its sprites from (the intro's own small one first).
    static void loadSpriteSheets();
    // Reads the intro's own sheet and starts decoding its page on a worker (when pictures
    // decode ahead of need), before there is anything to draw with.
    static void startDecodingPage();

private:
    QMSceneIntro() = default;
    engine::Size _visibleSize;
    engine::Sprite* _logoBackground = nullptr;
    engine::Sprite* _logoFront = nullptr;
};
