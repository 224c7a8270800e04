// The hit burst's pop-up timing and flip, and the outfit pieces' pictures,
// colours and wear stages.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/SpriteFrame.h"
#include "game/progress/QMColorManager.h"
#include "game/match/Boom.h"
#include "game/match/Boot.h"
#include "game/match/Pants.h"
#include "game/match/Sock.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

// Gives an empty name for a sprite without a frame, so a missing picture shows up as a failed
// comparison and not as a null access.
std::string frameOf(const engine::Sprite* s) {
    return s->getFrame() ? s->getFrame()->getName() : "";
}

class PiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = stage.newScene();
    }
    GameStage stage;
    engine::Scene* scene = nullptr;
};

// Before it is shown the burst is already in its resting state, opacity 0 and scale 0.3, and it
// must come back to exactly that.
TEST_F(PiecesTest, BoomPopsUpAndIsGoneAgainWithinHalfASecond) {
    Boom* boom = Boom::create();
    scene->addChild(boom);
    EXPECT_EQ(boom->getOpacity(), 0);
    EXPECT_FLOAT_EQ(boom->getScale(), 0.3f);
    stage.runFrames(1);
    boom->showRandom(true);
    // The random wait is under 0.1 s; fully shown from then + 0.1 s
    // (frame 12 at the latest) to then + 0.3 s (frame 21 at the earliest).
    stage.runFrames(12);
    EXPECT_EQ(boom->getOpacity(), 255);
    EXPECT_EQ(boom->textSprite->getOpacity(), 255);
    EXPECT_FLOAT_EQ(boom->getScale(), 1.0f);
    stage.runFrames(9);  // 0.35 s
    EXPECT_FLOAT_EQ(boom->getScale(), 1.0f);
    // At 60 frames a second, 12 + 9 + 9 = 30 frames make 0.5 s. The wait d is below 0.1 s, so d +
    // 0.4 s has passed whatever was drawn.
    stage.runFrames(9);  // 0.5 s: past d + 0.4 s for any d
    EXPECT_EQ(boom->getOpacity(), 0);
    EXPECT_EQ(boom->outlineSprite->getOpacity(), 0);
    EXPECT_FLOAT_EQ(boom->getScale(), 0.3f);
}

TEST_F(PiecesTest, BoomFlipFollowsTheFacingFlag) {
    Boom* boom = Boom::create();
    scene->addChild(boom);
    // Called twice because a flip that toggled would be back to unflipped after the second call.
    // The flag has to set the state outright.
    for (int i = 0; i < 2; ++i) boom->showRandom(false);
    for (const engine::Sprite* s : {static_cast<engine::Sprite*>(boom), boom->outlineSprite,
                                    boom->textSprite})
        EXPECT_TRUE(s->isFlippedX());
    boom->showRandom(true);
    for (const engine::Sprite* s : {static_cast<engine::Sprite*>(boom), boom->outlineSprite,
                                    boom->textSprite})
        EXPECT_FALSE(s->isFlippedX());
    // Burst and outline always share their number.
    for (int i = 0; i < 20; ++i) {
        boom->showRandom(true);
        std::string bg = frameOf(boom), ol = frameOf(boom->outlineSprite);
        // Cutting the first 8 characters removes the part that tells burst from outline and leaves
        // the number with its ending. Repeating the draw 20 times makes a chance match very
        // unlikely to hide a mismatch.
        ASSERT_EQ(bg.substr(8), ol.substr(8)) << bg << " " << ol;
        ASSERT_EQ(frameOf(boom->textSprite).rfind("boom_txt_", 0), 0u);
    }
}

TEST_F(PiecesTest, RandomBootsAndTrousersKeepTheirModelsColours) {
    for (int i = 0; i < 100; ++i) {
        Boot* boot = Boot::createRandom();
        Pants* pants = Pants::createRandom();
        bool bootOk = false, pantsOk = false;
        // Each model has three colours of its own, numbered from a base plus ten times its type:
        // boot type 4 may use 1060 to 1062, trousers type 0 may use 1200 to 1202. Matching one of
        // the three is enough.
        for (int r = 0; r < 3; ++r) {
            bootOk |= boot->getBootColor() ==
                      QMColorManager::getColor4B(static_cast<QMColor>(1020 + 10 * boot->getBootType() + r));
            pantsOk |= pants->getPantsColor() ==
                       QMColorManager::getColor4B(static_cast<QMColor>(1200 + 10 * pants->getPantsType() + r));
        }
        ASSERT_TRUE(bootOk) << "boot type " << boot->getBootType();
        ASSERT_TRUE(pantsOk) << "trousers type " << pants->getPantsType();
    }
}

TEST_F(PiecesTest, WearStagesSwitchPicturesAndKeepTheTint) {
    // The colour is split on the way in: its first three values tint the art and the fourth, 200,
    // becomes the art's opacity. The line sprite stays white, and changing the picture for a new
    // stage must not lose the tint.
    Boot* boot = Boot::createWithTypeAndColor(static_cast<BootType>(4), {10, 20, 30, 200});
    EXPECT_EQ(frameOf(boot->art), "boot_4_bg_0.png");
    boot->setBootState(BOOT_STATE_2);
    EXPECT_EQ(boot->getBootState(), BOOT_STATE_2);
    EXPECT_EQ(frameOf(boot->art), "boot_4_bg_2.png");
    EXPECT_EQ(frameOf(boot->line), "boot_4_ol_2.png");
    EXPECT_EQ(boot->art->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(boot->art->getOpacity(), 200);
    EXPECT_EQ(boot->line->getColor(), engine::Color3B::white());

    Sock* first = Sock::createRandom();
    Sock* second = Sock::createWithColor(first->getSockColor());
    EXPECT_EQ(second->getSockColor(), first->getSockColor());
    second->setSockState(SOCK_STATE_1);
    EXPECT_EQ(frameOf(second->art), "sock_bg_1.png");
    EXPECT_EQ(frameOf(second->line), "sock_ol_1.png");

    // Trousers have no stage number in their picture names. Their own size must equal the art's,
    // so code placing the piece can rely on it.
    Pants* pants = Pants::createWithTypeAndColor(static_cast<PantsType>(0), {1, 2, 3, 255});
    EXPECT_EQ(frameOf(pants->art), "pants_0_bg.png");
    EXPECT_EQ(frameOf(pants->line), "pants_0_ol.png");
    EXPECT_EQ(pants->getContentSize(), pants->art->getContentSize());
}

}  // namespace
