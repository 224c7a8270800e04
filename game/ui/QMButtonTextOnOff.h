// A two-state settings button ("SOUND: ON" / "SOUND: OFF"): a text button
// whose label and face follow its state, the yellow face when on and the
// light grey one when off.
#pragma once

#include <string>

#include "game/ui/QMButton.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

class QMButtonTextOnOff : public QMButton {
  public:
    static QMButtonTextOnOff* createWithText(const std::string& onText, const std::string& offText,
                                             engine::Size size, bool initiallyOn, bool firstShape);

    void tap() override {}
    void select() override;
    void unselect() override;
    virtual bool initWithText(const std::string& onText, const std::string& offText,
                              engine::Size size, bool initiallyOn, bool firstShape);

    void setOn(bool value);
    bool isOn() const { return _on; }

    engine::NineSliceSprite* background = nullptr;
    engine::Label* label = nullptr;
    engine::NineSliceSprite* border = nullptr;
    engine::NineSliceSprite* highlight = nullptr;

  private:
    QMButtonTextOnOff() = default;

    std::string _onText;
    std::string _offText;
    bool _on = false;
};
