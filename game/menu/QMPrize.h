// One prize the prize box can hold: its picture, what it pays and the text
// shown under it once it is revealed.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "game/progress/QMPrizeName.h"

namespace engine {
class Sprite;
}

class QMPrize : public engine::Layer {
  public:
    static QMPrize* createWithSpriteNameAndPrizeName(const std::string& spriteFrameName,
                                                     QMPrizeName prizeName,
                                                     const std::string& description);
    virtual bool initWithSpriteNameAndPrizeName(const std::string& spriteFrameName,
                                                QMPrizeName prizeName,
                                                const std::string& description);

    QMPrizeName getPrizeName() const { return _prizeName; }
    std::string getPrizeDescription() const { return _description; }
    engine::Sprite* getSprite() const { return _sprite; }

  private:
    QMPrize() = default;

    engine::Sprite* _sprite = nullptr;
    QMPrizeName _prizeName = COINS_10;
    std::string _description;
};
