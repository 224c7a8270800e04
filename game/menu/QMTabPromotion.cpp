/*
 * Lays out the start page around the play button and ties the promotion picture and its caption to
 * one stored setting. init builds everything once, visible or not, and focus re-reads the setting
 * and changes visibility alone, so a change made on another page shows at the next visit.
 */
#include "game/menu/QMTabPromotion.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"
#include "game/menu/QMAdsHomeCoveButton.h"
#include "game/progress/Params.h"
#include "game/ui/QMButton.h"
#include "game/ui/QMButtonPlay.h"
#include "game/ui/QMButtonSmallIcons.h"

QMTabPromotion* QMTabPromotion::_instance = nullptr;

namespace {
constexpr float G = 7;
}

QMTabPromotion* QMTabPromotion::getInstance() {
    if (!_instance)
        _instance =
            engine::makeFloating(new QMTabPromotion, [](QMTabPromotion* t) { return t->init(); });
    return _instance;
}

QMTabPromotion::~QMTabPromotion() {
    if (_instance == this) _instance = nullptr;
}

bool QMTabPromotion::init() {
    if (!initTab(QM_TAB_PROMOTION)) return false;
    const float W = _size.width, H = _size.height;

    logo = engine::Sprite::fromFrame("qm_app_logo.png");
    logo->setPosition(W * 0.5f, H * 0.5f + 125);
    addChild(logo, 50);

    buttonHome = addHomeButton();
    const float iw = buttonHome->getContentSize().width;
    const float ih = buttonHome->getContentSize().height;

    // Three icons and two gaps wide: with icons 50 wide that is 3 * 50 + 2 * 7 = 164. The gaps to
    // the icons at the page's edges are G when the page is 5 * iw + 6 * G wide, and grow on wider
    // pages.
    buttonPlay = QMButtonPlay::createWithParams({3 * iw + 2 * G, ih - 4}, true);
    buttonPlay->setPosition(W * 0.5f, H * 0.5f + 10);
    addChild(buttonPlay, 100);

    buttonRate = QMButtonSmallIcons::createWithButtonType(ICON_RATE);
    buttonRate->setPosition(iw * 0.5f + G, buttonPlay->getPositionY());
    addChild(buttonRate, 100);

    buttonFacebook = QMButtonSmallIcons::createWithButtonType(ICON_FACEBOOK);
    buttonFacebook->setPosition(W - G - iw * 0.5f, buttonPlay->getPositionY());
    addChild(buttonFacebook, 100);

    const bool adsHome = Quillmoor::Params::getADSHOME();
    buttonAd = QMAdsHomeCoveButton::create();
    buttonAd->setPosition(W * 0.5f, buttonAd->getContentSize().height * 0.5f + 24);
    buttonAd->setVisible(adsHome);
    addChild(buttonAd, 10);

    promotionLabel = engine::Label::fromFont(
        "raleway.fnt", "CHECK OTHER GAMES BY QUILLMOOR COVE", engine::TextHAlignment::Center);
    // Measured from the picture's position and height, so the picture has to be placed first.
    promotionLabel->setPosition(
        W * 0.5f, buttonAd->getPositionY() + buttonAd->getContentSize().height * 0.5f + 11);
    // 0.6 rather than the layout's 0.5: at 1x the smaller line was 6 px tall and hard to read;
    // the wider line still fits the narrowest screen.
    promotionLabel->setScale(0.6f);
    QMButton::paint(promotionLabel, QMCOLOR_TEXT);
    promotionLabel->setVisible(adsHome);
    addChild(promotionLabel, 10);
    return true;
}

// The picture and caption take the same value, so the caption can't appear without the picture it
// refers to.
void QMTabPromotion::focus() {
    const bool adsHome = Quillmoor::Params::getADSHOME();
    buttonAd->setVisible(adsHome);
    promotionLabel->setVisible(adsHome);
}
