// The store page: the rock carousel in a clipped window, arrows to step
// through it, one button that buys the rock in the middle ("BUY", enabled
// only with enough coins) or chooses it for play ("SELECT"), and the coin
// total, which rolls towards the real value whenever it changes.
#pragma once

#include "game/menu/QMTab.h"

namespace engine {
class ClipNode;
class Label;
class NineSliceSprite;
class Node;
class Sprite;
}  // namespace engine
class QMButtonSmallIcons;
class QMButtonText;
class QMStoreView;

class QMTabStore : public QMTab {
  public:
    static QMTabStore* getInstance();
    static QMTabStore* existingInstance() { return _instance; }
    ~QMTabStore() override;
    bool init() override;
    // Runs every frame from creation, also while the store is off screen.
    void update(float dt) override;
    // Back to the chosen rock whenever the store comes on screen.
    void focus() override;

    // Pays and unlocks; does nothing when the coins do not suffice or the
    // rock in the middle is already unlocked.
    void actionBuy();
    void actionSelect();

    int getDisplayedCoins() const { return _displayedCoins; }
    // One frame's roll of the shown total from `shown` towards `real`.
    static int rollStep(int shown, int real);

    // Read by the menu's touch routing.
    QMButtonSmallIcons* buttonHome = nullptr;
    QMButtonSmallIcons* buttonPrev = nullptr;
    QMButtonSmallIcons* buttonNext = nullptr;
    QMButtonText* buttonSelect = nullptr;
    QMButtonText* buttonBuy = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Label* coinsLabel = nullptr;
    QMStoreView* storeView = nullptr;

  private:
    QMTabStore() = default;
    static QMTabStore* _instance;

    int _displayedCoins = 0;
    engine::NineSliceSprite* _viewBackground = nullptr;
    engine::Node* _stencil = nullptr;
    engine::ClipNode* _clipper = nullptr;
};
