// The home screen by keyboard: every button of every page is reachable with
// Tab, keys press buttons through the same routing as touches, Left and
// Right past the end of a row and Page Up / Page Down turn the page (not
// while the prize box holds it), Escape leaves a page for the main page and
// closes the pop-ups, and an open pop-up keeps every key from the page.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MenuFixture.h"
#include "engine/core/Stage.h"
#include "game/match/QMSceneGame.h"
#include "game/menu/QMAdsHomeCoveButton.h"
#include "game/menu/QMPrizeBox.h"
#include "game/menu/QMTabMain.h"
#include "game/menu/QMTabPrize.h"
#include "game/menu/QMTabPromotion.h"
#include "game/menu/QMTabSetting.h"
#include "game/menu/QMTabStatistics.h"
#include "game/menu/QMTabStore.h"
#include "game/popups/QMPopUpGameMode.h"
#include "game/progress/Params.h"
#include "game/progress/Statistics.h"
#include "game/ui/QMButtonPlay.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "game/ui/QMButtonTextOnOff.h"
#include "game/ui/QMButtonTextSelected.h"
#include "game/ui/QMEUBox.h"

using Quillmoor::Params;

namespace {

class KeyboardMenu : public menu_test::MenuFixture {
  protected:
    void key(const std::string& name, int frames = 1) {
        stage.runner().key(name);
        stage.runFrames(frames);
    }
    engine::Node* focused() { return engine::Stage::shared().focus().getFocused(); }
    // Lets a 0.1 s pop-up opening or a 0.2 s page slide finish.
    void settle() { stage.runFrames(15); }
};

TEST_F(KeyboardMenu, TabReachesEveryButtonOfEveryPageAndStartsOnItsMainButton) {
    openMenu();
    QMTabMain* main = QMTabMain::getInstance();
    QMTabStatistics* stats = QMTabStatistics::getInstance();
    QMTabPromotion* promo = QMTabPromotion::getInstance();
    QMTabStore* store = QMTabStore::getInstance();
    QMTabSetting* setting = QMTabSetting::getInstance();
    QMTabPrize* prize = QMTabPrize::getInstance();
    struct Case {
        QM_TAB_TYPE tab;
        engine::Node* first;
        std::set<engine::Node*> all;
    } cases[] = {
        {QM_TAB_MAIN,
         main->buttonPlay,
         {main->buttonPlay, main->buttonPrize, main->buttonLeaderboards, main->buttonAchievements,
          main->buttonStore, main->buttonSettings}},
        {QM_TAB_STATISTICS,
         stats->buttonToday,
         {stats->buttonHome, stats->buttonToday, stats->buttonSevenDays, stats->buttonAllTime}},
        {QM_TAB_PROMOTION,
         promo->buttonPlay,
         {promo->buttonPlay, promo->buttonHome, promo->buttonRate, promo->buttonFacebook,
          promo->buttonAd}},
        // The chosen rock is on show: neither BUY nor SELECT.
        {QM_TAB_STORE,
         store->buttonPrev,
         {store->buttonHome, store->buttonPrev, store->buttonNext}},
        // The music toggle is hidden.
        {QM_TAB_SETTING,
         setting->buttonTutorial,
         {setting->buttonTutorial, setting->buttonSound, setting->buttonOurGamesInfo,
          setting->buttonVideoAds, setting->buttonHome}},
        {QM_TAB_PRIZE, prize->prizeBox->getBack(), {prize->prizeBox->getBack(), prize->buttonHome}},
    };
    for (const Case& c : cases) {
        showTab(c.tab);
        EXPECT_EQ(focused(), c.first) << c.tab;
        std::set<engine::Node*> seen;
        for (size_t i = 0; i < c.all.size() + 1; ++i) {
            key("tab");
            seen.insert(focused());
        }
        EXPECT_EQ(seen, c.all) << c.tab;
    }
}

TEST_F(KeyboardMenu, ArrowsPastTheRowAndPageKeysTurnThePagesAndEscapeComesHome) {
    openMenu();
    showTab(QM_TAB_MAIN);
    key("right");  // shows the focus on PLAY, alone in its row
    key("right");
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_STATISTICS);
    EXPECT_EQ(focused(), QMTabStatistics::getInstance()->buttonToday);
    key("escape");
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);
    EXPECT_TRUE(stage.env().log().contains("stats->home tap"));
    EXPECT_EQ(focused(), QMTabMain::getInstance()->buttonPlay);
    key("escape");  // on the main page Escape has nowhere to go
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);

    // Along the bottom row first, then the page.
    key("down");  // to the nearer icon on the left of the gap
    EXPECT_EQ(focused(), QMTabMain::getInstance()->buttonAchievements);
    key("left");
    EXPECT_EQ(focused(), QMTabMain::getInstance()->buttonLeaderboards);
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);
    key("left");
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_PROMOTION);

    for (int i = 0; i < 4; ++i) key("pageup");
    EXPECT_EQ(pager->getCurrentIndex(), 0) << "no page before the first";
    for (int i = 0; i < 7; ++i) key("pagedown");
    EXPECT_EQ(pager->getCurrentIndex(), pager->getTabCount() - 1) << "none after the last";
    key("escape");
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);
}

TEST_F(KeyboardMenu, StatisticsPeriodsAndSettingsTogglesByKeys) {
    openMenu();
    showTab(QM_TAB_STATISTICS);
    QMTabStatistics* stats = QMTabStatistics::getInstance();
    key("right");  // shows the focus on TODAY
    key("right");
    key("return");
    EXPECT_EQ(stats->getTimeGap(), Quillmoor::LAST_7_DAYS);
    key("right");
    key("space");
    EXPECT_EQ(stats->getTimeGap(), Quillmoor::ALL_TIME);
    EXPECT_TRUE(stage.env().log().contains("stats->AllTime tap"));

    showTab(QM_TAB_SETTING);
    QMTabSetting* setting = QMTabSetting::getInstance();
    const bool tutorial = Params::getTUTORIAL();
    key("return");  // the focus starts on TUTORIAL
    EXPECT_EQ(Params::getTUTORIAL(), !tutorial);
    key("down");
    EXPECT_EQ(focused(), setting->buttonSound);
    key("return");
    EXPECT_TRUE(QMSoundManager::getInstance()->isSoundOff());
    EXPECT_FALSE(setting->buttonSound->isOn());
    key("down");
    key("down");
    const bool videoAds = Params::getADSVIDEO();
    key("return");
    EXPECT_EQ(Params::getADSVIDEO(), !videoAds);
}

TEST_F(KeyboardMenu, ThePrizeBoxOpensByKeyHoldsThePageAndEscapeClosesIt) {
    openMenu();
    showTab(QM_TAB_PRIZE);
    QMTabPrize* prize = QMTabPrize::getInstance();
    ASSERT_TRUE(prize->prizeBox->isVisible());
    key("return");  // the box is where the focus starts
    ASSERT_TRUE(prize->prizeBox->isOpened());
    // While the prize comes out the page stays, and its home icon rests.
    key("pagedown");
    key("escape");
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_PRIZE);
    stage.runFrames(45);
    ASSERT_TRUE(prize->buttonX->isVisible());
    EXPECT_GT(Quillmoor::Coins::getCoinsAvailable(), 0u);
    EXPECT_EQ(focused(), prize->buttonX);
    key("escape");
    EXPECT_TRUE(stage.env().log().contains("prize->x tap"));
    EXPECT_FALSE(prize->prizeBox->isOpened());
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_PRIZE);
    // Now waiting for the next box: the video offer takes the focus.
    stage.runFrames(1);
    EXPECT_EQ(focused(), prize->buttonVideo);
    key("escape");
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);
}

TEST_F(KeyboardMenu, TheNoticeAndTheGameModePopUpTakeEveryKeyAndEscapeClosesThem) {
    openMenu(false);
    QMEUBox* eu = menu->getEuBox();
    settle();
    const int page = pager->getCurrentIndex();
    key("pagedown");
    EXPECT_EQ(pager->getCurrentIndex(), page) << "the page under the notice hears nothing";
    EXPECT_EQ(focused(), eu->buttonOk);
    key("left");
    EXPECT_EQ(focused(), eu->buttonSeeMore);
    key("return");
    ASSERT_EQ(opened.size(), 1u);  // the privacy page
    EXPECT_TRUE(QMEUBox::wasShown());
    settle();
    EXPECT_FALSE(eu->isShowing());

    showTab(QM_TAB_MAIN);
    QMPopUpGameMode* mode = menu->getGameModePopUp();
    key("return");  // PLAY
    settle();
    ASSERT_TRUE(mode->isOpened());
    EXPECT_EQ(focused(), mode->buttonSinglePlayer);
    key("escape");
    settle();
    EXPECT_FALSE(mode->isShowing());
    EXPECT_EQ(focused(), QMTabMain::getInstance()->buttonPlay) << "back where it was";
    key("return");
    settle();
    key("down");
    EXPECT_EQ(focused(), mode->buttonTwoPlayer);
    key("return");
    EXPECT_EQ(Params::getGAMEMODE(), TWO);
    engine::Scene* now = engine::Stage::shared().getScene();
    ASSERT_FALSE(now->getChildren().empty());
    EXPECT_NE(dynamic_cast<QMSceneGame*>(now->getChildren()[0]), nullptr) << "the match is on";
}

}  // namespace
