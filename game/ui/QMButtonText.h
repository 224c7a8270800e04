// A plain text button ("PLAY AGAIN", "RESUME", "OK"): a label in the bold
// font on a stretched face with a black outline 3 points wider on each side.
// Disabling greys the face; the scenes decide whether a disabled button may
// still be pressed.
#pragma once

#include <string>

#include "game/ui/QMButton.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

class QMButtonText : public QMButton {
  public:
    static QMButtonText* createWithText(const std::string& text, engine::Size size,
                                        bool firstShape);

    void tap() override {}
    void select() override;
    void unselect() override;
    virtual bool initWithText(const std::string& text, engine::Size size, bool firstShape);

    void enable() override;
    void disable() override;
    // Face, border, label and highlight, each as RGB colour plus opacity.
    void changeColors(engine::Color4B face, engine::Color4B borderColor, engine::Color4B labelColor,
                      engine::Color4B highlightColor);

    engine::NineSliceSprite* background = nullptr;
    engine::Label* label = nullptr;
    engine::NineSliceSprite* border = nullptr;
    engine::NineSliceSprite* highlight = nullptr;

  private:
    QMButtonText() = default;
};
