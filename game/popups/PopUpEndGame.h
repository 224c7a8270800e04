// The box that closes every match. After a single-player win it records the
// match, pays the coins, checks the best score, counts score and coins up on
// screen, offers a coin video and, once the result picture is ready, a share
// button; after a loss it only says so; in two-player mode it names the
// winner. The match scene runs its buttons.
#pragma once

#include <memory>
#include <string>

#include "game/progress/Winner.h"
#include "game/ui/QMPopUp.h"

namespace engine {
class Action;
class Label;
class Sprite;
}  // namespace engine
class QMButtonSmallIcons;
class QMButtonText;

class PopUpEndGame : public QMPopUp {
  public:
    static PopUpEndGame* getInstance();
    // The live pop-up, or null; never builds one.
    static PopUpEndGame* existingInstance() { return _instance; }
    ~PopUpEndGame() override;
    bool init() override;

    void showSingle(bool win, int score, float seconds);
    void showTwo(WINNER winner);
    void hide() override;
    void updatePositions();
    // The video button: the offer goes at once, whether or not a video plays.
    void actionWatchAd();
    void actionShare();
    // The coin video was watched: pay the offer and count the coins on.
    void rewardGranted();

    // The per-frame count-up; runs from 0.5 s after a show or a reward.
    void countUp(float dt);
    bool isCounting() const;
    // The step the count-up adds for a distance still to go (bands of ten,
    // each a fixed part plus a random part); the coins stop at the 1,000 band.
    static int countStep(int distance, bool coins);

    int score = 0;
    int scoreShown = 0;
    int coins = 0;
    int coinsShown = 0;
    bool won = false;
    int offer = -1;  // -1 none, 0 double the coins, 1 ten coins, 2 twenty-five coins

    engine::Label* titleLabel = nullptr;
    engine::Label* scoreTitleLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Label* coinsLabel = nullptr;
    QMButtonSmallIcons* buttonVideo = nullptr;
    QMButtonSmallIcons* buttonShare = nullptr;
    QMButtonSmallIcons* buttonHome = nullptr;
    QMButtonText* buttonPlayAgain = nullptr;
    engine::Label* videoCaptionLabel = nullptr;
    engine::Label* offerLabel = nullptr;
    engine::Label* rewardLabel = nullptr;

  private:
    PopUpEndGame() = default;
    void setPanelSize(float width, float height);
    void startCounting();
    // The coin tick while the coins count up, at most every kTickSeconds.
    static constexpr float kTickSeconds = 0.07f;
    void tickCoins(float dt);
    float _sinceTick = 0;
    bool _ticked = false;
    // The coin video was asked for on this showing (the panel closed up).
    bool _offerTaken = false;
    // The 0.5 s wait before the count-up, made once and run at every single-player showing.
    std::shared_ptr<engine::Action> _countSoon;
    static PopUpEndGame* _instance;
};
