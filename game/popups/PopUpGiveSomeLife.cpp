/*
 * Keeps one panel with two looks, the offer and the confirmation, both built in init() and
 * switched by visibility alone. init() registers rewardGranted() to receive the CONTINUE_GAME
 * reward, which turns the offer into the confirmation; show() turns it back. The looks share
 * places on the panel, so a switch must hide one set of parts as it shows the other.
 */
#include "game/popups/PopUpGiveSomeLife.h"

#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "game/bridge/VideoAdRewards.h"
#include "game/progress/QMColorManager.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"

PopUpGiveSomeLife* PopUpGiveSomeLife::_instance = nullptr;

PopUpGiveSomeLife* PopUpGiveSomeLife::getInstance() {
    if (!_instance)
        _instance = engine::makeFloating(new PopUpGiveSomeLife,
                                         [](PopUpGiveSomeLife* p) { return p->init(); });
    return _instance;
}

PopUpGiveSomeLife::~PopUpGiveSomeLife() {
    // The registered lambda captures this pop-up, so the registration must not outlive it.
    Quillmoor::VideoAdRewards::removeReceiver(this);
    // Lets the next getInstance() build a new pop-up instead of returning a deleted one.
    if (_instance == this) _instance = nullptr;
}

bool PopUpGiveSomeLife::init() {
    using namespace engine;
    if (!QMPopUp::init()) return false;
    // This pop-up takes the video reward it offers while it lives.
    Quillmoor::VideoAdRewards::setReceiver(VESPER::CONTINUE_GAME, this, [this] { rewardGranted(); });
    frame->setContentSize({290, 240});
    const float fx = frame->getPositionX(), fy = frame->getPositionY();

    auto label = [&](const char* font, const char* text, float scale, Color3B color, float y) {
        Label* l = Label::fromFont(font, text, TextHAlignment::Center);
        l->setScale(scale);
        l->setColor(color);
        l->setPosition(fx, y);
        content->addChild(l, 14);
        return l;
    };
    const Color3B text = QMColorManager::getColor3B(QMCOLOR_TEXT);
    titleLabel = label("raleway_bold.fnt", "GET SOME LIFE", 0.7f, {0, 0, 0}, fy + 85);
    messageLabel =
        label("raleway.fnt", "WATCH A SHORT VIDEO TO GET SOME LIFE\n AND CONTINUE THE GAME", 0.6f,
              text, fy + 15);
    // Same height as messageLabel, fy + 15: the two would print over each other if both were
    // visible.
    successLabel = label("raleway.fnt", "LIFE SUCCESFULLY ADDED!", 0.6f, text, fy + 15);

    buttonVideo = QMButtonSmallIcons::createWithButtonType(ICON_VIDEO);
    buttonNo = QMButtonText::createWithText("NO", {50, 50}, true);
    // "CONTINUE" takes the middle, where "NO" and the video button were.
    buttonContinue = QMButtonText::createWithText("CONTINUE", {150, 50}, true);
    // Tested before the first use below; one missing button makes the whole init() fail.
    if (!buttonVideo || !buttonNo || !buttonContinue) return false;
    buttonVideo->setPosition(fx + 50, fy - 60);
    buttonNo->setPosition(fx - 50, fy - 60);
    buttonContinue->setPosition(fx, fy - 60);
    content->addChild(buttonVideo, 200);
    content->addChild(buttonNo, 110);
    content->addChild(buttonContinue, 110);

    successLabel->setVisible(false);
    buttonContinue->setVisible(false);
    return true;
}

void PopUpGiveSomeLife::show() {
    QMPopUp::show();
    buttonContinue->setVisible(false);
    successLabel->setVisible(false);
    buttonNo->setVisible(true);
    buttonVideo->setVisible(true);
    messageLabel->setVisible(true);
    titleLabel->setVisible(true);
}

void PopUpGiveSomeLife::hide() {
    QMPopUp::hide();
    // Only the video button is switched off here; the other parts keep their look until show()
    // resets them.
    buttonVideo->setVisible(false);
}

void PopUpGiveSomeLife::rewardGranted() {
    // Changes nothing but visibility, so it neither opens the panel nor needs it to be open.
    buttonContinue->setVisible(true);
    buttonNo->setVisible(false);
    buttonVideo->setVisible(false);
    messageLabel->setVisible(false);
    successLabel->setVisible(true);
    titleLabel->setVisible(true);
}
