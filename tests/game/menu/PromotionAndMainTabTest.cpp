// The promotion page (its picture button that follows the promotion setting
// and the download, and where its links go) and the main page's layout and
// best score.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Configuration.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Textures.h"
#include "engine/services/Prefs.h"
#include "game/bridge/GameConfiguration.h"
#include "game/bridge/QMAdsHomeCove.h"
#include "game/menu/QMAdsHomeCoveButton.h"
#include "game/menu/QMTabMain.h"
#include "game/menu/QMTabPromotion.h"
#include "game/menu/QMTabSetting.h"
#include "game/progress/Params.h"
#include "game/progress/Points.h"
#include "game/ui/QMButtonPlay.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonTextOnOff.h"

using Quillmoor::Params;

namespace {

// Checks the promotion page through the links it opens, which the fixture collects in `opened` in
// tap order, and through the static QMAdsHomeCove fields that stand for a finished download. The
// picture button looks at those fields as frames run, so a test sets them and then runs a frame to
// see the change.
class PromotionTab : public menu_test::MenuFixture {
  protected:
    void TearDown() override {
        // These fields are static and outlive the menu, so a picture set by one test would
        // otherwise still be there for the next test in the same process.
        QMAdsHomeCove::AD_READY = false;
        QMAdsHomeCove::_adTexture = nullptr;
        QMAdsHomeCove::_adId.clear();
        MenuFixture::TearDown();
    }
    // No showTab() is needed here: the tests use the page right after openMenu().
    QMTabPromotion* open() {
        openMenu();
        return QMTabPromotion::getInstance();
    }
};

TEST_F(PromotionTab, TheLinksOpenTheirPages) {
    ASSERT_TRUE(engine::Configuration::shared().set(kConfigDeveloperPageLink,
                                                      "https://store.example.org/dev/Quillmoor"));
    QMTabPromotion* tab = open();
    tap(tab->buttonFacebook);
    tap(tab->buttonRate);
    tap(tab->buttonAd);  // before any promotion arrived: the studio's page
    // The three taps must give exactly three links before they are read by index: 0 for Facebook,
    // 1 for rating, 2 for the promotion.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], Params::getFACEBOOKLINK());
    EXPECT_NE(opened[1].find("com.quillmoor.marrowdale"), std::string::npos) << opened[1];
    EXPECT_EQ(opened[2], "https://store.example.org/dev/Quillmoor");
    EXPECT_TRUE(stage.env().log().contains("ad clicked tap"));
    EXPECT_FALSE(tab->buttonAd->isAdLoaded());
}

TEST_F(PromotionTab, TheDownloadedPictureReplacesThePlaceholderOnce) {
    QMTabPromotion* tab = open();
    // The ready flag alone is logged but swaps nothing; the button needs the texture as well, and
    // picks it up on a later frame.
    QMAdsHomeCove::AD_READY = true;  // ready but no picture yet: keeps waiting
    stage.runFrames(2);
    EXPECT_FALSE(tab->buttonAd->isAdLoaded());
    EXPECT_TRUE(stage.env().log().contains("QMAdsHomeCoveButton AD is READY!"));

    engine::Texture* picture = engine::Textures::shared().load("default1.png");
    ASSERT_NE(picture, nullptr);
    QMAdsHomeCove::_adTexture = picture;
    QMAdsHomeCove::_adId = "kicker";
    stage.runFrames(1);
    ASSERT_TRUE(tab->buttonAd->isAdLoaded());
    EXPECT_FALSE(tab->buttonAd->getPlaceholder()->isVisible());
    EXPECT_EQ(tab->buttonAd->getAdSprite()->getTexture(), picture);
    // The id is only the last part of the package name: "kicker" becomes com.quillmoor.kicker. The
    // tap target is compared whole, the opened link only for that package name.
    EXPECT_EQ(tab->buttonAd->tapTarget(), "market://details?id=com.quillmoor.kicker");
    tap(tab->buttonAd);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("com.quillmoor.kicker"), std::string::npos) << opened[0];
}

TEST_F(PromotionTab, PressingThePictureHighlightsItWithoutAClick) {
    QMTabPromotion* tab = open();
    press(menu_test::centre(tab->buttonAd));
    EXPECT_TRUE(tab->buttonAd->isSelected());
    EXPECT_TRUE(tab->buttonAd->getHighlight()->isVisible());
    // The finger lifts away from the button, and the highlight must still go out.
    release({0, 0});
    EXPECT_FALSE(tab->buttonAd->getHighlight()->isVisible());
}

TEST_F(PromotionTab, OurGamesInfoOffHidesThePromotion) {
    QMTabPromotion* tab = open();
    // Both are asserted visible first, so that their absence later can only come from the setting.
    ASSERT_TRUE(tab->buttonAd->isVisible());
    ASSERT_TRUE(tab->promotionLabel->isVisible());
    showTab(QM_TAB_SETTING);
    tap(QMTabSetting::getInstance()->buttonOurGamesInfo);
    ASSERT_FALSE(Params::getADSHOME());
    showTab(QM_TAB_PROMOTION);
    // This is still the page built before the setting changed, so it has to follow the setting on
    // coming back, not only when it is built.
    EXPECT_FALSE(tab->buttonAd->isVisible());
    EXPECT_FALSE(tab->promotionLabel->isVisible());
    EXPECT_TRUE(tab->buttonPlay->isVisible());
    // Hidden, it cannot be pressed.
    tap(tab->buttonAd);
    EXPECT_TRUE(opened.empty());

    // A later menu reads the setting when it is built.
    tab = open();
    // `tab` now points to the new menu's page, which starts out hidden because the setting is
    // still off.
    EXPECT_FALSE(tab->buttonAd->isVisible());
}

// Uses the fixture as it is; nothing here touches the static promotion fields, so there is nothing
// extra to reset.
class MainTab : public menu_test::MenuFixture {};

TEST_F(MainTab, TheBestScoreSitsAboveThePlayButton) {
    // The score is stored before the menu opens, so the page has it to show from the start.
    stage.env().store().setInt(Quillmoor::Points::kBestKey, 4321);
    openMenu();
    QMTabMain* tab = QMTabMain::getInstance();
    EXPECT_EQ(tab->bestScoreValue->getString(), "4321");
    EXPECT_EQ(tab->bestScoreTitle->getString(), "BEST SCORE");
    const float playY = tab->buttonPlay->getPositionY();
    // The title stands 20 units above the value, and both are measured from the play button, so
    // they move with it.
    EXPECT_FLOAT_EQ(tab->bestScoreTitle->getPositionY(), playY + 75);
    EXPECT_FLOAT_EQ(tab->bestScoreValue->getPositionY(), playY + 55);
    // Left to right: leaderboards, achievements, an empty middle, store, settings.
    const float mid = Params::VISIBLE_SIZE.width * 0.5f;
    EXPECT_LT(tab->buttonLeaderboards->getPositionX(), tab->buttonAchievements->getPositionX());
    EXPECT_LT(tab->buttonAchievements->getPositionX(), mid);
    EXPECT_GT(tab->buttonStore->getPositionX(), mid);
    EXPECT_LT(tab->buttonStore->getPositionX(), tab->buttonSettings->getPositionX());
    // The inner two icons mirror each other: with achievements 50 units left of the middle, the
    // store is 50 units right of it.
    EXPECT_FLOAT_EQ(tab->buttonStore->getPositionX() - mid,
                    mid - tab->buttonAchievements->getPositionX());
}

}  // namespace
