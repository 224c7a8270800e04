/*
 * Shows the product carousel in a clipped window, with the coin total above it and a BUY or SELECT
 * button over it. update keeps the page in line each frame: it rolls the displayed total towards
 * the real balance and picks the button from the state of the product in view. Purchases go
 * through Coins and the store view, and the page keeps no record of them itself.
 */
#include "game/menu/QMTabStore.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/render/ClipNode.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"
#include "game/menu/QMStoreView.h"
#include "game/progress/Coins.h"
#include "game/progress/Formatting.h"
#include "game/ui/QMButton.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"

QMTabStore* QMTabStore::_instance = nullptr;

namespace {
constexpr float G = 7;
constexpr float kCoinTotalScale = 0.7f;
constexpr float kCoinTotalGap = 3;  // between the number and its coin
}  // namespace

QMTabStore* QMTabStore::getInstance() {
    if (!_instance)
        _instance = engine::makeFloating(new QMTabStore, [](QMTabStore* t) { return t->init(); });
    return _instance;
}

QMTabStore::~QMTabStore() {
    if (_instance == this) _instance = nullptr;
}

bool QMTabStore::init() {
    if (!initTab(QM_TAB_STORE)) return false;
    _title->setString("STORE");
    const float W = _size.width, H = _size.height;

    buttonHome = addHomeButton();
    const float iw = buttonHome->getContentSize().width;
    const float ih = buttonHome->getContentSize().height;

    // The coin total sits in the top-right corner, the coin G in from the
    // edge like the home icon opposite, and the number just left of it.
    coinIcon = engine::Sprite::fromFrame("qm_coin.png");
    coinIcon->setScale(kCoinTotalScale);
    const engine::Size coin = coinIcon->getContentSize();
    const float coinHalfWidth = coin.width * kCoinTotalScale * 0.5f;
    coinIcon->setPosition(W - G - coinHalfWidth, H - G - coin.height * 0.5f);
    coinIcon->setColor(QMColorManager::getColor3B(QMCOLOR_TEXT));
    addChild(coinIcon, 15);

    coinsLabel =
        engine::Label::fromFont("raleway.fnt", Quillmoor::to_string(_displayedCoins));
    // Anchored at its right edge, so more digits extend to the left and never run into the coin.
    coinsLabel->setAnchorPoint({1, 0.5f});
    coinsLabel->setPosition(coinIcon->getPositionX() - coinHalfWidth - kCoinTotalGap,
                            coinIcon->getPositionY());
    coinsLabel->setColor(QMColorManager::getColor3B(QMCOLOR_TEXT));
    coinsLabel->setScale(0.8f);
    addChild(coinsLabel, 15);

    // Lies above the window's lower edge T for icons higher than 6: with ih = 50, B is 101 and T
    // is 79. The buttons therefore overlap the carousel, and their z of 100 against the clipper's
    // 1 keeps them in front.
    const float B = 1.5f * ih + 26;
    buttonPrev = QMButtonSmallIcons::createWithButtonType(ICON_ARROW_LEFT);
    buttonPrev->setPosition(iw * 0.5f + G, B);
    addChild(buttonPrev, 100);
    buttonNext = QMButtonSmallIcons::createWithButtonType(ICON_ARROW_RIGHT);
    buttonNext->setPosition(W - G - iw * 0.5f, B);
    addChild(buttonNext, 100);

    const engine::Size buttonSize{3 * iw + 2 * G, ih - 4};
    buttonSelect = QMButtonText::createWithText("SELECT", buttonSize, true);
    buttonSelect->setPosition(W * 0.5f, B);
    buttonSelect->setVisible(false);
    addChild(buttonSelect, 100);
    buttonBuy = QMButtonText::createWithText("BUY", buttonSize, true);
    // SELECT and BUY share one place and both start hidden; update shows at most one of them.
    buttonBuy->setPosition(W * 0.5f, B);
    buttonBuy->setVisible(false);
    addChild(buttonBuy, 100);

    // The carousel shows only inside its window: the full width, from T above
    // the bottom to 70 below the top.
    const float T = ih + 29;
    _viewBackground = engine::NineSliceSprite::fromFrame("qm_square.png");
    _viewBackground->setAnchorPoint({0.5f, 0});
    // On a page 480 high with icons 50 high, T is 79 and the window is 480 - 70 - 79 = 331 high.
    _viewBackground->setContentSize({W, H - 70 - T});
    _viewBackground->setPosition(W * 0.5f, T);
    _viewBackground->setColor(QMColorManager::getColor3B(QMCOLOR_BUTTON_OUTLINE));
    _stencil = engine::Node::create();
    _stencil->addChild(_viewBackground, 1);
    _clipper = engine::ClipNode::create(_stencil);
    _clipper->setPosition(0, 0);
    _clipper->setInverted(false);
    _clipper->setAlphaThreshold(0);
    addChild(_clipper, 1);

    storeView = QMStoreView::getInstance();
    if (!storeView) return false;
    storeView->setPosition(0, 0);
    // Added to the clipper rather than to the page, otherwise the window would not cut it off.
    _clipper->addChild(storeView, 5);

    // Comes last because update uses the labels, buttons and store view without null checks.
    // Updates start here and not in focus, so they don't wait for the page to come on screen.
    startUpdates();
    return true;
}

// Returns the next number to display on the way from shown to real, in either direction. The step
// grows with the distance, so large changes don't take forever, and the last nine coins count one
// by one.
int QMTabStore::rollStep(int shown, int real) {
    const int d = std::abs(real - shown);
    if (d == 0) return shown;
    // One fixed part and one random part per number of digits.
    int step = 1;
    if (d >= 10) {
        // From 120 to 470 the distance is 350, so base becomes 50 and the step is 50 plus a random
        // part of up to 49. Base stops growing at 500000.
        int base = 5;
        for (int limit = 100; d >= limit && limit <= 1000000; limit *= 10) base *= 10;
        step = base + engine::Random::integer(0, base - 1);
    }
    // min and max stop the roll exactly on real, whichever side it comes from.
    return shown < real ? std::min(shown + step, real) : std::max(shown - step, real);
}

void QMTabStore::update(float) {
    const int coins = static_cast<int>(Quillmoor::Coins::getCoinsAvailable());
    if (_displayedCoins != coins) {
        _displayedCoins = rollStep(_displayedCoins, coins);
        coinsLabel->setString(Quillmoor::to_string(_displayedCoins));
    }
    // A product that is bought and already selected shows neither button.
    if (storeView->isCurrentProductBought()) {
        buttonBuy->setVisible(false);
        buttonSelect->setVisible(!storeView->isCurrentProductSelected());
    } else {
        buttonSelect->setVisible(false);
        buttonBuy->setVisible(true);
        // Compares the real balance, not the rolling number, so BUY can be enabled before the
        // label has caught up.
        if (coins >= storeView->getCurrentProductPrice())
            buttonBuy->enable();
        else
            buttonBuy->disable();
    }
}

// Brings the carousel back to the selected product on each visit, wherever it was left.
void QMTabStore::focus() {
    storeView->showSelected();
}

void QMTabStore::actionBuy() {
    // Two taps on BUY can land in one slow frame, before the per-frame update
    // has swapped BUY for SELECT: the second must not pay for the rock again.
    if (storeView->isCurrentProductBought()) return;
    const int price = storeView->getCurrentProductPrice();
    // The negative check comes before the cast, which would turn -1 into a huge unsigned price.
    if (price < 0 || !Quillmoor::Coins::coinsEnoughtToBuy(static_cast<unsigned int>(price))) return;
    Quillmoor::Coins::spendCoins(static_cast<unsigned int>(price));
    storeView->buyCurrentProduct();
}

// SELECT disappears at the next update, once the store view reports the product as selected.
void QMTabStore::actionSelect() {
    storeView->selectCurrentProduct();
}
