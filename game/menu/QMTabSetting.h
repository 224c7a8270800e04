// The settings page: on/off toggles for the sound effects, the tutorial
// hint, the studio's promotion and the video offers, each showing the stored
// value. The music toggle is built but stays hidden.
#pragma once

#include "game/menu/QMTab.h"

class QMButtonSmallIcons;
class QMButtonTextOnOff;

class QMTabSetting : public QMTab {
  public:
    static QMTabSetting* getInstance();
    static QMTabSetting* existingInstance() { return _instance; }
    ~QMTabSetting() override;
    bool init() override;

    // Read by the menu's touch routing.
    QMButtonSmallIcons* buttonHome = nullptr;
    QMButtonTextOnOff* buttonMusic = nullptr;
    QMButtonTextOnOff* buttonSound = nullptr;
    QMButtonTextOnOff* buttonTutorial = nullptr;
    QMButtonTextOnOff* buttonOurGamesInfo = nullptr;
    QMButtonTextOnOff* buttonVideoAds = nullptr;

  private:
    QMTabSetting() = default;
    static QMTabSetting* _instance;
};
