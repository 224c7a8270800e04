// One of a group of choice buttons (the statistics tab's "TODAY", "LAST 7
// DAYS", "ALL TIME"): white with a black label when not chosen, black with a
// white label when chosen, gold with a black label while pressed, always in
// the black rim of the game's buttons. It has no highlight; pressing repaints it instead.
#pragma once

#include <string>

#include "game/ui/QMButton.h"

namespace engine {
class Label;
class NineSliceSprite;
}  // namespace engine

class QMButtonTextSelected : public QMButton {
  public:
    static QMButtonTextSelected* createWithText(const std::string& text, engine::Size size,
                                                bool initiallySelected, bool firstShape);

    void tap() override {}
    void select() override;
    void unselect() override;
    virtual bool initWithText(const std::string& text, engine::Size size, bool initiallySelected,
                              bool firstShape);

    // Chooses (or un-chooses) the button and paints that state's look.
    void setSelected(bool value);

    // The rim's width round the face, in points (the outlined buttons' own).
    static constexpr float kRim = 3;

    engine::NineSliceSprite* background = nullptr;
    engine::NineSliceSprite* border = nullptr;
    engine::Label* label = nullptr;

  private:
    QMButtonTextSelected() = default;

    bool _chosen = false;
};
