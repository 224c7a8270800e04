// The pop-up frame: its closed state, when it counts as opened through show,
// hide and show again (also a hide right after a show), where the panel
// slides from and to, and the EU notice with its stored flag, its texts and
// buttons, and the privacy page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Configuration.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/services/UrlOpener.h"
#include "game/bridge/GameConfiguration.h"
#include "game/progress/QMColorManager.h"
#include "game/ui/QMButtonText.h"
#include "game/ui/QMEUBox.h"
#include "game/ui/QMPopUp.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

// The bare frame, as every pop-up starts from.
class PlainPopUp : public QMPopUp {
  public:
    // makeFloating() gets the new object together with the init step to run on it. The result has
    // no parent yet; SetUp() adds it to the scene within the same frame.
    static PlainPopUp* create() {
        return engine::makeFloating(new PlainPopUp, [](PlainPopUp* p) { return p->init(); });
    }
};

// Holds one bare pop-up in a running scene and measures its animations in frames, 6 of them to a
// tenth of a second.
class PopUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = stage.newScene();
        popUp = PlainPopUp::create();
        popUp->setPosition(0, 0);
        scene->addChild(popUp, 2000);
        stage.runFrames(1);
    }
    // isOpened() after each of the next n frames.
    std::vector<bool> openedOver(int n) {
        // The first entry is the state after one frame, not the state at the call. Returning the
        // whole series lets one comparison show the exact frame at which the flag turns. With n =
        // 0 no frame runs and the result is empty.
        std::vector<bool> out;
        for (int i = 0; i < n; ++i) {
            stage.runFrames(1);
            out.push_back(popUp->isOpened());
        }
        return out;
    }
    // The full closed state, which must hold before the first show and again after each finished
    // hide. The panel's place and its half scale belong to it, because the next show starts its
    // slide from there.
    void expectClosed(QMPopUp* p) {
        EXPECT_FALSE(p->isOpened());
        EXPECT_EQ(p->getOpacity(), 0);
        EXPECT_FALSE(p->content->isVisible());
        EXPECT_EQ(p->content->getPosition(), engine::Vec2(p->size.width, 0));
        EXPECT_FLOAT_EQ(p->content->getScale(), 0.5f);
    }
    float W() const { return popUp->size.width; }

    GameStage stage;
    engine::Scene* scene = nullptr;
    PlainPopUp* popUp = nullptr;
};

TEST_F(PopUpTest, StartsClosedWithTheShadeClearAndThePanelOneScreenToTheRight) {
    expectClosed(popUp);
    EXPECT_EQ(popUp->size, engine::Size(320, 426));
    EXPECT_EQ(popUp->getContentSize(), popUp->size);
    // The pop-up node is itself the shade, so its colour and opacity are the shade's. The panel
    // hangs under content, which moves and scales on its own.
    EXPECT_EQ(popUp->getColor(), QMColorManager::getColor3B(QMCOLOR_SHADE));
    EXPECT_EQ(popUp->content->getZOrder(), 10);
    EXPECT_EQ(popUp->frame->getParent(), popUp->content);
    EXPECT_EQ(popUp->frame->getZOrder(), 10);
    EXPECT_EQ(popUp->frame->getContentSize(), engine::Size(260, 220));
    // Half of the 320 x 426 size, so the frame is centred once content has reached (0, 0).
    EXPECT_EQ(popUp->frame->getPosition(), engine::Vec2(160, 213));
    EXPECT_EQ(popUp->frame->getColor(), QMColorManager::getColor3B(QMCOLOR_BACKGROUND));
    EXPECT_EQ(popUp->frame->getOpacity(), 250);
    EXPECT_TRUE(popUp->frame->getFrame() != nullptr);
}

TEST_F(PopUpTest, OpensAfterATenthOfASecondAndClosesATenthAfterTheHide) {
    popUp->show();
    EXPECT_TRUE(popUp->content->isVisible());
    // Still closed for five frames: the scene underneath keeps its touches.
    EXPECT_EQ(openedOver(6), std::vector<bool>({false, false, false, false, false, true}));
    // The shade and the panel are finished in the same frame in which the pop-up starts to count
    // as opened, so no touch is taken by a panel still on the move.
    EXPECT_EQ(popUp->getOpacity(), 235);
    EXPECT_EQ(popUp->content->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(popUp->content->getScale(), 1.0f);

    popUp->hide();
    // Still open for five frames: its buttons keep taking touches.
    EXPECT_EQ(openedOver(6), std::vector<bool>({true, true, true, true, true, false}));
    EXPECT_FALSE(popUp->content->isVisible());
    // Slid out to the left, then put back on the right for the next show.
    EXPECT_EQ(popUp->content->getPosition(), engine::Vec2(W(), 0));
    // The shade fades after the panel has gone: 0.2 s after the call.
    EXPECT_EQ(popUp->getOpacity(), 235);
    // Six frames of the hide have run already. Five more make 11, when the shade is still fading,
    // and one more makes 12, or 0.2 s, when it is clear. isOpened() has been false since the
    // sixth, so the scene has its touches back during the fade.
    stage.runFrames(5);
    EXPECT_GT(popUp->getOpacity(), 0);
    stage.runFrames(1);
    expectClosed(popUp);
}

TEST_F(PopUpTest, PanelSlidesInFromTheRightAndOutToTheLeftEveryTime) {
    // The second round matters most: it slides in from the right again only if the first hide put
    // the panel back there after it left on the left.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        popUp->show();
        // Halfway through the 6-frame slide, so both place and scale must lie strictly between
        // their start and end values.
        stage.runFrames(3);
        float x = popUp->content->getPositionX();
        EXPECT_GT(x, 0);
        EXPECT_LT(x, W());
        EXPECT_GT(popUp->content->getScale(), 0.5f);
        EXPECT_LT(popUp->content->getScale(), 1.0f);
        stage.runFrames(3);
        ASSERT_TRUE(popUp->isOpened());

        popUp->hide();
        stage.runFrames(3);
        EXPECT_LT(popUp->content->getPositionX(), 0);
        EXPECT_GT(popUp->content->getPositionX(), -W());
        // More than the 12 frames a hide takes, so the shade has finished fading as well.
        stage.runFrames(20);
        expectClosed(popUp);
    }
}

TEST_F(PopUpTest, HideWithinATenthOfASecondOfShowNeverOpens) {
    // Hiding in the same frame, one frame later, and in the last frame before the sixth, at which
    // the pop-up would count as opened.
    for (int framesBeforeHide : {0, 1, 5}) {
        SCOPED_TRACE(framesBeforeHide);
        popUp->show();
        for (bool opened : openedOver(framesBeforeHide)) EXPECT_FALSE(opened);
        popUp->hide();
        // The show's pending step would set the flag within these 20 frames, so hide() has to
        // cancel it as well as start its own animation.
        for (bool opened : openedOver(20)) EXPECT_FALSE(opened);
        expectClosed(popUp);
    }
}

TEST_F(PopUpTest, ShowDuringTheHideComesBackFromWhereThePanelWas) {
    popUp->show();
    stage.runFrames(6);
    popUp->hide();
    // Half of the way out. The flag would fall at the sixth frame, so the pop-up still counts as
    // opened when it is shown again.
    stage.runFrames(3);
    float x = popUp->content->getPositionX();
    ASSERT_LT(x, 0);
    // Ten frames follow, more than the three the hide had left before closing. If its closing step
    // were still queued, the flag would drop and the panel would vanish in that time.
    popUp->show();
    // The hide's last steps never run: still open, and no jump to the right.
    for (bool opened : openedOver(10)) EXPECT_TRUE(opened);
    EXPECT_TRUE(popUp->content->isVisible());
    EXPECT_EQ(popUp->content->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(popUp->content->getScale(), 1.0f);
    EXPECT_EQ(popUp->getOpacity(), 235);
}

class EUBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = stage.newScene();
        // The notice is a singleton created on first use. The scene takes it in the same frame,
        // which matters because one without a parent goes at the end of the frame.
        box = QMEUBox::getInstance();
        box->setPosition(0, 0);
        scene->addChild(box, 2000);
        stage.runFrames(1);
    }
    // The opener is shared by the whole process, and one test installs a lambda that refers to its
    // own local list. It has to be replaced before that list's test is over for other code.
    void TearDown() override {
        engine::UrlOpener::shared().setOpener(&engine::UrlOpener::spawnXdgOpen);
    }

    GameStage stage;
    engine::Scene* scene = nullptr;
    QMEUBox* box = nullptr;
};

TEST_F(EUBoxTest, ClosingStoresTheFlagWhichOutlivesARestart) {
    EXPECT_FALSE(QMEUBox::wasShown());
    EXPECT_FALSE(stage.env().store().hasKey("QMEUBOX_SHOWN"));
    box->show();
    stage.runFrames(6);
    // Showing the notice is not enough; the flag is written by hide(), so a player who quits with
    // the notice open gets it again.
    EXPECT_FALSE(QMEUBox::wasShown());
    box->hide();
    // Stored at the call, not when the animation ends.
    EXPECT_TRUE(QMEUBox::wasShown());
    stage.runFrames(12);

    // The flag is read again after the restart, which shows that it was written to the store and
    // not just kept in memory.
    stage.env().restart();
    EXPECT_TRUE(QMEUBox::wasShown());
    // The default is false, so a missing key could not give true here.
    EXPECT_TRUE(stage.env().store().getBool("QMEUBOX_SHOWN", false));
}

TEST_F(EUBoxTest, HideStoresTheFlagEvenWhenTheNoticeNeverShowed) {
    // The flag depends on the call alone: hide() does not ask whether the notice was open.
    box->hide();
    stage.env().restart();
    EXPECT_TRUE(QMEUBox::wasShown());
    stage.runFrames(12);
    EXPECT_FALSE(box->isOpened());
}

TEST_F(EUBoxTest, PanelTextsAndButtonsSitWhereTheNoticeShowsThem) {
    // The centre of the frame, from which all places below are measured. The title sits at y 213 +
    // 85 = 298 and the buttons at 213 - 85 = 128.
    const engine::Vec2 f{160, 213};
    EXPECT_EQ(box->frame->getContentSize(), engine::Size(290, 240));
    struct Text {
        engine::Label* label;
        const char* font_text;
        float scale;
        engine::Vec2 at;
    } texts[] = {
        {box->titleLabel,
         "Information for users residing\n in the European Union",
         0.7f,
         {f.x, f.y + 85}},
        {box->bodyLabel,
         "We use device identifiers to personalise content\n and ads, to provide social media "
         "features and to\n analyse our traffic. We also share such identifiers\n and other "
         "information from your device with our\n social media, advertising and analytics "
         "partners.",
         0.6f,
         {f.x, f.y + 15}},
    };
    for (const Text& t : texts) {
        EXPECT_EQ(t.label->getString(), t.font_text);
        EXPECT_FLOAT_EQ(t.label->getScale(), t.scale);
        EXPECT_EQ(t.label->getPosition(), t.at);
        EXPECT_EQ(t.label->getColor(), engine::Color3B::black());
        // Texts and buttons are children of content, so they slide, scale and hide with the panel.
        EXPECT_EQ(t.label->getParent(), box->content);
        EXPECT_EQ(t.label->getZOrder(), 14);
        EXPECT_EQ(t.label->getHorizontalAlignment(), engine::TextHAlignment::Center);
    }
    // The body has four line breaks and must come to exactly five lines, so no line may wrap by
    // itself.
    EXPECT_EQ(box->bodyLabel->getLineCount(), 5);
    EXPECT_EQ(box->titleLabel->getLineCount(), 2);

    // OK is centred at x 245 and reaches from 205 to 285; See more is centred at 95 and reaches
    // from 30 to 160. The touch areas leave 45 points between them and stay within the frame's 15
    // to 305.
    struct Button {
        QMButtonText* button;
        const char* text;
        engine::Size size;
        engine::Vec2 at;
    } buttons[] = {{box->buttonOk, "OK", {80, 40}, {f.x + 85, f.y - 85}},
                   {box->buttonSeeMore, "See more...", {130, 40}, {f.x - 65, f.y - 85}}};
    for (const Button& b : buttons) {
        EXPECT_EQ(b.button->label->getString(), b.text);
        EXPECT_EQ(b.button->getContentSize(), b.size);
        EXPECT_EQ(b.button->getPosition(), b.at);
        EXPECT_EQ(b.button->getParent(), box->content);
        EXPECT_EQ(b.button->getZOrder(), 110);
    }
}

TEST_F(EUBoxTest, SeeMoreOpensTheConfiguredPrivacyPage) {
    std::vector<std::string> opened;
    // Records the address and reports success, so no browser is started by the test.
    engine::UrlOpener::shared().setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    declareGameConfiguration();
    // The first call uses the declared default, the second the value set in between, so the link
    // is read at each call and not remembered.
    EXPECT_TRUE(QMEUBox::openPrivacyPolicy());
    ASSERT_TRUE(engine::Configuration::shared().set(kConfigPrivacyPolicyLink,
                                                      "https://example.org/data-use"));
    EXPECT_TRUE(QMEUBox::openPrivacyPolicy());
    EXPECT_EQ(opened, std::vector<std::string>({"https://quillmoor.example.org/privacy",
                                                "https://example.org/data-use"}));

    // A page that cannot be opened is reported, not claimed.
    engine::UrlOpener::shared().setOpener([](const std::string&) { return false; });
    EXPECT_FALSE(QMEUBox::openPrivacyPolicy());
    EXPECT_TRUE(stage.env().log().contains("could not be opened"));
}

TEST(PopUpSingleton, ANewSceneGetsAFreshClosedNotice) {
    GameStage stage;
    engine::Scene* first = stage.newScene();
    QMEUBox* box = QMEUBox::getInstance();
    // While the notice lives, each request gives the same object, so asking again does not lose
    // its state.
    EXPECT_EQ(QMEUBox::getInstance(), box);
    first->addChild(box, 2000);
    box->show();
    stage.runFrames(6);
    ASSERT_TRUE(box->isOpened());
    ASSERT_EQ(QMEUBox::existingInstance(), box);

    stage.newScene();
    stage.runFrames(1);  // the old scene and its notice go at the end of this frame
    // Destroying the node with its scene must also clear the singleton's pointer, or the next
    // request would return a dead object. The pointer held in box is no longer valid from here on.
    EXPECT_EQ(QMEUBox::existingInstance(), nullptr);
    QMEUBox* fresh = QMEUBox::getInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isOpened());
    EXPECT_FALSE(fresh->content->isVisible());
    EXPECT_EQ(fresh->getOpacity(), 0);

    // One that no scene took goes at the end of its frame too.
    stage.runFrames(1);
    // Nobody added the fresh notice to a scene. Code that asks for the instance has to give it a
    // parent within the same frame and must not keep the bare pointer for later.
    EXPECT_EQ(QMEUBox::existingInstance(), nullptr);
}

}  // namespace
