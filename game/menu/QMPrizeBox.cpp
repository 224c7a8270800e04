/*
 * Runs the prize box from the closed, blinking state through the reveal and back.
 * openAndGetPrize() draws a prize and starts the lid and the prize moving; the end of the prize's
 * own sequence calls showDarkBg(), which pays it and starts the coin burst and the count-up.
 * hideDarkBg() undoes all of this from whatever stage was reached. The _opened flag guards against
 * a second draw, and _prize holds the drawn prize until the box closes.
 */
#include "game/menu/QMPrizeBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/CompositeActions.h"
#include "engine/core/Easing.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"
#include "game/menu/QMPrize.h"
#include "game/progress/Formatting.h"
#include "game/progress/PrizeManager.h"
#include "game/progress/QMPrizeName.h"
#include "game/progress/QMSoundManager.h"
#include "game/progress/Share.h"
#include "game/ui/QMButton.h"

namespace {
constexpr int kPrizeInBox = 15;  // above the back, below the front
// Both values lie above the shade at 200, and the prize at 215 also covers the coins flying at
// 210.
constexpr int kPrizeOverShade = 215;
constexpr int kBurstOverShade = 210;
constexpr float kAmountY = -42;  // under the box, clear of the share icon below
constexpr const char* kCountKey = "QMPrizeBox::countAmount";
// The shortest gap between two coin ticks, since the number can change on every frame.
constexpr float kTickSeconds = 0.07f;
}  // namespace

QMPrizeBox* QMPrizeBox::createWithPrizes(const std::vector<QMPrize*>& prizes) {
    return engine::makeFloating(new QMPrizeBox,
                                [&](QMPrizeBox* b) { return b->initWithPrizes(prizes); });
}

bool QMPrizeBox::initWithPrizes(const std::vector<QMPrize*>& prizes) {
    using engine::Sprite;
    if (!engine::Layer::init()) return false;
    // Null entries are dropped here, so a drawn index needs no check later. The list holds each
    // prize in a Ref because a prize has no parent until it is drawn.
    for (QMPrize* p : prizes)
        if (p) _prizes.emplace_back(p);

    _front = Sprite::fromFrame("qm_box_front.png");
    _front->setPosition(0, 0);
    QMButton::paint(_front, QMCOLOR_PRIZE_BOX_FRONT);
    addChild(_front, 20);

    _back = Sprite::fromFrame("qm_box_bg.png");
    _back->setPosition(0, 0);
    addChild(_back, 10);

    _left = Sprite::fromFrame("qm_box_left.png");
    _left->setPosition(0, 0);
    QMButton::paint(_left, QMCOLOR_PRIZE_BOX_BACK);
    addChild(_left, 30);

    _right = Sprite::fromFrame("qm_box_right.png");
    _right->setPosition(0, 0);
    QMButton::paint(_right, QMCOLOR_PRIZE_BOX_BACK);
    addChild(_right, 30);

    // The top and the bow share this layer, so moving it carries both.
    _lid = engine::Layer::create();
    _lid->setContentSize(_front->getContentSize());
    _lid->setPosition(0, 0);
    addChild(_lid, 50);
    _top = Sprite::fromFrame("qm_box_top.png");
    _top->setPosition(0, 0);
    QMButton::paint(_top, QMCOLOR_PRIZE_BOX_FRONT);
    _lid->addChild(_top, 20);
    _bow = Sprite::fromFrame("qm_box_bow.png");
    _bow->setPosition(0, 0);
    QMButton::paint(_bow, QMCOLOR_PRIZE_BOX_BACK);
    _lid->addChild(_bow, 30);

    _tapToOpenLabel = engine::Label::fromFont("raleway.fnt", "TAP TO OPEN",
                                                      engine::TextHAlignment::Center);
    _tapToOpenLabel->setPosition(0, 120);
    QMButton::paint(_tapToOpenLabel, QMCOLOR_TEXT);
    addChild(_tapToOpenLabel, 10);

    // The text is a placeholder; showDarkBg() sets the real description before the label is shown.
    _descriptionLabel = engine::Label::fromFont("raleway_bold.fnt", "25x DESCRIPTION",
                                                        engine::TextHAlignment::Center);
    _descriptionLabel->setPosition(0, 30);
    QMButton::paint(_descriptionLabel, QMCOLOR_TEXT_LIGHT);
    _descriptionLabel->setVisible(false);
    addChild(_descriptionLabel, 215);

    _shade = engine::ColorLayer::create(QMColorManager::getColor4B(QMCOLOR_SHADE));
    engine::Size s = _shade->getContentSize();
    _shade->setPosition(-s.width * 0.5f, -s.height * 0.5f);  // centred on the box
    _shade->setVisible(false);
    addChild(_shade, 200);

    // The reveal's burst flies over the shade, under the raised prize.
    _burst = engine::Node::create();
    addChild(_burst, kBurstOverShade);
    _amountLabel = engine::Label::fromFont("rujihand_bignum.fnt", "+0",
                                           engine::TextHAlignment::Center);
    _amountLabel->setPosition(0, kAmountY);
    _amountLabel->setScale(0.7f);
    QMButton::paint(_amountLabel, QMCOLOR_COINS);
    QMColorManager::rim(_amountLabel, QMCOLOR_TEXT, 1.5f);
    _amountLabel->setVisible(false);
    addChild(_amountLabel, kPrizeOverShade);

    // The label must be hidden first: prizeIsVisible() takes a visible label as one that already
    // blinks and would return without starting it.
    _tapToOpenLabel->setVisible(false);
    prizeIsVisible();
    setContentSize(_front->getContentSize());
    return true;
}

void QMPrizeBox::prizeIsVisible() {
    using namespace engine;
    // An opened box keeps the label hidden, even if a prize is due.
    if (_tapToOpenLabel->isVisible() || _opened) return;
    _tapToOpenLabel->stopAllActions();
    _tapToOpenLabel->setVisible(true);
    _tapToOpenLabel->run(
        Forever::create(Sequence::create(FadeOut::create(0.5), FadeIn::create(0.5))));
}

void QMPrizeBox::prizeIsHidden() {
    if (!_tapToOpenLabel->isVisible()) return;
    _tapToOpenLabel->stopAllActions();
    _tapToOpenLabel->setVisible(false);
}

void QMPrizeBox::openAndGetPrize() {
    using namespace engine;
    if (_opened || _prizes.empty()) return;
    // Set before anything moves, so a second tap during the opening draws nothing. hideDarkBg()
    // clears it.
    _opened = true;

    // lrand48() is never negative, so the cast keeps its value and the remainder is a valid index:
    // with 6 prizes, 20 draws index 2. The empty list was ruled out above, as it would divide by
    // zero.
    size_t index = static_cast<size_t>(lrand48()) % _prizes.size();
    _prize = _prizes[index];
    _prize->setPosition(0, 0);
    addChild(_prize.get(), kPrizeInBox);

    prizeIsHidden();

    // The lid dips 5 points for 0.1 s, then flies in 0.2 s to 500 points above its starting place.
    Vec2 lidAt = _lid->getPosition();
    _lid->stopAllActions();
    _lid->run(Sequence::create(MoveTo::create(0.1, {lidAt.x, lidAt.y - 5}),
                                     MoveTo::create(0.2, {lidAt.x, lidAt.y + 500})));

    // The wait of 0.3 s matches the lid's 0.1 + 0.2 s, so the prize rises once the lid is gone.
    // The payment hangs on the last step of this sequence; closing the box earlier stops the
    // sequence and nothing is paid.
    Vec2 prizeAt = _prize->getPosition();
    _prize->stopAllActions();
    _prize->run(Sequence::create(Wait::create(0.3),
                                       MoveTo::create(0.4, {prizeAt.x, prizeAt.y + 100}),
                                       Call::create(this, [this] { showDarkBg(); })));
}

void QMPrizeBox::showDarkBg() {
    if (!_prize) return;
    // One prize per wait: a box opened again in the frame it was closed (or
    // a wall clock set back during the reveal) finds nothing due, and a
    // reveal that pays nothing must not show a prize either.
    auto* prizes = Quillmoor::PrizeManager::getInstance();
    if (!prizes || !prizes->isPrizeAvailable()) {
        engine::log("prize: no prize is due; the box closes without paying");
        hideDarkBg();
        return;
    }
    // Paid before anything is shown, so closing the box during the celebration no longer affects
    // the payment.
    prizes->givePrize(_prize->getPrizeName());
    _shade->setVisible(true);
    // Lifts the prize from inside the box, at 15, over the shade.
    reorderChild(_prize.get(), kPrizeOverShade);
    _descriptionLabel->setString(_prize->getPrizeDescription());
    _descriptionLabel->setVisible(true);

    // The moment itself: a fanfare, the prize grows, coins burst out of it
    // and the amount counts up with a tick.
    using namespace engine;
    QMSoundManager::getInstance()->playSoundFX(PRIZE);
    // (This runs at the end of the rise's own sequence, which ends with it.)
    _prize->run(Eased::create(ScaleTo::create(0.3, kPrizeGrowth), EaseType::BackOut));
    // The amount drives both the burst and the count. A prize worth 0 coins still throws
    // burstCoins(0) = 4 coins, but its amount label stays hidden and the count makes no tick.
    _amount = QMPrizeCoins(_prize->getPrizeName());
    burst(_amount);
    _counted = 0;
    // Starting with a full gap lets the first change of the number tick at once.
    _sinceTick = kTickSeconds;
    _amountLabel->setString("+0");
    _amountLabel->setVisible(_amount > 0);
    // The key lets both the count itself and hideDarkBg() cancel it.
    schedule([this](float dt) { countAmount(dt); }, kCountKey);
    if (auto* share = Quillmoor::Share::getInstance())
        share->prepareSharingPrize(_prize->getPrizeName());
}

void QMPrizeBox::burst(unsigned int coins) {
    using namespace engine;
    _burst->removeAllChildren();
    const int n = burstCoins(coins);
    // The point where the prize comes to rest after rising 100 points.
    const Vec2 from{0, 100};
    // Over in 0.75 s, like the count: the reveal settles soon after it starts.
    // Spread round the circle by the golden angle, so any count looks even; the
    // reach and the flight time vary by coin, the bigger prize flies further.
    const float reach = 70 + static_cast<float>(coins) * 1.6f;
    // An amount of 10 throws 4 + 5 = 9 coins with a reach of 86 points; an amount of 50 throws 29
    // with a reach of 150.
    for (int i = 0; i < n; ++i) {
        Sprite* coin = Sprite::fromFrame("qm_coin.png");
        QMButton::paint(coin, QMCOLOR_COINS);
        coin->setPosition(from);
        coin->setScale(0.3f);
        const float angle = static_cast<float>(i) * 2.39996f;
        // Each coin flies between 0.55 and 1 times the reach. Multiplying by 7 makes neighbours
        // differ: coin 0 gets 0.55, coin 1 gets 0.9, and the pattern repeats after ten coins.
        const float r = reach * (0.55f + 0.45f * static_cast<float>((i * 7) % 10) / 9.0f);
        const Vec2 to{std::cos(angle) * r, std::sin(angle) * r};
        // Flights last 0.3 to 0.39 s; with the 0.35 s fall and fade the slowest coin is gone after
        // 0.74 s.
        const double flight = 0.3 + 0.03 * (i % 4);
        coin->run(Sequence::create(
            Together::create(Eased::create(MoveBy::create(flight, to), EaseType::ExponentialOut),
                             ScaleTo::create(flight, 0.8f + 0.1f * static_cast<float>(i % 3)),
                             RotateBy::create(flight, (i % 2 ? 1.0f : -1.0f) * 220)),
            Together::create(MoveBy::create(0.35, {0, -30}), FadeOut::create(0.35)),
            RemoveSelf::create()));
        _burst->addChild(coin);
    }
}

void QMPrizeBox::countAmount(float dt) {
    _counted += dt;
    // Capped at 1, so a long frame cannot count past the amount.
    const float t = std::min(1.0f, _counted / kCountSeconds);
    // Rounding up shows at least 1 as soon as time has passed, and the exact amount at the end.
    // Halfway through, 25 gives 12.5 and shows 13.
    const unsigned int shown = static_cast<unsigned int>(std::ceil(static_cast<float>(_amount) * t));
    const std::string text = "+" + Quillmoor::to_string(shown);
    // Ticks follow changes of the number, so a small prize ticks once per coin while a big one is
    // held back by the minimum gap.
    if (text != _amountLabel->getString()) {
        _amountLabel->setString(text);
        _sinceTick += dt;
        if (_sinceTick >= kTickSeconds) {
            _sinceTick = 0;
            QMSoundManager::getInstance()->playSoundFX(COIN);
        }
    } else {
        _sinceTick += dt;
    }
    if (t >= 1) {
        unschedule(kCountKey);
        using namespace engine;
        // A short bump that ends at 0.7, the scale the label was built with.
        _amountLabel->run(
            Sequence::create(ScaleTo::create(0.06, 0.85f), ScaleTo::create(0.09, 0.7f)));
    }
}

// Works at each stage: after a full reveal, during the opening, or from showDarkBg() when no prize
// is due.
void QMPrizeBox::hideDarkBg() {
    _shade->setVisible(false);
    unschedule(kCountKey);
    _burst->removeAllChildren();
    _amountLabel->stopAllActions();
    // Stopping the bump midway would otherwise leave the label at a scale between 0.7 and 0.85.
    _amountLabel->setScale(0.7f);
    _amountLabel->setVisible(false);
    if (_prize) {
        _prize->stopAllActions();
        // The same prize object may be drawn again, so its growth and its rise are undone before
        // it is put away.
        _prize->setScale(1);
        _prize->setPosition(0, 0);
        if (_prize->getParent() == this) {
            reorderChild(_prize.get(), kPrizeInBox);
            removeChild(_prize.get(), true);
        }
        // Comes last because the lines above still use the pointer; the prize itself stays in
        // _prizes.
        _prize.reset();
    }
    _lid->stopAllActions();  // a close during the opening must not let the lid fly on
    _lid->setPosition(0, 0);
    _descriptionLabel->setVisible(false);
    // The box can be opened again from here on. The blinking label stays hidden until
    // prizeIsVisible() is called.
    _opened = false;
}

// False during the 0.7 s opening, when isOpened() is already true; the shade comes up only once
// the prize is paid.
bool QMPrizeBox::isDarkBgShowed() const {
    return _shade->isVisible();
}
