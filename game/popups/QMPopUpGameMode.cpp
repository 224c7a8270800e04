/*
 * Builds the mode panel on demand and hands out the same one until it is destroyed. init() places
 * the title and the two mode buttons from the panel's centre, but the close button from the
 * screen's size, so resizing the frame leaves that button where it is.
 */
#include "game/popups/QMPopUpGameMode.h"

#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"

QMPopUpGameMode* QMPopUpGameMode::_instance = nullptr;

QMPopUpGameMode* QMPopUpGameMode::getInstance() {
    if (!_instance) {
        _instance =
            engine::makeFloating(new QMPopUpGameMode, [](QMPopUpGameMode* p) { return p->init(); });
    }
    return _instance;
}

QMPopUpGameMode::~QMPopUpGameMode() {
    // Without this the next getInstance() would return a deleted pop-up.
    if (_instance == this) _instance = nullptr;
}

bool QMPopUpGameMode::init() {
    if (!QMPopUp::init()) return false;
    frame->setContentSize({290, 240});
    engine::Vec2 f = panelCenter();
    float W = size.width;
    float H = size.height;

    titleLabel = engine::Label::fromFont("raleway_bold.fnt", "GAME MODE",
                                                 engine::TextHAlignment::Center);
    titleLabel->setColor(engine::Color3B::black());
    titleLabel->setScale(0.7f);
    titleLabel->setPosition(f.x, f.y + 85);
    content->addChild(titleLabel, 14);

    buttonClose = QMButtonSmallIcons::createWithButtonType(ICON_CLOSE);
    engine::Size close = buttonClose->getContentSize();
    // Keeps 7 points clear of both screen edges: a button 40 wide is centred at W - 27.
    buttonClose->setPosition(W - 7 - close.width * 0.5f, H - 7 - close.height * 0.5f);
    content->addChild(buttonClose, 200);

    buttonSinglePlayer = QMButtonText::createWithText("Single player", {180, 50}, true);
    buttonSinglePlayer->setPosition(f.x, f.y + 10);
    content->addChild(buttonSinglePlayer, 110);

    buttonTwoPlayer = QMButtonText::createWithText("Two player", {180, 50}, true);
    // Centres 70 apart with buttons 50 high leave a gap of 20 between the two.
    buttonTwoPlayer->setPosition(f.x, f.y - 60);
    content->addChild(buttonTwoPlayer, 110);
    return true;
}
