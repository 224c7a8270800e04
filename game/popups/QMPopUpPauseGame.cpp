/*
 * Builds the pause panel on demand and hands out the same one until it is destroyed. The title and
 * the resume button hang on the panel's centre, the home button on the screen's corner.
 */
#include "game/popups/QMPopUpPauseGame.h"

#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"

QMPopUpPauseGame* QMPopUpPauseGame::_instance = nullptr;

QMPopUpPauseGame* QMPopUpPauseGame::getInstance() {
    if (!_instance) {
        _instance = engine::makeFloating(new QMPopUpPauseGame,
                                         [](QMPopUpPauseGame* p) { return p->init(); });
    }
    return _instance;
}

QMPopUpPauseGame::~QMPopUpPauseGame() {
    // Forgets the dying pop-up, so that getInstance() builds a fresh one afterwards.
    if (_instance == this) _instance = nullptr;
}

bool QMPopUpPauseGame::init() {
    if (!QMPopUp::init()) return false;
    frame->setContentSize({290, 180});
    engine::Vec2 f = panelCenter();
    float H = size.height;

    titleLabel = engine::Label::fromFont("raleway_bold.fnt", "PAUSE",
                                                 engine::TextHAlignment::Center);
    titleLabel->setColor(engine::Color3B::black());
    titleLabel->setScale(0.7f);
    // The panel reaches 90 above its centre, so the title sits 35 below the top edge.
    titleLabel->setPosition(f.x, f.y + 55);
    content->addChild(titleLabel, 14);

    buttonHome = QMButtonSmallIcons::createWithButtonType(ICON_HOME);
    engine::Size home = buttonHome->getContentSize();
    // Leaves 7 points to the left and top edges: a button 40 wide is centred at x = 27.
    buttonHome->setPosition(home.width * 0.5f + 7, H - 7 - home.height * 0.5f);
    content->addChild(buttonHome, 200);

    buttonResume = QMButtonText::createWithText("RESUME", {180, 50}, true);
    buttonResume->setPosition(f.x, f.y - 10);
    content->addChild(buttonResume, 200);
    return true;
}
