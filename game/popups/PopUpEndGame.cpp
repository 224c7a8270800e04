#include "game/popups/PopUpEndGame.h"

#include <cmath>

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "game/bridge/VideoAdRewards.h"
#include "game/progress/QMColorManager.h"
#include "game/bridge/Leaderboards.h"
#include "game/bridge/VideoAd.h"
#include "game/progress/Coins.h"
#include "game/progress/Formatting.h"
#include "game/progress/Params.h"
#include "game/progress/Points.h"
#include "game/progress/QMSoundManager.h"
#include "game/progress/Share.h"
#include "game/progress/Statistics.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"

using Quillmoor::Coins;
using Quillmoor::Params;

namespace {
// Made once: a key made from a literal at every call would be a new string each frame.
const std::string& countKey() {
    static const std::string key = "endgame.count";  // short enough to need no heap of its own
    return key;
}

// The video button's coin offers, by the value of `offer`.
constexpr const char* kOfferTexts[] = {"DOUBLE COINS", "GET 10 COINS", "GET 25 COINS"};

// Room between the stacked lines of a win, in points: the title's and the
// score's line boxes are 14.4 and 19.2 points high.
constexpr float kScoreBelowTitle = 20;
constexpr float kCoinsBelowScore = 30;
constexpr float kCoinGap = 5;
// A win whose offer was taken: the video's rows go and the panel closes up
// round the reward line.
constexpr float kHeightAfterOffer = 270;
}  // namespace

PopUpEndGame* PopUpEndGame::_instance = nullptr;

PopUpEndGame* PopUpEndGame::getInstance() {
    if (!_instance)
        _instance =
            engine::makeFloating(new PopUpEndGame, [](PopUpEndGame* p) { return p->init(); });
    return _instance;
}

PopUpEndGame::~PopUpEndGame() {
    Quillmoor::VideoAdRewards::removeReceiver(this);
    if (_instance == this) _instance = nullptr;
}

bool PopUpEndGame::init() {
    using namespace engine;
    if (!QMPopUp::init()) return false;
    // This pop-up takes the video reward it offers while it lives.
    Quillmoor::VideoAdRewards::setReceiver(VESPER::GIVE_COINS, this, [this] { rewardGranted(); });
    frame->setContentSize({290, 200});

    const Color3B text = QMColorManager::getColor3B(QMCOLOR_TEXT);
    auto label = [&](const char* font, const std::string& s, float scale, int z, bool hidden) {
        Label* l = Label::fromFont(font, s, TextHAlignment::Center);
        l->setScale(scale);
        l->setColor(text);
        l->setVisible(!hidden);
        content->addChild(l, z);
        return l;
    };
    titleLabel = label("raleway_bold.fnt", "YOU WIN", 1.0f, 14, false);
    scoreTitleLabel = label("raleway_bold.fnt", "SCORE", 0.6f, 14, true);
    scoreLabel = label("raleway.fnt", "0", 0.8f, 14, true);

    coinIcon = Sprite::fromFrame("qm_coin.png");
    coinIcon->setColor({0, 0, 0});
    coinIcon->setScale(0.6f);
    coinIcon->setVisible(false);
    content->addChild(coinIcon, 14);
    coinsLabel = label("raleway.fnt", "0", 0.7f, 14, true);

    buttonVideo = QMButtonSmallIcons::createWithButtonType(ICON_VIDEO);
    buttonShare = QMButtonSmallIcons::createWithButtonType(ICON_SHARE);
    buttonHome = QMButtonSmallIcons::createWithButtonType(ICON_HOME);
    buttonPlayAgain = QMButtonText::createWithText("PLAY AGAIN", {160, 50}, true);
    if (!buttonVideo || !buttonShare || !buttonHome || !buttonPlayAgain) return false;
    buttonVideo->setVisible(false);
    buttonShare->setVisible(false);
    content->addChild(buttonVideo, 200);
    content->addChild(buttonShare, 200);
    content->addChild(buttonHome, 200);
    content->addChild(buttonPlayAgain, 110);

    // The offer line sits over the caption's blank second line.
    videoCaptionLabel = label("raleway.fnt", "WATCH A SHORT VIDEO TO\n ", 0.6f, 10, true);
    videoCaptionLabel->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    offerLabel = label("raleway_bold.fnt", "DOUBLE YOUR COINS!", 0.6f, 11, true);
    offerLabel->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    rewardLabel = label("raleway.fnt", "REWARD SUCCESSFULLY RECEIVED!", 0.6f, 200, true);
    // The texts a showing may set, each given once here, so a match's end only fills them in.
    for (const char* title : {"PLAYER 1 WINS", "YOU LOSE", "YOU WIN"}) titleLabel->setString(title);
    scoreTitleLabel->setString("NEW BEST");
    scoreTitleLabel->setString("SCORE");
    for (engine::Label* number : {scoreLabel, coinsLabel}) {
        number->setString("0000000000");
        number->setString("0");
    }
    for (int i = 2; i >= 0; --i) offerLabel->setString(kOfferTexts[i]);
    offerLabel->setString("DOUBLE YOUR COINS!");
    buttonVideo->makeBounce();

    using namespace engine;
    _countSoon.reset(Sequence::create(Wait::create(0.5), Call::create(this, [this] {
                                          engine::log("PopUpEndGame: counting up score %d, coins %d",
                                                      score, coins);
                                          startCounting();
                                      })));
    updatePositions();
    return true;
}

void PopUpEndGame::setPanelSize(float width, float height) {
    frame->setContentSize({width, height});
    updatePositions();
}

void PopUpEndGame::updatePositions() {
    const engine::Vec2 f = frame->getPosition();
    const engine::Size fs = frame->getContentSize();
    const float fx = f.x, fy = f.y, fw = fs.width, fh = fs.height;
    const float H = size.height;

    titleLabel->setPosition(fx, fy + fh * 0.5f - 25);
    scoreTitleLabel->setPosition(fx, fy + fh * 0.5f - 55);
    // Each text a few points clear of the next: the score under its title,
    // then the coins beside their coin, the pair centred.
    scoreLabel->setPosition(fx, scoreTitleLabel->getPositionY() - kScoreBelowTitle);
    const float coinY = scoreLabel->getPositionY() - kCoinsBelowScore;
    const float coinW = coinIcon->getContentSize().width * coinIcon->getScaleX();
    const float countW = coinsLabel->getContentSize().width * coinsLabel->getScaleX();
    const float left = fx - (coinW + kCoinGap + countW) * 0.5f;
    coinIcon->setPosition(left + coinW * 0.5f, coinY);
    coinsLabel->setPosition(left + coinW + kCoinGap + countW * 0.5f, coinY);
    buttonVideo->setPosition(fx, fy - fh * 0.5f + 110);
    engine::Size share = buttonShare->getContentSize();
    buttonShare->setPosition(fx + fw * 0.5f - 7 - share.width * 0.5f,
                             fy + fh * 0.5f - 7 - share.height * 0.5f);
    engine::Size home = buttonHome->getContentSize();
    buttonHome->setPosition(home.width * 0.5f + 7, H - 7 - home.height * 0.5f);
    buttonPlayAgain->setPosition(fx, fy - fh * 0.5f + 40);
    videoCaptionLabel->setPosition(fx, buttonVideo->getPositionY() + 47);
    offerLabel->setPosition(fx, buttonVideo->getPositionY() + 40);
    if (_offerTaken) {
        // The offer is gone and the panel has shrunk round the reward line:
        // it sits halfway between the coins and "PLAY AGAIN".
        const float coinsBottom = coinY - coinIcon->getContentSize().height * 0.5f *
                                              coinIcon->getScaleY();
        const float buttonTop = buttonPlayAgain->getPositionY() +
                                buttonPlayAgain->getContentSize().height * 0.5f;
        rewardLabel->setPosition(fx, (coinsBottom + buttonTop) * 0.5f);
    } else {
        rewardLabel->setPosition(fx, videoCaptionLabel->getPositionY());
    }
}

void PopUpEndGame::showSingle(bool win, int matchScore, float seconds) {
    QMPopUp::show();
    won = false;
    _offerTaken = false;
    // A reward line left from a video paid after the last match is closed
    // belongs to no offer on this showing.
    rewardLabel->setVisible(false);
    QMSoundManager::getInstance()->playSoundFX(win ? WIN : LOSE);
    if (!win) {
        setPanelSize(290, 160);
        titleLabel->setString("YOU LOSE");
    } else {
        titleLabel->setString("YOU WIN");
        if (Params::getTUTORIAL()) Params::setTUTORIAL(false);  // the first win ends the tutorial
        won = true;
        Quillmoor::Statistics::getInstance()->addGamePlay(static_cast<int>(std::floor(seconds)),
                                                          matchScore);
        // The coins are in the wallet before they are counted up on screen.
        score = matchScore;
        coins = Coins::getCoinsFromPoinst(matchScore);
        Coins::addCoins(static_cast<unsigned>(coins));
        setPanelSize(290, 240);

        bool newBest = false;
        if (Quillmoor::Points::isNewBest()) {
            scoreTitleLabel->setString("NEW BEST");
            newBest = true;
            VESPER::Leaderboards::postScores(VESPER::LB_SCORE, matchScore);
        }
        Quillmoor::Share::getInstance()->prepareSharingScore(matchScore, newBest);
        coinsLabel->setVisible(true);
        coinIcon->setVisible(true);
        scoreTitleLabel->setVisible(true);
        scoreLabel->setVisible(true);

        if (VESPER::VideoAd::isAnyVideoAdNetworkAvailable() && Params::getADSVIDEO()) {
            setPanelSize(290, 300);
            buttonVideo->setVisible(true);
            offerLabel->setVisible(true);
            videoCaptionLabel->setVisible(true);
            offer = engine::Random::integer(0, 2);
            offerLabel->setString(kOfferTexts[offer]);
        }
    }
    buttonVideo->animStart();
    // The show above stopped this pop-up's actions, so the kept count-up wait is free to run.
    run(_countSoon);
}

void PopUpEndGame::showTwo(WINNER winner) {
    QMPopUp::show();
    _offerTaken = false;
    rewardLabel->setVisible(false);
    setPanelSize(290, 160);
    // A player's win sounds like one; the rock winning is a loss for both.
    QMSoundManager::getInstance()->playSoundFX(winner == ROCK ? LOSE : WIN);
    switch (winner) {
        case PLAYER1:
            titleLabel->setString("PLAYER 1 WINS");
            break;
        case PLAYER2:
            titleLabel->setString("PLAYER 2 WINS");
            break;
        case ROCK:
            titleLabel->setString("ROCK WINS");
            break;
    }
}

void PopUpEndGame::startCounting() {
    _ticked = false;
    _sinceTick = 0;
    schedule([this](float dt) { countUp(dt); }, countKey());
}

bool PopUpEndGame::isCounting() const {
    return isScheduled(countKey());
}

int PopUpEndGame::countStep(int d, bool forCoins) {
    using engine::Random;
    if (d < 10) return 1;
    if (d < 100) return 1 + Random::integer(0, 4);
    if (d < 1000) return 10 + Random::integer(0, 49);
    if (forCoins || d < 10000) return 100 + Random::integer(0, 499);
    if (d < 100000) return 1000 + Random::integer(0, 4999);
    if (d < 1000000) return 10000 + Random::integer(0, 49999);
    return 100000 + Random::integer(0, 499999);
}

void PopUpEndGame::countUp(float dt) {
    if (scoreShown < score) {
        scoreShown += countStep(score - scoreShown, false);
        if (scoreShown > score) scoreShown = score;
        scoreLabel->setString(Quillmoor::to_string(scoreShown));
    }
    // The coins count only once the score has arrived (possibly this frame).
    if (scoreShown == score && coinsShown < coins) {
        coinsShown += countStep(coins - coinsShown, true);
        if (coinsShown > coins) coinsShown = coins;
        coinsLabel->setString(Quillmoor::to_string(coinsShown));
        updatePositions();  // a longer number moves the pair to stay centred
        tickCoins(dt);
    }
    // Settled: stops at the earliest a frame after the share button shows.
    if (scoreShown == score && coinsShown == coins && buttonShare->isVisible()) {
        unschedule(countKey());
        engine::log("UPDATE UNSCHEDULED puEndGame :)");
    }
    if (!buttonShare->isVisible() && Quillmoor::Share::getInstance()->isShareAllowed() && won)
        buttonShare->setVisible(true);
}

void PopUpEndGame::tickCoins(float dt) {
    // One tick per step would rattle at 60 a second: a tick at most every kTickSeconds.
    _sinceTick += dt;
    if (_sinceTick < kTickSeconds && _ticked) return;
    _sinceTick = 0;
    _ticked = true;
    QMSoundManager::getInstance()->playSoundFX(COIN);
}

void PopUpEndGame::rewardGranted() {
    rewardLabel->setVisible(true);
    switch (offer) {
        case 0:
            Coins::addCoins(static_cast<unsigned>(coins));
            coins *= 2;
            break;
        case 1:
            Coins::addCoins(10);
            coins += 10;
            break;
        case 2:
            Coins::addCoins(25);
            coins += 25;
            break;
        default:
            break;  // no offer on the table (the pop-up was closed): nothing to pay
    }
    using namespace engine;
    run(
        Sequence::create(Wait::create(0.5), Call::create(this, [this] { startCounting(); })));
}

void PopUpEndGame::actionWatchAd() {
    VESPER::VideoAd::showVideoAd(VESPER::GIVE_COINS);
    buttonVideo->setVisible(false);
    offerLabel->setVisible(false);
    videoCaptionLabel->setVisible(false);
    // No hole where the video button was: the panel closes up.
    _offerTaken = true;
    if (won) setPanelSize(frame->getContentSize().width, kHeightAfterOffer);
}

void PopUpEndGame::actionShare() {
    Quillmoor::Share::getInstance()->share();
}

void PopUpEndGame::hide() {
    QMPopUp::hide();
    unschedule(countKey());
    for (engine::Node* n :
         {static_cast<engine::Node*>(coinsLabel), static_cast<engine::Node*>(coinIcon),
          static_cast<engine::Node*>(scoreTitleLabel), static_cast<engine::Node*>(scoreLabel),
          static_cast<engine::Node*>(buttonVideo), static_cast<engine::Node*>(videoCaptionLabel),
          static_cast<engine::Node*>(offerLabel), static_cast<engine::Node*>(buttonShare),
          static_cast<engine::Node*>(rewardLabel)})
        n->setVisible(false);
    scoreTitleLabel->setString("SCORE");
    coinsLabel->setString("0");
    scoreLabel->setString("0");
    offer = -1;
    coinsShown = coins = scoreShown = score = 0;
    won = false;
}
