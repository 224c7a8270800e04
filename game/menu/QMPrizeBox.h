// The free prize box: a closed gift box with a blinking "TAP TO OPEN"; opened,
// its lid flies off, one of its prizes (drawn with lrand48, each equally
// likely) rises out and, 0.7 s after the tap, is paid and shown over a dark
// shade with its description. Closing puts the lid back and the prize away.
#pragma once

#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class ColorLayer;
class Label;
class Sprite;
}  // namespace engine
class QMPrize;

class QMPrizeBox : public engine::Layer {
  public:
    static QMPrizeBox* createWithPrizes(const std::vector<QMPrize*>& prizes);
    virtual bool initWithPrizes(const std::vector<QMPrize*>& prizes);

    // Does nothing once opened; pays only when the reveal ends (showDarkBg).
    void openAndGetPrize();
    // Pays only while a prize is due; with none due it closes the box again.
    void showDarkBg();
    void hideDarkBg();
    bool isDarkBgShowed() const;
    // Starts the blinking "TAP TO OPEN" when it is not already showing.
    void prizeIsVisible();
    void prizeIsHidden();
    bool isOpened() const { return _opened; }

    QMPrize* getPrize() const { return _prize.get(); }
    engine::Sprite* getBack() const { return _back; }
    engine::Layer* getLid() const { return _lid; }
    engine::Label* getTapToOpenLabel() const { return _tapToOpenLabel; }
    engine::Label* getDescriptionLabel() const { return _descriptionLabel; }
    engine::ColorLayer* getShade() const { return _shade; }
    // The reveal's extras over the shade: the coins bursting out of the prize
    // (more for a bigger prize) and the amount counting up under the box.
    engine::Node* getBurst() const { return _burst; }
    engine::Label* getAmountLabel() const { return _amountLabel; }
    // Coins in the burst of a prize worth `coins`.
    static int burstCoins(unsigned int coins) { return 4 + static_cast<int>(coins) / 2; }
    static constexpr float kCountSeconds = 0.55f;  // the amount's count-up
    static constexpr float kPrizeGrowth = 2.0f;   // the revealed prize's scale

  private:
    QMPrizeBox() = default;
    void burst(unsigned int coins);
    void countAmount(float dt);

    engine::Sprite* _front = nullptr;
    engine::Sprite* _back = nullptr;
    engine::Sprite* _left = nullptr;
    engine::Sprite* _right = nullptr;
    engine::Layer* _lid = nullptr;
    engine::Sprite* _top = nullptr;
    engine::Sprite* _bow = nullptr;
    engine::Label* _tapToOpenLabel = nullptr;
    engine::Label* _descriptionLabel = nullptr;
    engine::ColorLayer* _shade = nullptr;
    engine::Node* _burst = nullptr;
    engine::Label* _amountLabel = nullptr;
    unsigned int _amount = 0;
    float _counted = 0;    // seconds into the count-up
    float _sinceTick = 0;  // the coin tick, at most every 0.07 s
    std::vector<engine::Ref<QMPrize>> _prizes;
    bool _opened = false;
    engine::Ref<QMPrize> _prize;
};
