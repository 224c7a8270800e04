// The page a fresh start shows first: the logo, a play button between a
// rate icon and the studio's social-network icon, and, while the promotion
// setting is on, the studio's promotion picture with its line of text.
#pragma once

#include "game/menu/QMTab.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class QMAdsHomeCoveButton;
class QMButtonPlay;
class QMButtonSmallIcons;

class QMTabPromotion : public QMTab {
  public:
    static QMTabPromotion* getInstance();
    static QMTabPromotion* existingInstance() { return _instance; }
    ~QMTabPromotion() override;
    bool init() override;
    // The promotion follows the setting each time the page comes on screen.
    void focus() override;

    // Read by the menu's touch routing.
    engine::Sprite* logo = nullptr;
    engine::Label* promotionLabel = nullptr;
    QMButtonSmallIcons* buttonHome = nullptr;
    QMButtonSmallIcons* buttonRate = nullptr;
    QMButtonSmallIcons* buttonFacebook = nullptr;
    QMButtonPlay* buttonPlay = nullptr;
    QMAdsHomeCoveButton* buttonAd = nullptr;

  private:
    QMTabPromotion() = default;
    static QMTabPromotion* _instance;
};
