// A life gauge: a name under a bar whose filled width and colour follow a
// percentage (green, then yellow below 66, red below 33). The match scene
// feeds it after every hit; it never reads life by itself.
#pragma once

#include <memory>
#include <string>

#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"

namespace engine {
class ClipNode;
class Label;
class Sprite;
}  // namespace engine

class LiveBar : public engine::Layer {
public:
    // A name is never drawn smaller than this share of its font's size.
    static constexpr float kMinNameScale = 0.75f;
    // Two lines stay this size at most, so the block stays short.
    static constexpr float kTwoLineNameScale = 0.8f;

    static LiveBar* createWithNameAndNameColor(const std::string& name, engine::Color4B nameColor);
    virtual bool initWithNameAndNameColor(const std::string& name, engine::Color4B nameColor);

    // tag only labels the log line.
    void setPercentage(float percent, const std::string& tag);
    virtual void updateColor();
    void fadeIn();
    void fadeOut();

    float percentage = 100;
    engine::Label* nameLabel = nullptr;
    engine::Sprite* outline = nullptr;
    engine::Sprite* fill = nullptr;
    engine::Sprite* stencil = nullptr;
    engine::Node* stencilRoot = nullptr;
    engine::ClipNode* clip = nullptr;

protected:
    // The bar re-tints whenever the engine refreshes its colour.
    void onDisplayedColorChanged() override { updateColor(); }

private:
    LiveBar() = default;
    void fitName(const std::string& name, float barWidth);
    // The name broken into two lines of the least width (widest line in `widest`), measured
    // with the label's font.
    static std::string splitInTwo(const std::string& name, engine::Label& probe, float& widest);
    // The bar's slide to its new length and the outline's bump, made once and run again.
    std::shared_ptr<engine::Action> _slide, _bump;
    engine::ScaleTo* _slideScale = nullptr;
    // The fill's, outline's and name's fades in and out, likewise made once.
    std::shared_ptr<engine::Action> _fadesIn[3], _fadesOut[3];
    void runFades(std::shared_ptr<engine::Action> (&fades)[3]);
};
