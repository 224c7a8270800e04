// `marrowdale --demo`: one screen that shows each engine feature the game
// builds on, with art drawn in code: sprites turning, pulsing and fading, a
// tinted nine-slice panel that stretches, bitmap-font labels, a texture seen
// through a round clipping stencil, eased action sequences, a star that
// follows the touch and a line that names the last key. A manual test of the
// window and its input, and a quick look at the renderer.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Touch.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace desktop {

class EngineDemo : public engine::Scene {
  public:
    // Design resolution (320 points across, fitted by width) and content
    // scale factor for the stage's frame size, as the game uses them, and
    // the builtin font; call before create().
    static void setUpStage();
    static EngineDemo* create();
    bool init() override;
    void cleanup() override;

    // For tests: the star that the touch moves, and the status line.
    engine::Sprite* getStar() const { return _star; }
    const std::string& getStatus() const;

  private:
    EngineDemo() = default;
    void addSprites(float y);
    void addPanelAndClip(float y);
    void addActions(float y);
    void addTouchArea();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    bool onKey(const std::string& key);
    void showStatus(const std::string& text);

    float _contentScale = 1;
    engine::Sprite* _star = nullptr;
    engine::Label* _status = nullptr;
};

}  // namespace desktop
