// The prize page: the free prize box while one is due, otherwise the time to
// the next box and, when the timer allows it, an offer to open it at once by
// watching a video. While the box is open the page holds the swipe and its
// home icon back, so the close icon is the only way on.
#pragma once

#include "game/menu/QMTab.h"

namespace engine {
class ColorLayer;
class Label;
class Node;
}
class QMButtonSmallIcons;
class QMPrizeBox;

class QMTabPrize : public QMTab {
  public:
    static QMTabPrize* getInstance();
    static QMTabPrize* existingInstance() { return _instance; }
    ~QMTabPrize() override;
    bool init() override;
    // The page updates itself only while it is on screen.
    void focus() override;
    void unfocus() override;
    void update(float dt) override;

    // Shows the box, or the countdown with or without the video offer.
    void checkIfPrizeIsAvailable();

    // Called by the menu's touch routing.
    void onPrizeBoxTap();
    void onXTap();
    void onShareTap();
    void onWatchVideoAd();

    // Read by the menu's touch routing.
    engine::Label* countdownLabel = nullptr;
    engine::Label* nextPrizeLabel = nullptr;
    engine::Label* videoHintLabel = nullptr;
    QMButtonSmallIcons* buttonHome = nullptr;
    QMButtonSmallIcons* buttonX = nullptr;
    QMButtonSmallIcons* buttonShare = nullptr;
    QMButtonSmallIcons* buttonVideo = nullptr;
    QMPrizeBox* prizeBox = nullptr;

    // The wait's page: the closed box, faded, over a panel that holds the
    // countdown and a bar of the six hours gone by.
    engine::Node* waitingBox = nullptr;
    engine::Node* waitingPanel = nullptr;
    engine::ColorLayer* waitingBarFill = nullptr;
    static constexpr float kWaitingBarWidth = 200;

  private:
    QMTabPrize() = default;
    void buildWaitingPage();
    void showWaitingPage(bool visible);
    static QMTabPrize* _instance;
};
