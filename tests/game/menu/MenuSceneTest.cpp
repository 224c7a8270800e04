// The home screen as a whole: the page a fresh start and a return from a
// match open on, the data-use notice on a new installation, the gift icon's
// pulse while a prize waits, and starting a match in the chosen mode.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Stage.h"
#include "engine/services/Prefs.h"
#include "game/menu/QMSceneMenu.h"
#include "game/menu/QMTabMain.h"
#include "game/menu/QMTabPrize.h"
#include "game/popups/QMPopUpGameMode.h"
#include "game/progress/Params.h"
#include "game/progress/PrizeManager.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "game/ui/QMEUBox.h"

using menu_test::centre;

namespace {

class MenuScene : public menu_test::MenuFixture {};

TEST_F(MenuScene, AFreshInstallationOpensOnThePromotionPageUnderTheNotice) {
    openMenu(false);
    stage.runFrames(6);
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_PROMOTION);
    ASSERT_TRUE(menu->getEuBox()->isOpened());
    EXPECT_TRUE(menu->popupOpened());

    // A sideways drag does not move the pager while the notice is open.
    const float x = pager->getContainer()->getPositionX();
    press({250, 300});
    moveTo({100, 300});
    release({100, 300});
    stage.runFrames(12);
    EXPECT_FLOAT_EQ(pager->getContainer()->getPositionX(), x);
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_PROMOTION);

    tap(menu->getEuBox()->buttonOk);
    stage.runFrames(12);
    EXPECT_FALSE(menu->popupOpened());
    EXPECT_TRUE(stage.env().store().getBool("QMEUBOX_SHOWN", false));

    // The next menu comes without it.
    openMenu(false);
    stage.runFrames(12);
    EXPECT_FALSE(menu->getEuBox()->isOpened());
}

TEST_F(MenuScene, SeeMoreClosesTheNoticeAndOpensThePrivacyPolicy) {
    openMenu(false);
    stage.runFrames(6);
    tap(menu->getEuBox()->buttonSeeMore);
    stage.runFrames(12);
    EXPECT_FALSE(menu->popupOpened());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("privacy"), std::string::npos) << opened[0];
}

TEST_F(MenuScene, AReturnFromAMatchShowsTheMainPageAtOnce) {
    QMSceneMenu::ALREADY_PLAYED = true;
    openMenu();
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);
    EXPECT_EQ(pager->getCurrentIndex(), 3);
    EXPECT_FLOAT_EQ(pager->getContainer()->getPositionX(),
                    -3 * Quillmoor::Params::VISIBLE_SIZE.width);
}

TEST_F(MenuScene, TheGiftPulsesExactlyWhileAPrizeWaits) {
    openMenu();  // a fresh timer: the first prize is due at once
    QMButtonSmallIcons* gift = QMTabMain::getInstance()->buttonPrize;
    stage.runFrames(1);
    ASSERT_TRUE(gift->isAnimating());
    stage.runFrames(3);
    EXPECT_NE(gift->icon->getScale(), 1.0f);  // mid-bounce

    Quillmoor::PrizeManager::getInstance()->givePrize(COINS_10);
    stage.runFrames(1);
    EXPECT_FALSE(gift->isAnimating());
    EXPECT_FLOAT_EQ(gift->icon->getScale(), 1.0f);

    // Six hours later it pulses again, whatever page is on screen.
    engine::WallClock::setFixed(menu_test::kStart + Quillmoor::PrizeManager::kWaitSeconds);
    stage.runFrames(1);
    EXPECT_TRUE(gift->isAnimating());
}

TEST_F(MenuScene, EachModeButtonStoresItsModeAndStartsAMatch) {
    struct Case {
        bool single;
        GAMEMODE mode;
    } cases[] = {{true, SINGLE}, {false, TWO}};
    for (const Case& c : cases) {
        QMSceneMenu::ALREADY_PLAYED = false;
        Quillmoor::Params::setGAMEMODE(c.single ? TWO : SINGLE);
        openMenu();
        menu->actionButtonPlay();
        stage.runFrames(7);
        QMPopUpGameMode* popUp = menu->getGameModePopUp();
        ASSERT_TRUE(popUp->isOpened());
        engine::Scene* before = engine::Stage::shared().getScene();
        tap(c.single ? popUp->buttonSinglePlayer : popUp->buttonTwoPlayer);
        EXPECT_EQ(Quillmoor::Params::getGAMEMODE(), c.mode);
        EXPECT_TRUE(QMSceneMenu::ALREADY_PLAYED);
        EXPECT_NE(engine::Stage::shared().getScene(), before);
    }
}

TEST_F(MenuScene, TheCloseIconShutsTheModeChoiceWithoutAMatch) {
    openMenu();
    menu->actionButtonPlay();
    stage.runFrames(7);
    engine::Scene* before = engine::Stage::shared().getScene();
    tap(menu->getGameModePopUp()->buttonClose);
    stage.runFrames(12);
    EXPECT_FALSE(menu->popupOpened());
    EXPECT_FALSE(QMSceneMenu::ALREADY_PLAYED);
    EXPECT_EQ(engine::Stage::shared().getScene(), before);
}

}  // namespace
