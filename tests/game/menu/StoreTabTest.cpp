// The store page: the coin total that rolls to the real value, BUY enabled
// only with enough coins, buying and choosing through the page's buttons,
// and the return to the chosen rock whenever the page comes on screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MenuFixture.h"
#include "engine/render/Label.h"
#include "engine/services/Prefs.h"
#include "game/match/Rock.h"
#include "game/menu/QMStoreView.h"
#include "game/menu/QMTabStore.h"
#include "game/progress/Coins.h"
#include "game/progress/Params.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"

namespace {

class StoreTab : public menu_test::MenuFixture {
  protected:
    QMTabStore* open(unsigned int coins) {
        setCoins(coins);
        openMenu();
        showTab(QM_TAB_STORE);
        stage.runFrames(12);
        return QMTabStore::getInstance();
    }
};

TEST_F(StoreTab, TheCoinTotalRollsUpByDigitsWithoutOvershooting) {
    struct Case {
        unsigned int coins;
    } cases[] = {{0}, {7}, {12345}, {2000000}};
    for (const Case& c : cases) {
        // A new page counts from 0, a step a frame; the step shrinks with the distance.
        setCoins(c.coins);
        openMenu();
        QMTabStore* tab = QMTabStore::getInstance();
        int shown = tab->getDisplayedCoins(), frames = 0;
        while (shown != static_cast<int>(c.coins) && frames < 100) {
            int before = shown;
            stage.runFrames(1);
            shown = tab->getDisplayedCoins();
            int d = static_cast<int>(c.coins) - before, step = shown - before;
            ASSERT_GT(step, 0) << c.coins;
            ASSERT_LE(shown, static_cast<int>(c.coins)) << c.coins;
            if (d >= 10000 && d < 100000) {
                EXPECT_GE(step, 5000);
                EXPECT_LE(step, 9999);
            }
            if (d < 10) {
                EXPECT_EQ(step, 1);
            }
            ++frames;
        }
        EXPECT_EQ(shown, static_cast<int>(c.coins));
        EXPECT_EQ(tab->coinsLabel->getString(), std::to_string(c.coins));
    }
}

TEST_F(StoreTab, RollStepTable) {
    struct Case {
        int shown, real, low, high;
    } cases[] = {{0, 5, 1, 1},
                 {0, 10, 5, 9},
                 {0, 99, 5, 9},
                 {0, 100, 50, 99},
                 {0, 999, 50, 99},
                 {0, 1000, 500, 999},
                 {0, 10000, 5000, 9999},
                 {0, 100000, 50000, 99999},
                 {0, 5000000, 500000, 999999},
                 {100, 0, 50, 99},
                 {3, 0, 1, 1}};
    for (const Case& c : cases) {
        for (int i = 0; i < 50; ++i) {
            int next = QMTabStore::rollStep(c.shown, c.real);
            int step = std::abs(next - c.shown);
            EXPECT_GE(step, c.low) << c.shown << "->" << c.real;
            EXPECT_LE(step, c.high) << c.shown << "->" << c.real;
            EXPECT_TRUE(c.real >= c.shown ? next <= c.real : next >= c.real);
        }
    }
}

TEST_F(StoreTab, BuyIsEnabledOnlyWithEnoughCoins) {
    QMTabStore* tab = open(40);  // rock 1 costs 50
    tap(tab->buttonNext);
    stage.runFrames(1);
    ASSERT_TRUE(tab->buttonBuy->isVisible());
    EXPECT_FALSE(tab->buttonSelect->isVisible());
    EXPECT_FALSE(tab->buttonBuy->isEnabled());

    // A disabled BUY cannot be pressed and buys nothing.
    press(menu_test::centre(tab->buttonBuy));
    EXPECT_FALSE(tab->buttonBuy->isSelected());
    release(menu_test::centre(tab->buttonBuy));
    EXPECT_FALSE(Rock::isRockWithTypeUnlocked(static_cast<RockType>(1)));
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), 40u);
    tab->actionBuy();  // the page checks again
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), 40u);

    Quillmoor::Coins::addCoins(10);
    stage.runFrames(1);
    EXPECT_TRUE(tab->buttonBuy->isEnabled());
}

TEST_F(StoreTab, BuyingPaysUnlocksAndOffersSelect) {
    QMTabStore* tab = open(60);
    tap(tab->buttonNext);
    stage.runFrames(20);
    tap(tab->buttonBuy);
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), 10u);
    EXPECT_EQ(stage.env().store().getInt(Quillmoor::Coins::kCoinsKey, -1), 10);
    EXPECT_TRUE(Rock::isRockWithTypeUnlocked(static_cast<RockType>(1)));
    EXPECT_FALSE(tab->storeView->getPriceLabel()->isVisible());
    EXPECT_EQ(Rock::getRockSelected(), 0);  // buying does not choose
    stage.runFrames(1);
    EXPECT_FALSE(tab->buttonBuy->isVisible());
    EXPECT_TRUE(tab->buttonSelect->isVisible());

    tap(tab->buttonSelect);
    EXPECT_EQ(Rock::getRockSelected(), 1);
    stage.runFrames(1);
    EXPECT_FALSE(tab->buttonSelect->isVisible());  // the chosen rock shows neither
    EXPECT_FALSE(tab->buttonBuy->isVisible());

    // The total rolls down to what is left.
    stage.runFrames(30);
    EXPECT_EQ(tab->coinsLabel->getString(), "10");
}

TEST_F(StoreTab, TwoTapsOnBuyInOneFramePayOnce) {
    // A double click in a slow frame: both taps arrive before the page's
    // update has turned BUY into SELECT.
    QMTabStore* tab = open(120);  // rock 1 costs 50
    tap(tab->buttonNext);
    stage.runFrames(20);
    ASSERT_TRUE(tab->buttonBuy->isEnabled());
    const engine::Vec2 at = menu_test::centre(tab->buttonBuy);
    step([&] {
        for (int i = 0; i < 2; ++i) {
            stage.runner().press(at);
            stage.runner().release(at);
        }
    });
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), 70u);
    EXPECT_EQ(stage.env().store().getInt(Quillmoor::Coins::kCoinsKey, -1), 70);
    EXPECT_TRUE(Rock::isRockWithTypeUnlocked(static_cast<RockType>(1)));

    // Called again on a rock that is already unlocked, it takes nothing.
    tab->actionBuy();
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), 70u);
}

TEST_F(StoreTab, CoinsAndPricesSitBesideTheirCoinFullyOnScreen) {
    // Boxes in the page's own space, which is one screen.
    const float W = Quillmoor::Params::VISIBLE_SIZE.width;
    const float H = Quillmoor::Params::VISIBLE_SIZE.height;
    auto onScreen = [&](const engine::Rect& r) {
        return r.minX() >= 0 && r.maxX() <= W && r.minY() >= 0 && r.maxY() <= H;
    };
    for (unsigned int coins : {0u, 7u, 123456u}) {
        SCOPED_TRACE(coins);
        QMTabStore* tab = open(coins);
        stage.runFrames(30);  // the total has rolled to its value
        const engine::Rect icon = tab->coinIcon->getBoundingBox();
        const engine::Rect total = tab->coinsLabel->getBoundingBox();
        EXPECT_TRUE(onScreen(icon));
        EXPECT_TRUE(onScreen(total));
        EXPECT_LE(total.maxX(), icon.minX());
        EXPECT_GT(total.maxX(), icon.minX() - 8);  // beside it, not far off
    }

    // Short and long prices: the coin starts after the last digit, and the
    // pair stays centred under the name.
    QMTabStore* tab = open(0);
    QMStoreView* view = tab->storeView;
    for (int type : {1, 24}) {
        SCOPED_TRACE(type);
        view->moveToPos(type);
        stage.runFrames(15);
        ASSERT_EQ(view->getPriceLabel()->getString(),
                  std::to_string(Rock::getRockUnlockPrice(static_cast<RockType>(type))));
        const engine::Rect price = view->getPriceLabel()->getBoundingBox();
        const engine::Rect coin = view->getPriceCoinIcon()->getBoundingBox();
        EXPECT_TRUE(onScreen(price));
        EXPECT_TRUE(onScreen(coin));
        EXPECT_LE(price.maxX(), coin.minX());
        EXPECT_NEAR((price.minX() + coin.maxX()) / 2, W / 2, 1);
    }
}

TEST_F(StoreTab, ArrowsWrapAndTheChosenRockComesBackOnFocus) {
    QMTabStore* tab = open(0);
    tap(tab->buttonPrev);
    EXPECT_EQ(tab->storeView->getCurrent(), 24);
    tap(tab->buttonNext);
    tap(tab->buttonNext);
    EXPECT_EQ(tab->storeView->getCurrent(), 1);
    tap(tab->buttonHome);
    EXPECT_EQ(pager->getCurrentTabType(), QM_TAB_MAIN);
    pager->gotoTab(QM_TAB_STORE, true);
    EXPECT_EQ(tab->storeView->getCurrent(), 0);
}

}  // namespace
