/*
 * Builds a row of rocks at fixed spacing and slides the whole row, so that the rock numbered
 * _current stands in the middle. Every change of rock, from next(), prev() or showSelected(), goes
 * through moveToPos(), which rescales the old and new rock, moves the row and renews the texts.
 * The product methods take no argument: they pass _current to the rock catalogue, so their answers
 * change as soon as a slide starts, not when it ends.
 */
#include "game/menu/QMStoreView.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"
#include "game/progress/Formatting.h"
#include "game/progress/Params.h"
#include "game/ui/QMButton.h"

QMStoreView* QMStoreView::_instance = nullptr;

namespace {
constexpr double kSlideSeconds = 0.2;
constexpr double kFadeSeconds = 0.1;
}  // namespace

QMStoreView* QMStoreView::getInstance() {
    if (!_instance)
        _instance = engine::makeFloating(new QMStoreView, [](QMStoreView* v) { return v->init(); });
    return _instance;
}

// The static pointer does not keep the view alive, so it is cleared here and the next
// getInstance() builds a new one. The comparison leaves it alone when the dying object is not the
// registered one, as when init() fails.
QMStoreView::~QMStoreView() {
    if (_instance == this) _instance = nullptr;
}

bool QMStoreView::init() {
    if (!engine::Layer::init()) return false;
    _size = Quillmoor::Params::VISIBLE_SIZE;
    _centreX = _size.width * 0.5f;

    _row = engine::Layer::create();
    _row->setPosition(_centreX, _size.height * 0.5f + 50);
    addChild(_row, 10);

    _spacing = kSpacing;
    _rowY = 0;
    _smallScale = 0.7f;
    _bigScale = 1;
    _current = 0;
    _minType = 0;
    _maxType = 24;

    // Starting at type 0 makes the index in _rocks equal to the type, which getRockView() relies
    // on. Type 3 sits at x = 270 inside the row.
    for (int t = _minType; t <= _maxType; ++t) {
        Rock* rock = Rock::createWithType(static_cast<RockType>(t));
        if (!rock) return false;
        // A rock draws centred on its origin, but its anchor is the middle of
        // its box; scaling about the origin keeps small rocks on their slots.
        rock->setAnchorPoint({0, 0});
        rock->setPosition(_spacing * t, _rowY);
        rock->setScale(_smallScale);
        _row->addChild(rock, 1);
        _rocks.emplace_back(rock);
    }

    _nameLabel = engine::Label::fromFont("rujihand.fnt", "");
    _nameLabel->setPosition(_size.width * 0.5f, _size.height * 0.5f - 30);
    _nameLabel->setColor(QMColorManager::getColor3B(QMCOLOR_TEXT));
    addChild(_nameLabel, 5);

    _priceLabel = engine::Label::fromFont("rujihand.fnt", "");
    // Anchored at its right edge, with the coin at its left edge, so both meet at the gap that
    // placePrice() computes. The x values set here are provisional; the heights stay.
    _priceLabel->setAnchorPoint({1, 0.5f});
    _priceLabel->setPosition(_size.width * 0.5f + 5, _size.height * 0.5f - 60);
    _priceLabel->setColor(QMColorManager::getColor3B(QMCOLOR_COINS));
    QMColorManager::rim(_priceLabel);  // gold on the light page
    addChild(_priceLabel, 6);

    _priceCoinIcon = engine::Sprite::fromFrame("qm_coin.png");
    _priceCoinIcon->setAnchorPoint({0, 0.5f});
    _priceCoinIcon->setScale(0.6f);
    _priceCoinIcon->setPosition(_priceLabel->getPositionX() - 5, _priceLabel->getPositionY());
    _priceCoinIcon->setColor(QMColorManager::getColor3B(QMCOLOR_COINS));
    addChild(_priceCoinIcon, 7);
    placePrice();

    showSelected();
    return true;
}

Rock* QMStoreView::getRockView(int type) const {
    if (type < 0 || type >= static_cast<int>(_rocks.size())) return nullptr;
    return _rocks[type].get();
}

void QMStoreView::showSelected() {
    moveToPos(Rock::getRockSelected());
}

void QMStoreView::moveToPos(int type) {
    using namespace engine;
    if (type < _minType || type > _maxType) return;
    if (Rock* old = getRockView(_current)) {
        // A grow still running from a quick earlier step would otherwise work against this shrink
        // on the same scale.
        old->stopAllActions();
        old->run(ScaleTo::create(kSlideSeconds, _smallScale));
    }
    // Also when type is the current one: the grow replaces the shrink.
    if (Rock* rock = getRockView(type)) {
        rock->stopAllActions();
        rock->run(ScaleTo::create(kSlideSeconds, _bigScale));
    }
    // Must be set before the price visibility below is worked out, and before the delayed text
    // calls run, since all of them read _current.
    _current = type;

    _row->stopAllActions();
    // The target is absolute, so a slide cut short still ends exactly on a slot: for type 3 the
    // row goes to _centreX - 270. Wrapping from 24 to 0 crosses the whole row in the same 0.2
    // seconds.
    _row->run(
        MoveTo::create(kSlideSeconds, {_centreX - _spacing * type, _row->getPositionY()}));

    // The texts are read when the fade-out is over, so a quick second step
    // shows the rock that is in the middle by then.
    _nameLabel->stopAllActions();
    _nameLabel->run(Sequence::create(FadeOut::create(kFadeSeconds), Call::create(this, [this] {
                                               _nameLabel->setString(getCurrentProductName());
                                           }),
                                           FadeIn::create(kFadeSeconds)));
    _priceLabel->stopAllActions();
    _priceLabel->run(Sequence::create(FadeOut::create(kFadeSeconds), Call::create(this, [this] {
                                                _priceLabel->setString(
                                                    Quillmoor::to_string(getCurrentProductPrice()));
                                                // Has to follow setString(), because the layout
                                                // depends on the width of the new digits.
                                                placePrice();
                                            }),
                                            FadeIn::create(kFadeSeconds)));
    _priceCoinIcon->stopAllActions();
    _priceCoinIcon->run(
        Sequence::create(FadeOut::create(kFadeSeconds), FadeIn::create(kFadeSeconds)));

    // Visibility switches at once, while the texts change 0.1 seconds later.
    bool bought = isCurrentProductBought();
    _priceLabel->setVisible(!bought);
    _priceCoinIcon->setVisible(!bought);
}

void QMStoreView::placePrice() {
    // The price and its coin side by side, the pair centred under the name:
    // the coin starts just after the last digit instead of covering it.
    constexpr float kGap = 3;
    const float text = _priceLabel->getContentSize().width * _priceLabel->getScaleX();
    const float coin = _priceCoinIcon->getContentSize().width * _priceCoinIcon->getScaleX();
    // With a text 30 wide and a coin 20 wide the pair takes 53, so it starts 26.5 left of the
    // centre; the text ends at +3.5 and the coin runs from +6.5 to +26.5.
    const float left = _size.width * 0.5f - (text + kGap + coin) * 0.5f;
    _priceLabel->setPositionX(left + text);
    _priceCoinIcon->setPositionX(left + text + kGap);
}

// Steps from _current rather than from the row's position, so quick repeated steps add up even
// while the row is sliding.
void QMStoreView::next() {
    moveToPos(_current == _maxType ? _minType : _current + 1);
}

void QMStoreView::prev() {
    moveToPos(_current == _minType ? _maxType : _current - 1);
}

bool QMStoreView::isCurrentProductBought() const {
    return Rock::isRockWithTypeUnlocked(static_cast<RockType>(_current));
}

bool QMStoreView::isCurrentProductSelected() const {
    return Rock::isRockWithTypeSelected(static_cast<RockType>(_current));
}

int QMStoreView::getCurrentProductPrice() const {
    return Rock::getRockUnlockPrice(static_cast<RockType>(_current));
}

std::string QMStoreView::getCurrentProductName() const {
    return Rock::getRockName(static_cast<RockType>(_current));
}

void QMStoreView::buyCurrentProduct() {
    Rock::unlockRockWithType(static_cast<RockType>(_current));
    if (Rock* rock = getRockView(_current)) rock->updateView();
    // Otherwise only moveToPos() sets the visibility, and no move follows a purchase here.
    _priceLabel->setVisible(false);
    _priceCoinIcon->setVisible(false);
}

void QMStoreView::selectCurrentProduct() {
    Rock::selectRockWithType(static_cast<RockType>(_current));
}
