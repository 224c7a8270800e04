// The statistics page: games won, time played, best and average score of the
// won single-player matches for today, the last seven days or all time, read
// from the statistics store each time the page comes on screen.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/menu/QMTab.h"
#include "game/progress/Statistics.h"

namespace engine {
class Label;
}
class QMButtonSmallIcons;
class QMButtonTextSelected;

class QMTabStatistics : public QMTab {
  public:
    static QMTabStatistics* getInstance();
    static QMTabStatistics* existingInstance() { return _instance; }
    ~QMTabStatistics() override;
    bool init() override;
    void focus() override;

    // Exactly one period button shows the chosen look afterwards.
    void selectButtonTimePeriod(QMButtonTextSelected* button);
    void showDataFor(Quillmoor::StatisticsTimeGap gap);
    // A period tap: highlights the button, remembers the period for the next
    // visit (so the highlight and the numbers always agree) and shows it.
    void choosePeriod(QMButtonTextSelected* button, Quillmoor::StatisticsTimeGap gap);

    Quillmoor::StatisticsTimeGap getTimeGap() const { return _timeGap; }

    // Read by the menu's touch routing.
    QMButtonSmallIcons* buttonHome = nullptr;
    QMButtonTextSelected* buttonToday = nullptr;
    QMButtonTextSelected* buttonSevenDays = nullptr;
    QMButtonTextSelected* buttonAllTime = nullptr;
    engine::Label* gamesTitle = nullptr;
    engine::Label* timeTitle = nullptr;
    engine::Label* bestTitle = nullptr;
    engine::Label* averageTitle = nullptr;
    engine::Label* gamesValue = nullptr;
    engine::Label* timeValue = nullptr;
    engine::Label* bestValue = nullptr;
    engine::Label* averageValue = nullptr;

  private:
    QMTabStatistics() = default;
    static QMTabStatistics* _instance;

    std::vector<engine::Ref<QMButtonTextSelected>> _periodButtons;
    Quillmoor::StatisticsTimeGap _timeGap = Quillmoor::TODAY;
};
