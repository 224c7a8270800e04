// The prize box: the blinking "TAP TO OPEN", the 0.7 s opening that pays at
// its end, a second tap that pays nothing, closing, and a fair draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "game/menu/QMPrize.h"
#include "game/menu/QMPrizeBox.h"
#include "game/progress/Coins.h"
#include "game/progress/PrizeManager.h"
#include "game/progress/Share.h"

namespace {

// Drives a prize box frame by frame on a bare scene, with no prize page around it.
// openAndGetPrize() draws a prize and starts the reveal, runFrames() carries it to its end, where
// the payment reaches Coins, and hideDarkBg() closes the box before or after that point. A frame
// is 1/60 s, so the 0.7 s reveal ends on frame 42.
class PrizeBox : public menu_test::MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so without this check the rest
        // of the setup would still run.
        if (IsSkipped()) return;
        std::vector<QMPrize*> prizes = {
            QMPrize::createWithSpriteNameAndPrizeName("qm_coin.png", COINS_10, "10x COINS"),
            QMPrize::createWithSpriteNameAndPrizeName("qm_coin.png", COINS_25, "25x COINS"),
            QMPrize::createWithSpriteNameAndPrizeName("qm_coin.png", COINS_50, "50x COINS")};
        box = QMPrizeBox::createWithPrizes(prizes);
        box->setPosition(160, 213);
        stage.newScene()->addChild(box);
        stage.runFrames(1);
    }
    QMPrizeBox* box = nullptr;
};

TEST_F(PrizeBox, ANewBoxBlinksTapToOpen) {
    engine::Label* label = box->getTapToOpenLabel();
    EXPECT_TRUE(label->isVisible());
    // Out over 0.5 s and back in over 0.5 s, again and again.
    std::vector<int> faded, full;
    // A blink takes 60 frames and SetUp has already run one, so the label is fully faded near
    // frames 29 and 89. The next time, near 149, lies outside the loop, which is why exactly two
    // are expected.
    for (int frame = 1; frame <= 125; ++frame) {
        stage.runFrames(1);
        if (label->getOpacity() == 0) faded.push_back(frame);
        if (label->getOpacity() == 255) full.push_back(frame);
    }
    ASSERT_EQ(faded.size(), 2u);
    ASSERT_GE(full.size(), 2u);
    EXPECT_EQ(faded[1] - faded[0], 60);
    EXPECT_EQ(full[0] - faded[0], 30);
    EXPECT_FALSE(box->isDarkBgShowed());
    EXPECT_FALSE(box->getDescriptionLabel()->isVisible());
}

TEST_F(PrizeBox, OpeningPaysOnceAtTheEndOfTheReveal) {
    box->openAndGetPrize();
    ASSERT_TRUE(box->isOpened());
    QMPrize* prize = box->getPrize();
    ASSERT_NE(prize, nullptr);
    EXPECT_FALSE(box->getTapToOpenLabel()->isVisible());
    EXPECT_EQ(prize->getParent(), box);
    EXPECT_EQ(prize->getZOrder(), 15);

    // 41 frames are about 0.683 s, one frame short of the end. The same prize pointer after the
    // second tap shows that nothing was drawn again, and the payment on the very next frame shows
    // that the reveal did not restart.
    stage.runFrames(41);
    box->openAndGetPrize();  // a second tap during the opening
    EXPECT_EQ(box->getPrize(), prize);
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), 0u);
    EXPECT_FALSE(box->isDarkBgShowed());

    stage.runFrames(1);  // 0.7 s
    // The draw is random, so the expected sum comes from the drawn prize: COINS_10, for one, has
    // to pay 10.
    const unsigned int paid = QMPrizeCoins(prize->getPrizeName());
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), paid);
    EXPECT_TRUE(box->isDarkBgShowed());
    EXPECT_EQ(prize->getZOrder(), 215);
    EXPECT_FLOAT_EQ(prize->getPositionY(), 100);
    EXPECT_FLOAT_EQ(box->getLid()->getPositionY(), 500);  // from where it stood
    EXPECT_EQ(box->getDescriptionLabel()->getString(), prize->getPrizeDescription());
    EXPECT_TRUE(box->getDescriptionLabel()->isVisible());
    EXPECT_FALSE(Quillmoor::PrizeManager::getInstance()->isPrizeAvailable());

    box->openAndGetPrize();  // and after it
    // 60 frames outlast another 42-frame reveal, so a second payment would show up by now.
    stage.runFrames(60);
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), paid);
}

TEST_F(PrizeBox, ClosingPutsTheLidBackAndThePrizeAway) {
    box->openAndGetPrize();
    stage.runFrames(42);
    QMPrize* prize = box->getPrize();
    box->hideDarkBg();
    EXPECT_FALSE(box->isOpened());
    EXPECT_FALSE(box->isDarkBgShowed());
    EXPECT_FALSE(box->getDescriptionLabel()->isVisible());
    EXPECT_EQ(box->getLid()->getPosition(), engine::Vec2(0, 0));
    // The prize is read after it has left the box, so it must stay alive without a parent.
    EXPECT_EQ(prize->getParent(), nullptr);
    // The box opens again with its prizes intact.
    box->openAndGetPrize();
    EXPECT_TRUE(box->isOpened());
    ASSERT_NE(box->getPrize(), nullptr);
    // A reveal leaves its prize at y 100, so one that is drawn again must have been put back to
    // its start.
    EXPECT_EQ(box->getPrize()->getPosition(), engine::Vec2(0, 0));
}

TEST_F(PrizeBox, ARevealWithNoPrizeDuePaysNothingAndClosesTheBox) {
    Quillmoor::PrizeManager::getInstance()->givePrize(COINS_10);  // this wait's prize
    ASSERT_EQ(Quillmoor::Coins::getCoinsAvailable(), 10u);
    // Whether a prize is due is settled at the end of the reveal, not at the tap: the box starts
    // opening as usual and closes itself on frame 42.
    box->openAndGetPrize();
    stage.runFrames(42);
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), 10u);
    EXPECT_FALSE(box->isOpened());
    EXPECT_FALSE(box->isDarkBgShowed());
    EXPECT_FALSE(box->getDescriptionLabel()->isVisible());
    EXPECT_TRUE(stage.env().log().contains("prize: no prize is due"));
}

TEST_F(PrizeBox, EachPrizeComesUpAboutAThirdOfTheTime) {
    std::map<QMPrizeName, int> seen;
    const int n = 900;
    // Each round has to close the box, because an open one ignores openAndGetPrize() and would
    // keep its prize.
    for (int i = 0; i < n; ++i) {
        box->openAndGetPrize();
        seen[box->getPrize()->getPrizeName()]++;
        box->hideDarkBg();  // before the reveal: nothing is paid
    }
    EXPECT_EQ(Quillmoor::Coins::getCoinsAvailable(), 0u);
    for (QMPrizeName p : {COINS_10, COINS_25, COINS_50}) {
        // The fair share is 300 of 900, with a standard deviation of about 14. Counts from 226 to
        // 374 pass, so chance alone hardly ever fails this.
        EXPECT_GT(seen[p], n / 3 - 75) << p;
        EXPECT_LT(seen[p], n / 3 + 75) << p;
    }
}

TEST_F(PrizeBox, TheDrawWithAFixedSeedIsRepeatable) {
    auto draws = [&] {
        // Seeding inside the lambda starts both series from the same generator state.
        engine::Random::seed(20240303);
        std::vector<QMPrizeName> got;
        for (int i = 0; i < 30; ++i) {
            box->openAndGetPrize();
            got.push_back(box->getPrize()->getPrizeName());
            box->hideDarkBg();
        }
        return got;
    };
    std::vector<QMPrizeName> first = draws();
    EXPECT_EQ(draws(), first);
    // A draw stuck on one prize would be repeatable too, so each prize must also turn up among the
    // 30.
    for (QMPrizeName p : {COINS_10, COINS_25, COINS_50})
        EXPECT_NE(std::count(first.begin(), first.end(), p), 0) << p;
}

}  // namespace
