#include "game/match/QMSceneGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CompositeActions.h"
#include "engine/core/Easing.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/KeyNames.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Label.h"
#include "game/progress/QMColorManager.h"
#include "game/bridge/VideoAd.h"
#include "game/match/ComputerAI.h"
#include "game/match/KickOMeter.h"
#include "game/match/Leg.h"
#include "game/match/LiveBar.h"
#include "game/match/MatchPanel.h"
#include "game/match/Rock.h"
#include "game/popups/PopUpEndGame.h"
#include "game/popups/PopUpGiveSomeLife.h"
#include "game/popups/QMPopUpPauseGame.h"
#include "game/progress/Params.h"
#include "game/progress/Points.h"
#include "game/progress/QMSoundManager.h"
#include "game/progress/Share.h"
#include "game/progress/Statistics.h"
#include "game/ui/QMButton.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "game/ui/QMFocusRing.h"
#include "game/ui/QMPopUp.h"
#include "game/ui/Screens.h"

using Quillmoor::Params;
using Quillmoor::Points;

namespace {
constexpr float kLegOffsetX = 70;    // each leg hangs this far from the middle
constexpr float kMeterOffsetX = 90;  // the meter sits beside the kicking leg
constexpr int kTapNowZOrder = 450;   // over the legs (100) and the meter (400)
constexpr int kMatchPanelZOrder = 90;  // under everything of the match
}  // namespace

engine::Scene* QMSceneGame::createScene() {
    QMSceneGame* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

QMSceneGame* QMSceneGame::create() {
    return engine::makeFloating(new QMSceneGame, [](QMSceneGame* s) { return s->init(); });
}

QMSceneGame::~QMSceneGame() = default;

bool QMSceneGame::init() {
    using namespace engine;
    // The meter and the pop-ups are one each for the process and belong to the match on
    // screen. A match built while the last one is still there (it goes at the end of the
    // frame) would share them with it and have them freed with it: it is refused instead.
    const Node* shared[] = {KickOMeter::getInstance(), QMPopUpPauseGame::getInstance(),
                            PopUpGiveSomeLife::getInstance(), PopUpEndGame::getInstance()};
    for (const Node* node : shared) {
        if (node && node->getParent()) {
            engine::log("QMSceneGame: not built: the last match is still on screen (its meter and "
                        "pop-ups are in use); build the next once it has gone");
            return false;
        }
    }
    if (!ColorLayer::initWithColor(QMColorManager::getColor4B(QMCOLOR_BACKGROUND))) return false;
    _visibleSize = Stage::shared().getVisibleSize();
    const float W = _visibleSize.width, H = _visibleSize.height;

    _buttonPause = QMButtonSmallIcons::createWithButtonType(ICON_PAUSE);
    if (!_buttonPause) return false;
    Size pause = _buttonPause->getContentSize();
    _buttonPause->setPosition(W - 7 - pause.width * 0.5f, H - 7 - pause.height * 0.5f);
    addChild(_buttonPause, 500);

    _counterLabel = Label::fromFont("rujihand_bignum.fnt", "3", TextHAlignment::Center);
    if (!_counterLabel) return false;
    _counterLabel->setPosition(W * 0.5f, H - 245);
    _counterLabel->setScale(0);
    _counterLabel->setColor(QMColorManager::getColor3B(QMCOLOR_COUNTER));
    QMColorManager::rim(_counterLabel, QMCOLOR_TEXT, 1.5f);  // gold over the light field
    addChild(_counterLabel, 50);
    makeCountdown();

    addRock();
    addLegs();
    if (!_rock || !_legLeft || !_legRight) return false;

    _kickOMeter = KickOMeter::getInstance();
    if (!_kickOMeter) return false;
    _kickOMeter->setPosition(W * 0.5f - kMeterOffsetX, H - 180);
    _kickOMeter->setVisible(false);
    addChild(_kickOMeter, 400);
    _hideMeter.reset(engine::Sequence::create(engine::Wait::create(0.2), engine::Hide::create()));

    const Color4B nameColor{51, 51, 51, 255};
    _lbP1 = LiveBar::createWithNameAndNameColor("PLAYER 1", nameColor);
    _lbP2 = LiveBar::createWithNameAndNameColor(
        Params::getGAMEMODE() == SINGLE ? "COMPUTER" : "PLAYER 2", nameColor);
    _lbRock = LiveBar::createWithNameAndNameColor(Rock::getRockName(_rock->getType()), nameColor);
    if (!_lbP1 || !_lbP2 || !_lbRock) return false;
    _lbP1->setPosition(W * 0.5f - 100, H - 370);
    _lbP2->setPosition(W * 0.5f + 100, H - 370);
    _lbRock->setPosition(W * 0.5f, H - 370);
    addChild(_lbP1, 100);
    addChild(_lbP2, 100);
    addChild(_lbRock, 100);

    // Everything above hangs from the top edge: a tall screen keeps free room
    // under the bars' names, and there the match shows its panel.
    float freeTop = H;
    for (LiveBar* bar : {_lbP1, _lbP2, _lbRock})
        freeTop = std::min(freeTop, bar->getPositionY() + bar->nameLabel->getBoundingBox().minY());
    _matchPanel = MatchPanel::createForSpace(W, freeTop, Params::getGAMEMODE());
    if (_matchPanel) addChild(_matchPanel, kMatchPanelZOrder);

    _tapNowLabel = Label::fromFont("rujihand.fnt", "TAP NOW", TextHAlignment::Center);
    if (!_tapNowLabel) return false;
    _tapNowLabel->setPosition(W * 0.5f, H - 160);
    _tapNowLabel->setScale(1);
    _tapNowLabel->setColor(QMColorManager::getColor3B(QMCOLOR_TAP_NOW));
    // It sits over skin, socks and the field: a light rim keeps it apart from all of them.
    QMColorManager::rim(_tapNowLabel, QMCOLOR_TEXT_LIGHT, 1.5f);
    _tapNowLabel->setVisible(false);
    // Above the legs and the meter: the hint sits in the narrow gap between
    // the two pairs of legs and is wider than it, so under them it would be
    // cut to "AP NO".
    addChild(_tapNowLabel, kTapNowZOrder);

    _popUpPause = QMPopUpPauseGame::getInstance();
    _popUpContinue = PopUpGiveSomeLife::getInstance();
    _popUpEndGame = PopUpEndGame::getInstance();
    if (!_popUpPause || !_popUpContinue || !_popUpEndGame) return false;
    _popUpPause->setPosition(0, 0);
    _popUpContinue->setPosition(0, 0);
    _popUpEndGame->setPosition(0, 0);
    addChild(_popUpPause, 2000);
    addChild(_popUpContinue, 1900);
    addChild(_popUpEndGame, 1910);
    _popUps = {_popUpPause, _popUpContinue, _popUpEndGame};
    makeBackdrop();

    TouchListener listener;
    listener.began = [this](const Touch& t) { return onTouchBegan(t); };
    listener.moved = [this](const Touch& t) { onTouchMoved(t); };
    listener.ended = [this](const Touch& t) { onTouchEnded(t); };
    // A touch taken away by the system runs no button: it only lets go.
    listener.cancelled = [this](const Touch&) {
        for (QMButton* b : _buttons) b->unselect();
    };
    Stage::shared().touchDispatcher().addListener(this, std::move(listener));
    addFocusLayers();

    _buttons = {_buttonPause,
                _popUpPause->buttonHome,
                _popUpPause->buttonResume,
                _popUpContinue->buttonNo,
                _popUpContinue->buttonVideo,
                _popUpContinue->buttonContinue,
                _popUpEndGame->buttonVideo,
                _popUpEndGame->buttonHome,
                _popUpEndGame->buttonShare,
                _popUpEndGame->buttonPlayAgain};

    Points::initNewGameSession();
    // The share picture of a won match is drawn the moment it ends: its parts are made now,
    // while the rock drops in, so that moment only fills in the numbers.
    if (Quillmoor::Share* share = Quillmoor::Share::getInstance()) share->getReady();
    // The statistics' database is opened now too, not at the win that records the match.
    Quillmoor::Statistics::getInstance();
    startUpdates();
    return true;
}

// The field takes the kick and pause keys; each pop-up, while it shows, takes
// every key: Enter presses its main button, Escape its way back, both by a
// tap through the touch handlers below.
void QMSceneGame::addFocusLayers() {
    auto add = [](int l, QMButton* b, bool isMain = false) { QMFocusRing::add(l, b, isMain); };
    engine::Focus& focus = engine::Stage::shared().focus();
    const int field = focus.addLayer(this);
    focus.setKeys(field, [this](const std::string& key) { return onKey(key); });
    auto tapIfShown = [&focus](QMButton* b) {
        return [&focus, b] {
            if (b->isVisible()) focus.tap(b->getTouchArea());
        };
    };

    // The end of a match and the continue offer open under a player who is
    // kicking: Space stays the kick key and presses nothing there, and for
    // the first moment the other keys press nothing either.
    auto settling = [](QMPopUp* popUp) {
        return [popUp](const std::string& key) {
            namespace keys = engine::keys;
            if (key == keys::kSpace) return true;
            const bool presses =
                key == keys::kReturn || key == keys::kEscape || key == keys::kPause;
            return presses && popUp->getShowingFor() < kKeySettleSeconds;
        };
    };

    // In the order they lie: continue (1900), end of match (1910), pause (2000).
    PopUpGiveSomeLife* more = _popUpContinue;
    int layer = more->addFocusLayer();
    add(layer, more->buttonVideo, true);
    add(layer, more->buttonContinue, true);  // once the video has been watched
    add(layer, more->buttonNo);
    focus.setBack(layer, tapIfShown(more->buttonNo));
    focus.setKeys(layer, settling(more));

    PopUpEndGame* end = _popUpEndGame;
    layer = end->addFocusLayer();
    add(layer, end->buttonPlayAgain, true);
    add(layer, end->buttonVideo);
    add(layer, end->buttonShare);
    add(layer, end->buttonHome);
    focus.setBack(layer, tapIfShown(end->buttonHome));
    focus.setKeys(layer, settling(end));

    QMPopUpPauseGame* pause = _popUpPause;
    layer = pause->addFocusLayer();
    add(layer, pause->buttonResume, true);
    add(layer, pause->buttonHome);
    focus.setBack(layer, tapIfShown(pause->buttonResume));
    // Start pauses, and Start again resumes.
    focus.setKeys(layer, [resume = tapIfShown(pause->buttonResume)](const std::string& key) {
        if (key != engine::keys::kPause) return false;
        resume();
        return true;
    });
}

// The rock drops in from the top edge with a bounce; the countdown follows.
void QMSceneGame::addRock() {
    using namespace engine;
    const float W = _visibleSize.width, H = _visibleSize.height;
    _rock = Rock::createSelected();
    if (!_rock) return;
    _rock->setPosition(W * 0.5f, H);
    addChild(_rock, 200);
    _rock->run(Sequence::create(
        Eased::create(MoveTo::create(1.0, {W * 0.5f, H - 320}), EaseType::BounceOut),
        Call::create(this, [this] {
            // Under the pause pop-up, or with its resume countdown already
            // running, the resume starts the first turn instead.
            if (!_pausedByPlayer && _counterLabel->getActionCount() == 0)
                startCounter(true);
        })));
}

void QMSceneGame::addLegs() {
    const float W = _visibleSize.width, H = _visibleSize.height;
    _legLeft = Leg::createLeft();
    _legRight = Leg::createRight();
    if (!_legLeft || !_legRight) return;
    _legLeft->setPosition(W * 0.5f - kLegOffsetX, H + 15);
    _legRight->setPosition(W * 0.5f + kLegOffsetX, H + 15);
    addChild(_legLeft, 100);
    addChild(_legRight, 100);
}

void QMSceneGame::makeCountdown() {
    using namespace engine;
    Label* label = _counterLabel;
    // Each digit beeps as it starts to grow.
    auto beep = [] {
        return Call::create([] { QMSoundManager::getInstance()->playSoundFX(COUNTDOWN); });
    };
    auto digit = [label](const char* text) {
        return Call::create([label, text] {
            label->setScale(0);
            label->setString(text);
        });
    };
    _countdown.reset(Sequence::create(
        beep(), ScaleTo::create(0.4, 1), Wait::create(0.1), digit("2"), beep(),
        ScaleTo::create(0.4, 1), Wait::create(0.1), digit("1"), beep(), ScaleTo::create(0.4, 1),
        Wait::create(0.1), digit("3"), Call::create(this, [this] {
            if (_countdownStartsMatch)
                startGame();
            else
                resumeGame();
        })));
}

void QMSceneGame::startCounter(bool newMatch) {
    if (!_stopped) return;
    _countdownStartsMatch = newMatch;
    _counterLabel->stopAllActions();  // a countdown under way starts again
    _counterLabel->run(_countdown);
}

void QMSceneGame::initTurns() {
    _lbP1->fadeIn();
    _lbP2->fadeIn();
    _lbRock->fadeIn();
    int r = engine::Random::integer(0, 9);
    if (r % 2 == 0)
        _turnP1 = true;
    else
        _turnP2 = true;
    _turnsReady = true;
}

void QMSceneGame::startGame() {
    initTurns();
    _stopped = false;
}

void QMSceneGame::pauseGame() {
    _counterLabel->stopAllActions();
    _counterLabel->setScale(0);
    _counterLabel->setString("3");
    _stopped = true;
    _legRight->pauseAll();
    _legLeft->pauseAll();
}

void QMSceneGame::resumeGame() {
    _legRight->resumeAll();
    _legLeft->resumeAll();
    if (!_turnsReady) initTurns();
    _stopped = false;
}

void QMSceneGame::restartGame() {
    _stopped = true;
    _matchOver = false;
    showOutcome(nullptr, false);
    for (LiveBar* bar : {_lbP1, _lbP2, _lbRock}) {
        bar->setPercentage(100, "");
        bar->fadeOut();
    }
    removeChild(_rock, true);
    removeChild(_legLeft, true);
    removeChild(_legRight, true);
    _rock = nullptr;
    _legLeft = _legRight = nullptr;
    addRock();
    addLegs();
    if (!_rock || !_legLeft || !_legRight)
        engine::log(
            "QMSceneGame: the new rock or legs could not be built; the match stays stopped");
    _playTime = 0;
    _turnsReady = false;
    Points::initNewGameSession();
}

bool QMSceneGame::popupOpened() const {
    for (QMPopUp* p : _popUps)
        if (p->isOpened()) return true;
    return false;
}

QMPopUp* QMSceneGame::popUpOverMatch() const {
    QMPopUp* over = nullptr;
    for (QMPopUp* p : _popUps) {
        if (p->getParent() != this || !p->isVisible()) continue;
        if (p->isShowing() && !over) {
            over = p;
            continue;
        }
        // Another one shows too, or is still closing (its shade fading, its panel sliding out).
        if (p->getDisplayedOpacity() > 0 || p->content->isVisible()) return nullptr;
    }
    if (!over || over->getDisplayedColor() != engine::Color3B{0, 0, 0}) return nullptr;
    return over;
}

void QMSceneGame::makeBackdrop() {
    // Without a frame to size it by (or GL to draw it with) the match draws as it is.
    _backdrop = engine::Canvas::createForScreen();
    if (!_backdrop) return;
    _backdrop->setPosition(_visibleSize.width * 0.5f, _visibleSize.height * 0.5f);
    _backdrop->getSprite()->setBlendMode(engine::BlendMode::Opaque);
}

void QMSceneGame::warmUpBackdrop(engine::Renderer& renderer, const engine::AffineTransform& world) {
    using namespace engine;
    // Not a power of two on either side, as the screen-sized picture is not.
    constexpr int kWidth = 9, kHeight = 13;
    Ref<Canvas> small = Canvas::create(kWidth, kHeight);
    if (!small) return;
    small->getTexture()->setDrawnPixelForPixel();  // sampled as the screen-sized picture is
    const AffineTransform shrink =
        AffineTransform::scaling(kWidth / _visibleSize.width, kHeight / _visibleSize.height) *
        world;
    const std::vector<Node*>& children = getChildren();
    for (size_t leaveOut = 0; leaveOut < 2; ++leaveOut) {
        if (!small->beginKept(getDisplayedColor())) return;
        draw(renderer, shrink);
        size_t shown = 0;
        for (Node* child : children)
            if (std::find(_popUps.begin(), _popUps.end(), child) == _popUps.end()) ++shown;
        // The second time without the top one of the match: only its part is drawn again.
        for (Node* child : children) {
            if (std::find(_popUps.begin(), _popUps.end(), child) != _popUps.end()) continue;
            if (leaveOut && --shown == 0) break;
            child->visit(renderer, shrink);
        }
        small->end();
    }
    small->setPosition(kWidth * 0.5f, kHeight * 0.5f);
    small->getSprite()->setBlendMode(BlendMode::Opaque);
    // Under the match's own opaque background, which hides it.
    small->visit(renderer, world);
    // The screen-sized picture gets its memory now (cleared once), not in the frame the
    // pop-up opens, which copies the match into it (8 MB at 1080x1920).
    if (_backdrop->beginKept(getDisplayedColor())) _backdrop->end();
}

void QMSceneGame::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) {
    using namespace engine;
    if (!_backdropWarm && _backdrop && isVisible() && !renderer.holdsFrames()) {
        _backdropWarm = true;
        warmUpBackdrop(renderer, parentTransform * getParentTransform());
    }
    QMPopUp* over = isVisible() ? popUpOverMatch() : nullptr;
    if (over && _backdrop && !_backdrop->fitsScreen()) makeBackdrop();  // the window's new size
    // Held frames (a headless run's) are drawn only for a picture someone wants; a kept picture
    // would be drawn into at once, frame after frame, for nobody.
    const bool usable = over && _backdrop && !renderer.holdsFrames() &&
                        _visibleSize == Stage::shared().getVisibleSize();
    if (usable && over->getDisplayedOpacity() == 0) {
        // The frame the pop-up opens in shows the match alone (no shade yet, the panel out of
        // sight): drawn as always, and kept as the picture the next frames start from, for a
        // copy instead of drawing the whole match once more.
        ColorLayer::visit(renderer, parentTransform);
        const Color3B bg = getDisplayedColor();
        renderer.keepFramePicture(_backdrop->getTexture(), {bg.r, bg.g, bg.b, 255});
        return;
    }
    if (!usable || !_backdrop->beginKept(getDisplayedColor())) {
        ColorLayer::visit(renderer, parentTransform);
        return;
    }
    // Into the picture: what Node::visit draws, up to the pop-up (the others under it draw
    // nothing now).
    const AffineTransform world = parentTransform * getParentTransform();
    const std::vector<Node*>& children = getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0 && children[i] != over; ++i)
        children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size() && children[i] != over; ++i) children[i]->visit(renderer, world);
    _backdrop->end();
    // The shade is black: over the opaque match it leaves (255 - its opacity) / 255 of each
    // colour, as the picture tinted that grey does.
    const uint8_t clear = uint8_t(255 - over->getDisplayedOpacity());
    _backdrop->getSprite()->setColor({clear, clear, clear});
    _backdrop->visit(renderer, world);
    // The pop-up without its shade, and whatever lies above it.
    const AffineTransform popUpWorld = world * over->getParentTransform();
    for (Node* child : over->getChildren()) child->visit(renderer, popUpWorld);
    for (++i; i < children.size(); ++i) children[i]->visit(renderer, world);
}

void QMSceneGame::update(float dt) {
    // A restart whose new rock or legs could not be built leaves nothing to
    // play; the pop-ups still work.
    if (!_rock || !_legLeft || !_legRight) return;
    // Nothing of the match runs under a rewarded video.
    if (VESPER::VideoAd::isShowingVideoAd()) return;
    const bool single = Params::getGAMEMODE() == SINGLE;
    const float W = _visibleSize.width, H = _visibleSize.height;

    // The hint shows while a tap would kick without hurting the leg.
    float r = _legLeft->getKickingLegRotation();
    if (Params::getTUTORIAL() && _turnP1 && !_legLeft->isKicking() && single && r >= 0 && r < 20) {
        _tapNowLabel->setString("TAP NOW");
        _tapNowLabel->setVisible(true);
    } else {
        _tapNowLabel->setVisible(false);
    }

    if (!_stopped && single) _playTime += dt;

    // A new turn waits until the last hit has been judged.
    if (!_stopped && !_rock->getJustHitted()) {
        if (_turnP1 && !_legLeft->isWaitingForKick()) {
            engine::log("_turnP1");
            _legLeft->waitForKick();
            _kickOMeter->setLeft(true);
            _kickOMeter->setPosition(W * 0.5f - kMeterOffsetX, H - 180);
            _kickOMeter->setVisible(true);
        }
        if (_turnP2 && !_legRight->isWaitingForKick()) {
            engine::log("_turnP2");
            _computerDecided = false;
            _legRight->waitForKick();
            _kickOMeter->setLeft(false);
            _kickOMeter->setPosition(W * 0.5f + kMeterOffsetX, H - 180);
            _kickOMeter->setVisible(true);
        }
        if (_turnP1 && !_legLeft->isKicking())
            _kickOMeter->setRotationFromLeg(_legLeft->getKickingLegRotation());
        if (_turnP2 && !_legRight->isKicking())
            _kickOMeter->setRotationFromLeg(_legRight->getKickingLegRotation());
        computerTurn(dt);
    }

    if (_legLeft->getJustHitted()) {
        _lbP1->setPercentage(_legLeft->getPercentLifeLeft(), "");
        _legLeft->setJustHitted(false);
    }
    if (_legRight->getJustHitted()) {
        _lbP2->setPercentage(_legRight->getPercentLifeLeft(), "");
        _legRight->setJustHitted(false);
    }
    if (_rock->getJustHitted()) {
        _lbRock->setPercentage(_rock->getPercentLifeLeft(), "_lbRock");
        passTurnAfterHit();
        _rock->setJustHitted(false);
    }
    if (_matchPanel) _matchPanel->show(_turnP1, _turnP2, Points::getPoints(), Points::BEST);
}

// The computer waits a random moment, then kicks the first time the swing is
// inside the window of its decision.
void QMSceneGame::computerTurn(float dt) {
    if (!_turnP2 || _stopped || Params::getGAMEMODE() != SINGLE) return;
    if (!_computerDecided) {
        _computerDecision = ComputerAI::getInstance()->getDecisionForRockType(_rock->getType());
        _computerDelay = engine::Random::real(0.3f, 2.0f);
        _computerDecided = true;
    }
    _computerDelay -= dt;
    if (_computerDelay < 0) _computerDelay = 0;
    if (_legRight->isTouched() || _computerDelay != 0) return;
    if (ComputerAI::isInKickWindow(_computerDecision, _rock->getType(),
                                   _legRight->getKickingLegRotation())) {
        _legRight->kick(_rock);
        hideKickOMeterSoon();
    }
}

void QMSceneGame::passTurnAfterHit() {
    const bool single = Params::getGAMEMODE() == SINGLE;
    auto alive = [](Leg* leg) { return leg->getPercentLifeLeft() > 0; };

    if (_rock->getPercentLifeLeft() > 0) {
        if (_turnP1) {
            _turnP1 = false;
            if (single && !alive(_legLeft)) {
                engine::log("Player 1 died, end game now");
                endGameModeSingle(false, 0);
            } else if (alive(_legRight)) {
                _turnP2 = true;
            } else if (alive(_legLeft)) {
                _turnP1 = true;
            } else {
                engine::log("turn P1 but everyone is dead, rock win");
                if (!single) endGameModeTwo(ROCK);
            }
        } else {
            _turnP2 = false;
            if (alive(_legLeft)) {
                _turnP1 = true;
            } else if (alive(_legRight)) {
                _turnP2 = true;
            } else {
                engine::log("turn P2 but everyone is dead, rock win");
                if (!single) endGameModeTwo(ROCK);
            }
        }
        return;
    }

    // The rock is broken: whoever broke it wins, even with a beaten leg.
    if (_turnP1) {
        engine::log("Player 1 Wins!");
        if (single) {
            engine::log("Player 1 win single mode");
            endGameModeSingle(true, Points::getPoints());
        } else {
            endGameModeTwo(PLAYER1);
        }
    }
    if (_turnP2) {
        if (single) {
            engine::log("Computer win single mode");
            endGameModeSingle(false, 0);
        } else {
            endGameModeTwo(PLAYER2);
        }
    }
    _turnP1 = _turnP2 = false;
    engine::log("Rock destroyed, end game");
}

// The end of a match closes a pause pop-up that opened in its last moments.
void QMSceneGame::closeMatch() {
    _matchOver = true;
    if (_pausedByPlayer) {
        _pausedByPlayer = false;
        _popUpPause->hide();
    }
}

void QMSceneGame::showOutcome(const char* text, bool playerWon) {
    if (_matchPanel) _matchPanel->setOutcome(text, playerWon);
}

void QMSceneGame::endGameModeSingle(bool won, int points) {
    pauseGame();
    closeMatch();
    if (won) {
        showOutcome("YOU WIN", true);
        _popUpEndGame->showSingle(true, points, _playTime);
        return;
    }
    if (_rock->getPercentLifeLeft() <= 0) {
        showOutcome("YOU LOSE", false);
        _popUpEndGame->showSingle(false, 0, 0);
        return;
    }
    // The player's leg is beaten: every other such loss may offer a continue.
    if (_continueOffer && VESPER::VideoAd::isAnyVideoAdNetworkAvailable() &&
        Params::getADSVIDEO()) {
        _continueOffer = false;
        _popUpContinue->show();
    } else {
        _continueOffer = true;
        showOutcome("YOU LOSE", false);
        _popUpEndGame->showSingle(false, 0, 0);
    }
}

void QMSceneGame::endGameModeTwo(WINNER winner) {
    pauseGame();
    switch (winner) {
        case PLAYER1:
            engine::log("WINNER: PLAYER1");
            break;
        case PLAYER2:
            engine::log("WINNER: PLAYER2");
            break;
        case ROCK:
            engine::log("WINNER: ROCK");
            break;
        default:
            return;
    }
    // A pause from the last moments must not outlive the result here either.
    closeMatch();
    showOutcome(winner == PLAYER1   ? "PLAYER 1 WINS"
                : winner == PLAYER2 ? "PLAYER 2 WINS"
                                    : "ROCK WINS",
                winner != ROCK);
    _popUpEndGame->showTwo(winner);
}

void QMSceneGame::continueGame() {
    _matchOver = false;
    _legLeft->giveLife();
    _legLeft->updateState();
    _lbP1->setPercentage(_legLeft->getPercentLifeLeft(), "");
    // The computer kicks next, unless its own strong kicks have beaten its
    // leg: a beaten leg never kicks, so the player goes on alone.
    const bool computerAlive = _legRight->getPercentLifeLeft() > 0;
    _turnP1 = !computerAlive;
    _turnP2 = computerAlive;
    _popUpContinue->hide();
    resumeGame();
}

void QMSceneGame::hideKickOMeterSoon() {
    using namespace engine;
    _kickOMeter->stopAllActions();
    _kickOMeter->run(_hideMeter);
}

void QMSceneGame::goHome() { Screens::goHome(); }

bool QMSceneGame::isTouchOnButton(QMButton* button, engine::Vec2 location) {
    if (!button || !button->isVisible()) return false;
    return button->isTouchInside(location);
}

bool QMSceneGame::onTouchBegan(const engine::Touch& touch) {
    // From the ask until the video is gone the match takes no touch: a
    // "PLAY AGAIN" in the frame before the video shows would start the next
    // match under it and close the pop-up that is to take the reward.
    if (VESPER::VideoAd::isShowingVideoAd()) return false;
    engine::Vec2 location = touch.getLocation();
    if (popupOpened()) {
        if (!_stopped) return false;
        if (_popUpPause->isOpened()) {
            for (QMButton* b : {static_cast<QMButton*>(_popUpPause->buttonResume),
                                static_cast<QMButton*>(_popUpPause->buttonHome)})
                if (isTouchOnButton(b, location)) b->select();
        }
        if (_popUpContinue->isOpened()) {
            for (QMButton* b : {static_cast<QMButton*>(_popUpContinue->buttonNo),
                                static_cast<QMButton*>(_popUpContinue->buttonVideo),
                                static_cast<QMButton*>(_popUpContinue->buttonContinue)})
                if (isTouchOnButton(b, location)) b->select();
        }
        if (_popUpEndGame->isOpened()) {
            for (QMButton* b : {static_cast<QMButton*>(_popUpEndGame->buttonVideo),
                                static_cast<QMButton*>(_popUpEndGame->buttonHome),
                                static_cast<QMButton*>(_popUpEndGame->buttonShare),
                                static_cast<QMButton*>(_popUpEndGame->buttonPlayAgain)})
                if (isTouchOnButton(b, location)) b->select();
        }
        return true;
    }

    if (!_rock || !_legLeft || !_legRight) return true;  // nothing to play (see update)
    // A tap during a kick's motion neither kicks nor pauses.
    if (_legLeft->isKicking() || _legRight->isKicking()) return false;

    if (!_matchOver && isTouchOnButton(_buttonPause, location)) {
        _buttonPause->select();
        return true;
    }
    if (_turnP1 && !_legLeft->isTouched() && !_stopped) {
        float force = _legLeft->kick(_rock);
        Points::addPoints(static_cast<int>(std::ceil(force)) * (_rock->getType() + 1));
        hideKickOMeterSoon();
    }
    if (_turnP2 && !_legRight->isTouched() && !_stopped && Params::getGAMEMODE() == TWO) {
        _legRight->kick(_rock);
        hideKickOMeterSoon();
    }
    return true;
}

void QMSceneGame::onTouchMoved(const engine::Touch&) {}

void QMSceneGame::onTouchEnded(const engine::Touch&) {
    auto released = [](QMButton* b) { return b && b->isSelected() && b->isVisible(); };
    if (popupOpened()) {
        bool leaving = false;
        if (_popUpPause->isOpened()) {
            // Once the match is over the closing pause pop-up resumes nothing.
            if (_popUpPause->buttonResume->isSelected() && !_matchOver) {
                _popUpPause->hide();
                _pausedByPlayer = false;
                startCounter(false);
            }
            if (_popUpPause->buttonHome->isSelected()) leaving = true;
        }
        if (_popUpContinue->isOpened()) {
            if (released(_popUpContinue->buttonNo)) {
                _popUpContinue->hide();
                showOutcome("YOU LOSE", false);
                _popUpEndGame->showSingle(false, 0, 0);
            }
            if (released(_popUpContinue->buttonVideo))
                VESPER::VideoAd::showVideoAd(VESPER::CONTINUE_GAME);
            if (released(_popUpContinue->buttonContinue)) continueGame();
        }
        if (_popUpEndGame->isOpened()) {
            if (released(_popUpEndGame->buttonHome)) leaving = true;
            if (released(_popUpEndGame->buttonShare)) _popUpEndGame->actionShare();
            if (released(_popUpEndGame->buttonVideo)) _popUpEndGame->actionWatchAd();
            if (released(_popUpEndGame->buttonPlayAgain)) {
                _popUpEndGame->hide();
                restartGame();
            }
        }
        for (QMButton* b : _buttons) b->unselect();
        // The scene is replaced at the end of the frame; nothing here runs
        // on a half-gone match.
        if (leaving) goHome();
        return;
    }
    if (_buttonPause->isSelected() && !_matchOver) {
        _pausedByPlayer = true;
        _popUpPause->show();
        pauseGame();
    }
    for (QMButton* b : _buttons) b->unselect();
}

engine::Vec2 QMSceneGame::fieldPoint() const {
    // The bottom middle of the screen: below every pop-up panel and far from
    // the pause button.
    return {_visibleSize.width * 0.5f, 2};
}

bool QMSceneGame::onKey(const std::string& key) {
    namespace keys = engine::keys;
    const bool tap = key == keys::kSpace || key == keys::kReturn;
    const bool pause = key == keys::kEscape || key == keys::kPause;
    if (!tap && !pause) return false;
    if (VESPER::VideoAd::isShowingVideoAd()) return true;  // see onTouchBegan
    // A finger (or the mouse) already down owns the input.
    if (engine::Stage::shared().touchDispatcher().isTouchActive()) return true;
    if (pause && popupOpened()) return true;
    engine::Vec2 at = pause ? _buttonPause->getPosition() : fieldPoint();
    engine::Touch touch{0, at, at, at};
    if (onTouchBegan(touch)) onTouchEnded(touch);
    return true;
}
