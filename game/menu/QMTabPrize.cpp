/*
 * Shows either the prize box or the wait for the next one, and decides which by polling the prize
 * timer every frame while the page is on screen. init builds the parts for both states once, and
 * checkIfPrizeIsAvailable then switches their visibility. A tap acts on the box, an ad or a share,
 * and the next update reads the result and brings icons and labels in line. Opening the box blocks
 * swipes and some touches, and either the close tap or update has to lift those blocks again.
 */
#include "game/menu/QMTabPrize.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/Label.h"
#include "game/progress/QMColorManager.h"
#include "game/bridge/VideoAd.h"
#include "game/menu/QMPrize.h"
#include "game/menu/QMPrizeBox.h"
#include "game/progress/Formatting.h"
#include "game/progress/Params.h"
#include "game/progress/PrizeManager.h"
#include "game/progress/Share.h"
#include "game/ui/QMButton.h"
#include "game/ui/QMButtonSmallIcons.h"

// A plain pointer that owns nothing. The destructor clears it, so a later getInstance builds a new
// page instead of handing out a dead one.
QMTabPrize* QMTabPrize::_instance = nullptr;

namespace {
constexpr float G = 7;
constexpr float kPanelHeight = 84;

// Labels start hidden because checkIfPrizeIsAvailable decides which of them belong to the current
// state.
engine::Label* textLabel(const char* text, float scale, float x, float y) {
    engine::Label* label =
        engine::Label::fromFont("raleway.fnt", text, engine::TextHAlignment::Center);
    label->setScale(scale);
    label->setPosition(x, y);
    QMButton::paint(label, QMCOLOR_TEXT);
    label->setVisible(false);
    return label;
}
}  // namespace

QMTabPrize* QMTabPrize::getInstance() {
    // _instance is assigned after makeFloating returns, so init must not reach getInstance: it
    // would still find null and build a second page.
    if (!_instance)
        _instance = engine::makeFloating(new QMTabPrize, [](QMTabPrize* t) { return t->init(); });
    return _instance;
}

QMTabPrize::~QMTabPrize() {
    if (_instance == this) _instance = nullptr;
}

bool QMTabPrize::init() {
    if (!initTab(QM_TAB_PRIZE)) return false;
    _title->setString("PRIZE");
    const float W = _size.width, H = _size.height;

    buttonHome = addHomeButton();
    const float iw = buttonHome->getContentSize().width;
    const float ih = buttonHome->getContentSize().height;

    buttonVideo = QMButtonSmallIcons::createWithButtonType(ICON_VIDEO);
    buttonVideo->setPosition(W * 0.5f, H * 0.5f - 100);
    buttonVideo->setVisible(false);
    addChild(buttonVideo, 15);

    // Close and share lie above the box's shade, so they stay pressable.
    buttonX = QMButtonSmallIcons::createWithButtonType(ICON_CLOSE);
    buttonX->setPosition(W - G - iw * 0.5f, H - G - ih * 0.5f);
    buttonX->setVisible(false);
    addChild(buttonX, 115);

    buttonShare = QMButtonSmallIcons::createWithButtonType(ICON_SHARE);
    // The same spot as the video button. The two don't compete, because checkIfPrizeIsAvailable
    // hides the video button for as long as the box is open.
    buttonShare->setPosition(W * 0.5f, H * 0.5f - 100);
    buttonShare->setVisible(false);
    addChild(buttonShare, 115);

    std::vector<QMPrize*> prizes = {
        QMPrize::createWithSpriteNameAndPrizeName("qm_coin.png", COINS_10, "10x COINS"),
        QMPrize::createWithSpriteNameAndPrizeName("qm_coin.png", COINS_25, "25x COINS"),
        QMPrize::createWithSpriteNameAndPrizeName("qm_coin.png", COINS_50, "50x COINS")};
    prizeBox = QMPrizeBox::createWithPrizes(prizes);
    // The other methods use prizeBox without a null check, so a page without a box has to fail
    // here.
    if (!prizeBox) return false;
    prizeBox->setPosition(W * 0.5f, H * 0.5f);
    prizeBox->setVisible(false);
    addChild(prizeBox, 100);

    countdownLabel = textLabel("0h 00m 00s", 1.2f, W * 0.5f, H * 0.5f + 50);
    addChild(countdownLabel, 10);
    nextPrizeLabel = textLabel("NEXT PRIZE BOX AVAILABLE IN:", 0.6f, W * 0.5f,
                               countdownLabel->getPositionY() + 20);
    addChild(nextPrizeLabel, 10);
    videoHintLabel = textLabel("WATCH A SHORT VIDEO TO OPEN\n THE PRIZE BOX RIGHT NOW!", 0.6f,
                               W * 0.5f, H * 0.5f - 50);
    videoHintLabel->setVerticalAlignment(engine::TextVAlignment::Center);
    addChild(videoHintLabel, 10);

    // The waiting page is placed relative to countdownLabel, so it comes after the labels. It
    // comes before the first check so that the check can already show or hide it.
    buildWaitingPage();
    checkIfPrizeIsAvailable();
    return true;
}

// Builds the faded box and the countdown panel around the countdown label's position. On a page
// 480 high the box sits at 386 (240 + 50 + 96); on one 440 high that sum would be 366, so the cap
// of H - 84 puts it at 356.
void QMTabPrize::buildWaitingPage() {
    using namespace engine;
    const float W = _size.width, H = _size.height;
    // The box the wait is for, in the greys of a button that cannot be pressed yet.
    waitingBox = Node::create();
    // Above the panel, and on the shortest screen still under the page's title.
    waitingBox->setPosition(W * 0.5f, std::min(countdownLabel->getPositionY() + 96, H - 84));
    waitingBox->setScale(0.7f);
    const struct {
        const char* frame;
        QMColor color;
        int z;
    } parts[] = {{"qm_box_bg.png", QMCOLOR_BUTTON_FACE_OFF, 10},
                 {"qm_box_front.png", QMCOLOR_BUTTON_FACE_OFF, 20},
                 {"qm_box_left.png", QMCOLOR_BUTTON_FACE_DISABLED, 30},
                 {"qm_box_right.png", QMCOLOR_BUTTON_FACE_DISABLED, 30},
                 {"qm_box_top.png", QMCOLOR_BUTTON_FACE_OFF, 40},
                 {"qm_box_bow.png", QMCOLOR_BUTTON_FACE_DISABLED, 50}};
    // The z values stack the pieces from the background up to the bow; the left and right pieces
    // share one level.
    for (const auto& part : parts) {
        Sprite* sprite = Sprite::fromFrame(part.frame);
        QMButton::paint(sprite, part.color);
        waitingBox->addChild(sprite, part.z);
    }
    addChild(waitingBox, 5);

    // The countdown and its heading in a panel, with the wait's progress under them.
    const float panelY = countdownLabel->getPositionY() + 2;
    auto* panel = NineSliceSprite::fromFrame("qm_9s_square.png");
    panel->setContentSize({250, kPanelHeight});
    panel->setPosition(W * 0.5f, panelY);
    QMButton::paint(panel, QMCOLOR_TEXT_LIGHT);
    waitingPanel = panel;
    addChild(panel, 5);
    const float barY = countdownLabel->getPositionY() - 24;
    auto* track = ColorLayer::create(QMColorManager::getColor4B(QMCOLOR_PAGE_DOT_OFF),
                                     kWaitingBarWidth, 6);
    // Converts from page to panel coordinates: x is (250 - 200) / 2 = 25, and y is -26 + 42 - 3 =
    // 13, whatever the page height.
    track->setPosition((250 - kWaitingBarWidth) * 0.5f, barY - panelY + kPanelHeight * 0.5f - 3);
    panel->addChild(track, 1);
    // Starts with no width; update widens it as the wait passes.
    waitingBarFill = ColorLayer::create(QMColorManager::getColor4B(QMCOLOR_BUTTON_FACE), 0, 6);
    waitingBarFill->setPosition(track->getPosition());
    panel->addChild(waitingBarFill, 2);
}

void QMTabPrize::showWaitingPage(bool visible) {
    waitingBox->setVisible(visible);
    waitingPanel->setVisible(visible);
}

// Runs from init, from focus and on every update, so it must stay harmless when repeated.
// prizeIsVisible or prizeIsHidden is called on each pass, not just when the state changes.
void QMTabPrize::checkIfPrizeIsAvailable() {
    Quillmoor::PrizeManager* prizes = Quillmoor::PrizeManager::getInstance();
    const bool available = prizes && prizes->isPrizeAvailable();
    // An opened box stays up even when no prize is due any more, otherwise claiming the prize
    // would make the page switch to the countdown under the player's eyes.
    if (available || prizeBox->isOpened()) {
        prizeBox->setVisible(true);
        prizeBox->prizeIsVisible();
        countdownLabel->setVisible(false);
        nextPrizeLabel->setVisible(false);
        videoHintLabel->setVisible(false);
        buttonVideo->setVisible(false);
        if (waitingBox) showWaitingPage(false);
        return;
    }
    if (waitingBox) showWaitingPage(true);
    prizeBox->setVisible(false);
    countdownLabel->setVisible(true);
    nextPrizeLabel->setVisible(true);
    prizeBox->prizeIsHidden();
    // The hint and its button appear together, and only when the timer allows a skip, no ad is
    // playing and video ads are switched on in the settings.
    const bool offer = prizes && prizes->isSkippForVideoAvailable() &&
                       !VESPER::VideoAd::isShowingVideoAd() && Quillmoor::Params::getADSVIDEO();
    videoHintLabel->setVisible(offer);
    buttonVideo->setVisible(offer);
}

void QMTabPrize::focus() {
    checkIfPrizeIsAvailable();
    startUpdates();
}

void QMTabPrize::unfocus() {
    engine::log("QMTabPrize::unfocus()");
    stopUpdates();
}

void QMTabPrize::update(float) {
    if (countdownLabel->isVisible()) {
        Quillmoor::PrizeManager* prizes = Quillmoor::PrizeManager::getInstance();
        const int left = prizes ? prizes->getSecondsLeftToNextPrize() : 0;
        countdownLabel->setString(Quillmoor::secondsToFormattedTime(left));
        // The share of the wait already gone, kept within 0 to 1 so the fill never leaves its
        // track. With a quarter of the wait left it is 0.75 and the fill is 150 of 200 wide;
        // without a prize manager left is 0 and the bar is full.
        const float gone = 1.0f - std::clamp(static_cast<float>(left) /
                                                 Quillmoor::PrizeManager::kWaitSeconds,
                                             0.0f, 1.0f);
        waitingBarFill->setContentSize({kWaitingBarWidth * gone, 6});
    }
    checkIfPrizeIsAvailable();
    // A box that closed itself (nothing was due at the reveal) gives the page back.
    if (!prizeBox->isOpened() && areSomeTouchesBlocked()) {
        someTouchesUnblock();
        swipeUnblock();
    }
    if (prizeBox->isDarkBgShowed()) {
        if (!buttonX->isVisible()) buttonX->setVisible(true);
        // Asked again on each frame while the dark background is up, so the share icon can still
        // appear if sharing becomes allowed later.
        Quillmoor::Share* share = Quillmoor::Share::getInstance();
        if (share && share->isShareAllowed()) buttonShare->setVisible(true);
    } else if (buttonX->isVisible()) {
        buttonX->setVisible(false);
        buttonShare->setVisible(false);
    }
}

void QMTabPrize::onPrizeBoxTap() {
    // A close and a box tap can arrive in one frame, before the update has
    // hidden the box: with no prize due, the tap opens nothing.
    Quillmoor::PrizeManager* prizes = Quillmoor::PrizeManager::getInstance();
    if (!prizeBox->isOpened() && (!prizes || !prizes->isPrizeAvailable())) return;
    // If the box is still not open at the next update, update lifts both blocks again.
    swipeBlock();
    someTouchesBlock();
    prizeBox->openAndGetPrize();
}

// Leaves the close and share icons alone; update hides them once the dark background is reported
// gone.
void QMTabPrize::onXTap() {
    prizeBox->hideDarkBg();
    someTouchesUnblock();
    swipeUnblock();
}

void QMTabPrize::onShareTap() {
    if (Quillmoor::Share* share = Quillmoor::Share::getInstance()) share->share();
}

// Starts the ad and nothing more. The box appears when a later check finds that a prize is due.
void QMTabPrize::onWatchVideoAd() {
    VESPER::VideoAd::showVideoAd(VESPER::SKIPP_PRIZE);
}
