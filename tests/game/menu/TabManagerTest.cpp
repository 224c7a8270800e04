// The home screen's pager: where a new pager opens, slides and jumps, the
// swipe that follows the finger and settles by the 10 % rule, the focus
// calls the pages hear, and the page dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"
#include "game/menu/QMTab.h"
#include "game/menu/QMTabManager.h"
#include "game/progress/Params.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

// A page that writes down what the pager told it.
class RecordingTab : public QMTab {
  public:
    // The vector belongs to the fixture and the tab only borrows it. The pointer is stored before
    // initTab runs because focus() and unfocus() use it without a null check.
    static RecordingTab* createWithType(QM_TAB_TYPE type, std::vector<std::string>* calls) {
        return engine::makeFloating(new RecordingTab, [&](RecordingTab* t) {
            t->_calls = calls;
            return t->initTab(type);
        });
    }
    // Writes the number of the page type, not its position in the row: the statistics page stands
    // at index 4 but records "focus 200".
    void focus() override { _calls->push_back("focus " + std::to_string(_tabType)); }
    void unfocus() override { _calls->push_back("unfocus " + std::to_string(_tabType)); }

  private:
    std::vector<std::string>* _calls = nullptr;
};

class TabManager : public ::testing::Test {
  protected:
    void SetUp() override {
        W = Quillmoor::Params::VISIBLE_SIZE.width;
        std::vector<QMTab*> tabs;
        // The order of this list fixes the page indices the tests use: prize 0, store 1, promotion
        // 2, main 3, statistics 4, setting 5.
        for (QM_TAB_TYPE t : {QM_TAB_PRIZE, QM_TAB_STORE, QM_TAB_PROMOTION, QM_TAB_MAIN,
                              QM_TAB_STATISTICS, QM_TAB_SETTING})
            tabs.push_back(RecordingTab::createWithType(t, &calls));
        pager = QMTabManager::createWithTabs(tabs);
        stage.newScene()->addChild(pager);
        stage.runFrames(1);
        // Drops whatever the pages heard while the pager was being set up, so a test sees just the
        // calls its own moves cause.
        calls.clear();
    }
    // The row moves left as the index grows: page i fills the screen when this is -i * W.
    float x() const { return pager->getContainer()->getPositionX(); }
    // Which dots show the "on" colour.
    std::vector<int> dotsOn() const {
        std::vector<int> on;
        engine::Color4B c = QMColorManager::getColor4B(QMCOLOR_PAGE_DOT_ON);
        // A dot counts as lit when its opacity equals the alpha of the "on" colour; red, green and
        // blue are not compared, so the two dot colours must differ in alpha.
        for (int i = 0; i < pager->getTabCount(); ++i)
            if (pager->getDot(i)->getOpacity() == c.a) on.push_back(i);
        return on;
    }

    GameStage stage;
    std::vector<std::string> calls;
    QMTabManager* pager = nullptr;
    float W = 0;
};

TEST_F(TabManager, OpensOnThePromotionPageWithItsDotLit) {
    EXPECT_EQ(pager->getCurrentIndex(), 2);
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_PROMOTION);
    EXPECT_FLOAT_EQ(x(), -2 * W);
    EXPECT_EQ(dotsOn(), std::vector<int>{2});
    // Pages side by side; dots 1.5 widths apart, centred, 10 points up.
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(pager->getTab(i)->getPositionX(), i * W);
    float dw = pager->getDot(0)->getContentSize().width;
    EXPECT_FLOAT_EQ(pager->getDot(5)->getPositionX(), 5 * 1.5f * dw);
    // The row of dots spans 7.5 dot widths from the first position to the last, so it starts 3.75
    // widths left of the middle. With dots 8 wide, dot 5 sits at 60 and the layer at W / 2 - 30.
    EXPECT_FLOAT_EQ(pager->getDotsLayer()->getPositionX(), W * 0.5f - 5 * 1.5f * dw * 0.5f);
    EXPECT_FLOAT_EQ(pager->getDotsLayer()->getPositionY(), 10);
}

TEST_F(TabManager, AnimatedMoveSlidesInPointTwoSecondsButCountsAtOnce) {
    pager->move(4, true);
    // No frame has run yet: index, dots and focus calls change inside move() itself, while the row
    // still has to slide.
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_STATISTICS);
    EXPECT_EQ(dotsOn(), std::vector<int>{4});
    EXPECT_EQ(calls, (std::vector<std::string>{"unfocus 300", "focus 200"}));
    stage.runFrames(11);
    EXPECT_GT(x(), -4 * W);
    stage.runFrames(1);  // 12 frames = 0.2 s
    EXPECT_FLOAT_EQ(x(), -4 * W);

    pager->move(0, false);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(TabManager, OutOfRangeMovesAndUnknownTypesChangeNothing) {
    // -1 and 6 are the nearest indices outside the six pages. A refused move must not even refocus
    // the current page, hence the empty call list.
    for (int index : {-1, 6, 100}) pager->move(index, true);
    pager->gotoTab(static_cast<QM_TAB_TYPE>(700), true);
    // Longer than the 12 frames of a slide, so one started by mistake would show in x().
    stage.runFrames(15);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(pager->getCurrentIndex(), 2);
    EXPECT_FLOAT_EQ(x(), -2 * W);
    EXPECT_EQ(dotsOn(), std::vector<int>{2});
}

TEST_F(TabManager, GotoTheCurrentTabRefocusesIt) {
    pager->gotoTab(QM_TAB_SETTING, false);
    EXPECT_EQ(pager->getCurrentIndex(), 5);
    calls.clear();
    pager->gotoTab(QM_TAB_SETTING, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"unfocus 500", "focus 500"}));
    EXPECT_FLOAT_EQ(x(), -5 * W);
}

TEST_F(TabManager, SwipeSettlesByTheTenPercentRule) {
    const float T = W * 0.1f;
    // Positive travel leads to the next page, and exactly T is not enough: if W were 320, 32 would
    // stay and 32.01 would turn. Three widths still turn one page, and the first and last pages
    // have nowhere further to go.
    struct Case {
        int from;
        float delta;
        int to;
    } cases[] = {
        {2, T, 2},      {2, T + 0.01f, 3}, {2, -T, 2}, {2, -T - 0.01f, 1}, {2, 3 * W, 3},
        {2, -3 * W, 1}, {0, -80, 0},       {5, 80, 5}, {3, 0, 3},
    };
    for (const Case& c : cases) {
        pager->move(c.from, false);
        pager->swipeStart();
        // swipeMove takes the whole travel since the start, not an increment; were the two calls
        // added up, the row would stand at 1.5 times the delta.
        pager->swipeMove(c.delta * 0.5f);
        pager->swipeMove(c.delta);
        // The row follows the finger, past the ends too.
        EXPECT_FLOAT_EQ(x(), -c.from * W - c.delta) << c.from << " " << c.delta;
        calls.clear();
        pager->swipeEnd();
        EXPECT_EQ(pager->getCurrentIndex(), c.to) << c.from << " " << c.delta;
        stage.runFrames(12);
        EXPECT_FLOAT_EQ(x(), -c.to * W) << c.from << " " << c.delta;
        // Falling back to the same page still sends it an unfocus and a focus, just as gotoTab
        // does for the current page.
        if (c.to == c.from) {
            const std::string t = std::to_string(pager->getCurrentTabType());
            EXPECT_EQ(calls, (std::vector<std::string>{"unfocus " + t, "focus " + t}));
        }
    }
}

}  // namespace
