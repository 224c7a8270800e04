// The menu's one touch listener: a button fires when the touch that began on
// it ends anywhere, unless it travelled more than 10 points sideways on a
// page that allows swipes; pop-ups take every touch while open; the prize
// box goes by where the touch ends.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "game/menu/QMPrizeBox.h"
#include "game/menu/QMTabMain.h"
#include "game/menu/QMTabPrize.h"
#include "game/menu/QMTabSetting.h"
#include "game/menu/QMTabStatistics.h"
#include "game/popups/QMPopUpGameMode.h"
#include "game/progress/Params.h"
#include "game/ui/QMButtonPlay.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "game/ui/QMEUBox.h"

using menu_test::centre;

namespace {

class TouchRouting : public menu_test::MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        if (IsSkipped()) return;
        openMenu();
        showTab(QM_TAB_MAIN);
    }
    float x() const { return pager->getContainer()->getPositionX(); }
    float W() const { return Quillmoor::Params::VISIBLE_SIZE.width; }
};

TEST_F(TouchRouting, IconsSlideToTheirPagesAndHomeIconsComeBack) {
    tap(QMTabMain::getInstance()->buttonSettings);
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_SETTING);
    stage.runFrames(6);
    EXPECT_GT(x(), -5 * W());  // still sliding
    EXPECT_LT(x(), -3 * W());
    stage.runFrames(6);  // 0.2 s
    EXPECT_FLOAT_EQ(x(), -5 * W());

    tap(QMTabSetting::getInstance()->buttonHome);
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);
    EXPECT_TRUE(stage.env().log().contains("setting->home tap"));
    stage.runFrames(12);
    EXPECT_FLOAT_EQ(x(), -3 * W());
}

TEST_F(TouchRouting, TravelDecidesBetweenATapAndASwipe) {
    struct Case {
        const char* name;
        engine::Vec2 travel;
        bool fires;
    } cases[] = {
        {"vertical drag off the button", {0, 120}, true},
        {"exactly 10 sideways", {-10, 0}, true},
        {"11 sideways", {-11, 0}, false},
        {"11 the other way", {11, 0}, false},
    };
    QMButtonSmallIcons* store = QMTabMain::getInstance()->buttonStore;
    for (const Case& c : cases) {
        showTab(QM_TAB_MAIN);
        engine::Vec2 at = centre(store);
        press(at);
        ASSERT_TRUE(store->isSelected()) << c.name;
        moveTo(at + c.travel);
        EXPECT_EQ(store->isSelected(), c.fires) << c.name;
        EXPECT_EQ(store->highlight->isVisible(), c.fires) << c.name;
        EXPECT_EQ(menu->isSwiping(), !c.fires) << c.name;
        release(at + c.travel);
        EXPECT_EQ(pager->getCurrentTabType(), c.fires ? QM_TAB_STORE : QM_TAB_MAIN) << c.name;
        EXPECT_FALSE(store->isSelected()) << c.name;
        stage.runFrames(12);
    }
}

TEST_F(TouchRouting, ASwipeFollowsTheFingerFromWhereTheTouchBegan) {
    press({200, 300});
    moveTo({180, 300});
    moveTo({150, 300});
    EXPECT_FLOAT_EQ(x(), -3 * W() - 50);  // 50 from the start, not 30 from the last move
    moveTo({120, 300});
    release({120, 300});
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_STATISTICS);
    stage.runFrames(12);
    EXPECT_FLOAT_EQ(x(), -4 * W());
}

TEST_F(TouchRouting, AnOpenPopUpTakesEveryTouch) {
    tap(QMTabMain::getInstance()->buttonPlay);
    stage.runFrames(6);
    QMPopUpGameMode* popUp = menu->getGameModePopUp();
    ASSERT_TRUE(popUp->isOpened());

    // The settings icon lies under the shade: nothing happens.
    tap(QMTabMain::getInstance()->buttonSettings);
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);

    // A sideways drag leaves the pager but cancels the press on "Two player".
    engine::Vec2 at = centre(popUp->buttonTwoPlayer);
    press(at);
    ASSERT_TRUE(popUp->buttonTwoPlayer->isSelected());
    moveTo(at + engine::Vec2{60, 0});
    EXPECT_FALSE(popUp->buttonTwoPlayer->isSelected());
    release(at + engine::Vec2{60, 0});
    EXPECT_FLOAT_EQ(x(), -3 * W());
    EXPECT_FALSE(QMSceneMenu::ALREADY_PLAYED);
    EXPECT_TRUE(popUp->isOpened());
}

TEST_F(TouchRouting, ACancelledTouchFiresNothingLater) {
    QMButtonSmallIcons* settings = QMTabMain::getInstance()->buttonSettings;
    press(centre(settings));
    ASSERT_TRUE(settings->isSelected());
    step([] { engine::Stage::shared().queueTouch(engine::TouchPhase::Cancelled, {}); });
    EXPECT_FALSE(settings->isSelected());
    tap({160, 300});  // a later touch on nothing
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);

    // A swipe cut off half-way settles on a page.
    press({250, 300});
    moveTo({150, 300});
    step([] { engine::Stage::shared().queueTouch(engine::TouchPhase::Cancelled, {}); });
    EXPECT_FALSE(menu->isSwiping());
    stage.runFrames(12);
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_STATISTICS);
    EXPECT_FLOAT_EQ(x(), -4 * W());
}

TEST_F(TouchRouting, ASwipeBegunJustBeforeANoticeOpensStillSettles) {
    // A new player's menu: the data-use notice takes 0.1 s to open, and a
    // finger already on its way keeps its swipe.
    stage.env().store().removeKey("QMEUBOX_SHOWN");
    openMenu(false);
    const int start = pager->getCurrentIndex();
    press({250, 300});
    moveTo({200, 300});
    ASSERT_TRUE(menu->isSwiping());
    stage.runFrames(10);
    ASSERT_TRUE(menu->popupOpened());
    moveTo({150, 300});
    release({150, 300});
    EXPECT_FALSE(menu->isSwiping());
    stage.runFrames(12);
    EXPECT_EQ(pager->getCurrentIndex(), start + 1);
    EXPECT_FLOAT_EQ(x(), -(start + 1) * W());  // on a page, not between two

    // The notice still works, and the next swipe is an ordinary one.
    tap(centre(menu->getEuBox()->buttonOk));
    stage.runFrames(12);
    EXPECT_FALSE(menu->popupOpened());
    press({250, 300});
    moveTo({150, 300});
    release({150, 300});
    stage.runFrames(12);
    EXPECT_FLOAT_EQ(x(), -(start + 2) * W());
}

TEST_F(TouchRouting, OnlyThePageOnScreenTakesTouches) {
    // The statistics page's home icon sits where nothing of the main page is;
    // pressing that spot on the main page selects nothing there.
    QMButtonSmallIcons* statsHome = QMTabStatistics::getInstance()->buttonHome;
    press({centre(statsHome).x + 4 * W(), centre(statsHome).y});
    EXPECT_FALSE(statsHome->isSelected());
    for (const auto& b : menu->getButtons()) EXPECT_FALSE(b->isSelected());
    release({0, 0});
}

TEST_F(TouchRouting, TheOpenPrizeBoxHoldsTheHomeIconAndTheSwipeBack) {
    showTab(QM_TAB_PRIZE);
    QMTabPrize* prize = QMTabPrize::getInstance();
    stage.runFrames(1);
    ASSERT_TRUE(prize->prizeBox->isVisible());

    // Begins beside the box, ends on it: the box opens.
    engine::Vec2 box = centre(prize->prizeBox);
    press(box + engine::Vec2{0, -150});
    moveTo(box + engine::Vec2{5, -60});
    release(box);
    EXPECT_TRUE(prize->prizeBox->isOpened());
    EXPECT_TRUE(prize->isSwipeBlocked());

    press(centre(prize->buttonHome));
    EXPECT_FALSE(prize->buttonHome->isSelected());
    release(centre(prize->buttonHome));
    press({250, 300});
    moveTo({100, 300});
    release({100, 300});
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_PRIZE);
    EXPECT_FLOAT_EQ(x(), 0);

    stage.runFrames(45);  // the reveal is over: the close icon shows
    ASSERT_TRUE(prize->buttonX->isVisible());
    tap(prize->buttonX);
    EXPECT_TRUE(stage.env().log().contains("prize->x tap"));
    EXPECT_FALSE(prize->isSwipeBlocked());
    tap(prize->buttonHome);
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);
}

}  // namespace
