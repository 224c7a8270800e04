/*
 * Lays out the main page once, in init(), as a chain of positions: the icon row stands at the
 * bottom, the play button is placed from the row, and the best score from the play button. Moving
 * the row therefore moves everything above it except the logo, which hangs on the screen's centre,
 * and the gift icon, which hangs on the top-right corner. The buttons get no actions here; they
 * are public for the menu's routing to read.
 */
#include "game/menu/QMTabMain.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"
#include "game/progress/Formatting.h"
#include "game/progress/Points.h"
#include "game/ui/QMButton.h"
#include "game/ui/QMButtonPlay.h"
#include "game/ui/QMButtonSmallIcons.h"

QMTabMain* QMTabMain::_instance = nullptr;

namespace {
constexpr float G = 7;
}

QMTabMain* QMTabMain::getInstance() {
    if (!_instance)
        _instance = engine::makeFloating(new QMTabMain, [](QMTabMain* t) { return t->init(); });
    return _instance;
}

// Lets the next getInstance() build a fresh page once this one is gone; a page that failed in
// init() was never registered and changes nothing.
QMTabMain::~QMTabMain() {
    if (_instance == this) _instance = nullptr;
}

bool QMTabMain::init() {
    if (!initTab(QM_TAB_MAIN)) return false;
    const float W = _size.width, H = _size.height;

    logo = engine::Sprite::fromFrame("qm_app_logo.png");
    logo->setPosition(W * 0.5f, H * 0.5f + 125);
    addChild(logo, 50);

    // Leaderboards, achievements, (an empty slot), store, settings.
    buttonStore = QMButtonSmallIcons::createWithButtonType(ICON_SHOP);
    // The store icon's size serves as the slot size for the whole row and for the gift icon, so
    // the spacing holds only while these icons are equally large.
    const float iw = buttonStore->getContentSize().width;
    const float ih = buttonStore->getContentSize().height;
    // The middle of the five slots, which stays empty. With icons 40 wide, the others stand 47 and
    // 94 points to either side.
    const engine::Vec2 C{W * 0.5f, ih * 0.5f + 20};
    buttonStore->setPosition(C.x + G + iw, C.y);
    addChild(buttonStore, 100);
    buttonSettings = QMButtonSmallIcons::createWithButtonType(ICON_SETTINGS);
    buttonSettings->setPosition(buttonStore->getPositionX() + G + iw, C.y);
    addChild(buttonSettings, 100);
    buttonAchievements = QMButtonSmallIcons::createWithButtonType(ICON_ACHIEVEMENTS);
    buttonAchievements->setPosition(C.x - G - iw, C.y);
    addChild(buttonAchievements, 100);
    buttonLeaderboards = QMButtonSmallIcons::createWithButtonType(ICON_LEADERBOARDS);
    buttonLeaderboards->setPosition(buttonAchievements->getPositionX() - G - iw, C.y);
    addChild(buttonLeaderboards, 100);

    buttonPrize = QMButtonSmallIcons::createWithButtonType(ICON_GIFT);
    buttonPrize->setPosition(W - G - iw * 0.5f, H - G - ih * 0.5f);
    addChild(buttonPrize, 100);

    // As wide as the three middle slots with their two gaps, 134 for icons 40 wide, and set one
    // gap above the row.
    buttonPlay = QMButtonPlay::createWithParams({3 * iw + 2 * G, ih - 4}, true);
    buttonPlay->setPosition(W * 0.5f,
                            C.y + ih * 0.5f + G + buttonPlay->getContentSize().height * 0.5f);
    addChild(buttonPlay, 100);

    bestScoreTitle = engine::Label::fromFont("raleway_bold.fnt", "BEST SCORE",
                                                     engine::TextHAlignment::Center);
    bestScoreTitle->setPosition(W * 0.5f, buttonPlay->getPositionY() + 75);
    QMButton::paint(bestScoreTitle, QMCOLOR_TEXT);
    addChild(bestScoreTitle, 100);

    // Read once: every return from a match builds a new menu.
    bestScoreValue = engine::Label::fromFont(
        "raleway.fnt", Quillmoor::to_string(Quillmoor::Points::getBest()),
        engine::TextHAlignment::Center);
    bestScoreValue->setPosition(bestScoreTitle->getPositionX(),
                                bestScoreTitle->getPositionY() - 20);
    QMButton::paint(bestScoreValue, QMCOLOR_TEXT);
    bestScoreValue->setScale(0.9f);
    addChild(bestScoreValue, 100);
    return true;
}
