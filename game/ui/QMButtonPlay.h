// The big play button of the home screen: the play triangle on a stretched
// face with a black outline 3 points wider on each side.
#pragma once

#include "game/ui/QMButton.h"

namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine

class QMButtonPlay : public QMButton {
  public:
    static QMButtonPlay* createWithParams(engine::Size size, bool firstShape);

    void tap() override {}
    void select() override;
    void unselect() override;
    virtual bool initWithParams(engine::Size size, bool firstShape);

    engine::NineSliceSprite* background = nullptr;
    engine::Sprite* icon = nullptr;
    engine::NineSliceSprite* border = nullptr;
    engine::NineSliceSprite* highlight = nullptr;

  private:
    QMButtonPlay() = default;
};
