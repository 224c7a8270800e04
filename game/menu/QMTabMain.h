// The main page of the home screen: the logo, the best score, the play
// button, the row of icons to the achievements, leaderboards, store and
// settings, and the gift icon that pulses while a prize is waiting.
#pragma once

#include "game/menu/QMTab.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class QMButtonPlay;
class QMButtonSmallIcons;

class QMTabMain : public QMTab {
  public:
    // The live page, or a new one; null when building fails.
    static QMTabMain* getInstance();
    static QMTabMain* existingInstance() { return _instance; }
    ~QMTabMain() override;
    bool init() override;

    // Read by the menu's touch routing.
    engine::Sprite* logo = nullptr;
    engine::Label* bestScoreTitle = nullptr;
    engine::Label* bestScoreValue = nullptr;
    QMButtonPlay* buttonPlay = nullptr;
    QMButtonSmallIcons* buttonStore = nullptr;
    QMButtonSmallIcons* buttonAchievements = nullptr;
    QMButtonSmallIcons* buttonLeaderboards = nullptr;
    QMButtonSmallIcons* buttonSettings = nullptr;
    QMButtonSmallIcons* buttonPrize = nullptr;

  private:
    QMTabMain() = default;
    static QMTabMain* _instance;
};
