// The match: the rock in the middle, two legs hanging from the top edge, the
// kick-o-meter, three life bars, the start countdown, the tutorial hint, the
// pause button and the three match pop-ups. Once a frame it gives the turn,
// lets the computer play the right leg in single-player mode, refreshes the
// life bars when a hit lands and ends the match. Its touch handlers turn a
// tap into the kick of the leg whose turn it is and run the pop-up buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Touch.h"
#include "game/progress/Winner.h"

namespace engine {
class Canvas;
class Label;
class Scene;
}  // namespace engine
class KickOMeter;
class Leg;
class LiveBar;
class MatchPanel;
class PopUpEndGame;
class PopUpGiveSomeLife;
class QMButton;
class QMButtonSmallIcons;
class QMPopUp;
class QMPopUpPauseGame;
class Rock;

class QMSceneGame : public engine::ColorLayer {
  public:
    // For this long after the end-of-match and continue pop-ups open, their
    // keys press nothing: a kick meant for the match must not press
    // "PLAY AGAIN" before the result was seen.
    static constexpr double kKeySettleSeconds = 1.0;

    // A new scene holding one match layer, in the mode the settings hold;
    // null when any part of the match cannot be built.
    static engine::Scene* createScene();
    static QMSceneGame* create();
    bool init() override;
    ~QMSceneGame() override;

    // The 3-2-1 countdown, then the match starts (newMatch) or resumes. Does
    // nothing while the match runs.
    void startCounter(bool newMatch);
    void initTurns();
    void startGame();
    void pauseGame();
    void resumeGame();
    // "PLAY AGAIN": a fresh rock of the same type and new legs drop in.
    void restartGame();
    bool popupOpened() const;
    void endGameModeSingle(bool won, int points);
    void endGameModeTwo(WINNER winner);
    // "CONTINUE" after a watched video: player 1's leg gets life back and the
    // computer kicks next (player 1 if the computer's leg is beaten), with no
    // countdown.
    void continueGame();

    void update(float dt) override;
    // While a pop-up stands over the match, the match is drawn into one picture, kept while it
    // stands still, and shown darkened by the pop-up's shade (see _backdrop).
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

    // The one-touch listener's handlers. A tap anywhere but the pause button
    // kicks for the side whose turn it is.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    // The field's keys (names as the stage gives them): Space or Enter taps
    // the playing field, Escape (or a gamepad's Start) presses the pause
    // button. The pop-ups take their own keys while they show.
    bool onKey(const std::string& key);

    // -- State, read by tests and the desktop's scripted play -----------------
    Rock* getRock() const { return _rock; }
    Leg* getLegLeft() const { return _legLeft; }
    Leg* getLegRight() const { return _legRight; }
    KickOMeter* getKickOMeter() const { return _kickOMeter; }
    LiveBar* getLiveBarP1() const { return _lbP1; }
    LiveBar* getLiveBarP2() const { return _lbP2; }
    LiveBar* getLiveBarRock() const { return _lbRock; }
    engine::Label* getTapNowLabel() const { return _tapNowLabel; }
    engine::Label* getCounterLabel() const { return _counterLabel; }
    // Null when the screen has no room for it under the life bars.
    MatchPanel* getMatchPanel() const { return _matchPanel; }
    QMButtonSmallIcons* getButtonPause() const { return _buttonPause; }
    QMPopUpPauseGame* getPopUpPause() const { return _popUpPause; }
    PopUpGiveSomeLife* getPopUpContinue() const { return _popUpContinue; }
    PopUpEndGame* getPopUpEndGame() const { return _popUpEndGame; }
    bool isStopped() const { return _stopped; }
    bool isTurnP1() const { return _turnP1; }
    bool isTurnP2() const { return _turnP2; }
    bool isTurnsReady() const { return _turnsReady; }
    bool getContinueOffer() const { return _continueOffer; }
    bool isMatchOver() const { return _matchOver; }
    float getPlayTime() const { return _playTime; }
    bool isComputerDecided() const { return _computerDecided; }
    int getComputerDecision() const { return _computerDecision; }
    float getComputerDelay() const { return _computerDelay; }

    // Whether a point (scene coordinates) lies on a visible button's face.
    static bool isTouchOnButton(QMButton* button, engine::Vec2 location);

  private:
    QMSceneGame() = default;
    void addFocusLayers();
    void addRock();
    void addLegs();
    void makeCountdown();
    void computerTurn(float dt);
    void passTurnAfterHit();
    void hideKickOMeterSoon();
    void goHome();
    void closeMatch();
    // The match panel's turn gives way to the outcome (null: the turn again).
    void showOutcome(const char* text, bool playerWon);
    // The scene point a key's tap lands on: the playing field away from
    // every button.
    engine::Vec2 fieldPoint() const;
    // The one pop-up that shows over the match while no other draws anything, with a shade of
    // plain black (which the darkened picture of the match stands for); null otherwise.
    QMPopUp* popUpOverMatch() const;
    // The screen-sized picture (_backdrop) the match shows as under a pop-up, at the screen's
    // size now.
    void makeBackdrop();
    // Once, in the first frame: the match drawn small into a kept picture, twice (whole, then
    // a part), and that picture drawn opaque under the frame, so the driver has made what the
    // backdrop's draws need before the match ends, not in the frame the pop-up opens.
    void warmUpBackdrop(engine::Renderer& renderer, const engine::AffineTransform& world);
    bool _backdropWarm = false;

    engine::Size _visibleSize;
    QMButtonSmallIcons* _buttonPause = nullptr;
    std::vector<QMButton*> _buttons;
    bool _computerDecided = false;
    int _computerDecision = 0;
    float _computerDelay = 0;
    QMPopUpPauseGame* _popUpPause = nullptr;
    PopUpGiveSomeLife* _popUpContinue = nullptr;
    PopUpEndGame* _popUpEndGame = nullptr;
    std::vector<QMPopUp*> _popUps;
    // The match under a pop-up, as one picture of the screen's size: drawn opaque and darkened
    // by the shade's strength, it costs the software rasteriser one plain pass where the
    // match and the shade over the whole screen cost a blended one each, and while the paused
    // match stands still it is not drawn again. Made with the scene, drawn in first when a
    // pop-up opens.
    engine::Ref<engine::Canvas> _backdrop;
    Rock* _rock = nullptr;
    Leg* _legLeft = nullptr;
    Leg* _legRight = nullptr;
    KickOMeter* _kickOMeter = nullptr;
    std::shared_ptr<engine::Action> _hideMeter;  // made once, run after every kick
    LiveBar* _lbP1 = nullptr;
    LiveBar* _lbP2 = nullptr;
    LiveBar* _lbRock = nullptr;
    engine::Label* _tapNowLabel = nullptr;
    engine::Label* _counterLabel = nullptr;
    // The 3-2-1 countdown, made once; it ends by starting a new match or resuming this one.
    std::shared_ptr<engine::Action> _countdown;
    bool _countdownStartsMatch = true;
    MatchPanel* _matchPanel = nullptr;
    bool _stopped = true;
    bool _turnP1 = false;
    bool _turnP2 = false;
    bool _turnsReady = false;
    bool _continueOffer = true;
    float _playTime = 0;
    // The player asked for the pause pop-up and has not resumed yet. A rock
    // that lands while the pause pop-up is up must not start the countdown
    // under it: the match would run behind a pop-up that no longer takes
    // touches, and the player could never get back in.
    bool _pausedByPlayer = false;
    // From the end of a match until "PLAY AGAIN" or "CONTINUE". The end
    // pop-ups take touches only once their 0.1 s opening is over; a pause in
    // that moment, or one pressed just before the last hit was judged, would
    // let "RESUME" run the match behind the end pop-up, which then never
    // takes a touch again. So the pause button rests, and an open pause
    // pop-up closes, while the match is over.
    bool _matchOver = false;
};
