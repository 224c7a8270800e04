// The statistics page on a real statistics database: the four figures of
// each period, their formats, the period buttons, and the numbers reloaded
// each time the page comes on screen.
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "game/progress/QMColorManager.h"
#include "game/menu/QMTabStatistics.h"
#include "game/progress/Statistics.h"
#include "game/ui/QMButtonTextSelected.h"

using Quillmoor::Statistics;

namespace {

constexpr int kDay = 86400;

class StatisticsTab : public menu_test::MenuFixture {
  protected:
    // A won match recorded `daysAgo` days before the test's today.
    void played(int daysAgo, int seconds, int score) {
        engine::WallClock::setFixed(menu_test::kStart - daysAgo * kDay);
        ASSERT_EQ(Statistics::getInstance()->addGamePlay(seconds, score), 0);
        engine::WallClock::setFixed(menu_test::kStart);
    }
    QMTabStatistics* open() {
        openMenu();
        showTab(QM_TAB_STATISTICS);
        return QMTabStatistics::getInstance();
    }
    static std::string figures(QMTabStatistics* t) {
        return t->gamesValue->getString() + " | " + t->timeValue->getString() + " | " +
               t->bestValue->getString() + " | " + t->averageValue->getString();
    }
    // The chosen button is the one painted in the chosen face colour.
    static bool chosen(QMButtonTextSelected* b) {
        return b->background->getColor() == QMColorManager::getColor3B(QMCOLOR_SELECTED_FACE);
    }
};

TEST_F(StatisticsTab, NoMatchesShowZeros) {
    QMTabStatistics* tab = open();
    EXPECT_EQ(figures(tab), "0 | 0s | 0 | 0.00");
    EXPECT_EQ(tab->getTitle()->getString(), "STATS");
    EXPECT_TRUE(chosen(tab->buttonToday));
    EXPECT_FALSE(chosen(tab->buttonSevenDays));
    EXPECT_TRUE(stage.env().log().contains("secondsFormated: 2m 11s"));
}

TEST_F(StatisticsTab, EachPeriodButtonShowsItsFigures) {
    played(0, 61, 7);
    played(0, 60, 8);      // today: 2 games, average 7.50
    played(3, 3600, 100);  // within the last seven days
    played(30, 5, 1);      // only all time
    QMTabStatistics* tab = open();
    EXPECT_EQ(figures(tab), "2 | 2m 1s | 8 | 7.50");

    struct Case {
        QMButtonTextSelected* QMTabStatistics::*button;
        const char* log;
        const char* want;
    } cases[] = {
        {&QMTabStatistics::buttonSevenDays, "stats->7days tap", "3 | 1h 2m 1s | 100 | 38.33"},
        {&QMTabStatistics::buttonAllTime, "stats->AllTime tap", "4 | 1h 2m 6s | 100 | 29.00"},
        {&QMTabStatistics::buttonToday, "stats->Today tap", "2 | 2m 1s | 8 | 7.50"},
    };
    for (const Case& c : cases) {
        tap(tab->*c.button);
        EXPECT_EQ(figures(tab), c.want) << c.log;
        EXPECT_TRUE(stage.env().log().contains(c.log));
        for (QMButtonTextSelected* b : {tab->buttonToday, tab->buttonSevenDays, tab->buttonAllTime})
            EXPECT_EQ(chosen(b), b == tab->*c.button) << c.log;
    }
}

TEST_F(StatisticsTab, AComingBackPageShowsNewMatchesForTheChosenPeriod) {
    played(10, 100, 7);
    QMTabStatistics* tab = open();
    tap(tab->buttonAllTime);
    EXPECT_EQ(figures(tab), "1 | 1m 40s | 7 | 7.00");
    showTab(QM_TAB_MAIN);
    played(0, 20, 8);
    showTab(QM_TAB_STATISTICS);
    // The highlight and the figures agree: still all time.
    EXPECT_TRUE(chosen(tab->buttonAllTime));
    EXPECT_EQ(figures(tab), "2 | 2m 0s | 8 | 7.50");
}

}  // namespace
