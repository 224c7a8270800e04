// The store's rock carousel: it opens on the chosen rock, steps and wraps,
// shows the name and the price of the rock in the middle (read when its
// fade-out ends), shows locked rocks black, and buys and chooses through the
// rock catalogue.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/services/Prefs.h"
#include "game/match/Rock.h"
#include "game/menu/QMStoreView.h"
#include "game/progress/Params.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

class StoreView : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = stage.newScene();
    }
    QMStoreView* build() {
        QMStoreView* view = QMStoreView::getInstance();
        scene->addChild(view);
        stage.runFrames(13);  // slide and fades done
        return view;
    }
    float rowX(QMStoreView* v) const { return v->getRow()->getPositionX(); }
    float centreX() const { return Quillmoor::Params::VISIBLE_SIZE.width * 0.5f; }

    GameStage stage;
    engine::Scene* scene = nullptr;
};

TEST_F(StoreView, OpensOnTheChosenRockLargeInTheMiddle) {
    Rock::unlockRockWithType(static_cast<RockType>(3));
    Rock::selectRockWithType(static_cast<RockType>(3));
    QMStoreView* view = build();
    EXPECT_EQ(view->getCurrent(), 3);
    EXPECT_FLOAT_EQ(rowX(view), centreX() - QMStoreView::kSpacing * 3);
    for (int t = 0; t < 25; ++t) {
        Rock* rock = view->getRockView(t);
        EXPECT_FLOAT_EQ(rock->getScale(), t == 3 ? 1.0f : 0.7f) << t;
        // Small or large, every rock is drawn centred on its slot, kSpacing apart.
        engine::Vec2 drawnAt = rock->toWorld({0, 0});
        EXPECT_NEAR(drawnAt.x, centreX() + QMStoreView::kSpacing * (t - 3), 0.01) << t;
        EXPECT_NEAR(drawnAt.y, view->getRow()->getPositionY(), 0.01) << t;
    }
    EXPECT_EQ(view->getNameLabel()->getString(), "DACITE");
    // A bought rock shows no price.
    EXPECT_FALSE(view->getPriceLabel()->isVisible());
    EXPECT_FALSE(view->getPriceCoinIcon()->isVisible());
}

TEST_F(StoreView, StepsWrapAroundAtBothEnds) {
    QMStoreView* view = build();
    struct Step {
        bool forward;
        int to;
    } steps[] = {{false, 24}, {true, 0}, {true, 1}, {false, 0}};
    for (const Step& s : steps) {
        s.forward ? view->next() : view->prev();
        EXPECT_EQ(view->getCurrent(), s.to);
        stage.runFrames(12);  // even a wrap across all 24 gaps takes 0.2 s
        EXPECT_FLOAT_EQ(rowX(view), centreX() - QMStoreView::kSpacing * s.to) << s.to;
        EXPECT_FLOAT_EQ(view->getRockView(s.to)->getScale(), 1.0f);
    }
}

TEST_F(StoreView, TextsAreReadWhenTheFadeOutEnds) {
    QMStoreView* view = build();
    view->next();  // rock 1, locked, 50 coins
    EXPECT_TRUE(view->getPriceLabel()->isVisible());
    stage.runFrames(3);
    view->next();  // rock 2 before the first fade-out ended
    stage.runFrames(5);
    EXPECT_EQ(view->getNameLabel()->getString(), "GRAPHITE");
    stage.runFrames(1);  // 0.1 s after the second step
    EXPECT_EQ(view->getNameLabel()->getString(), "PUMICE");
    EXPECT_EQ(view->getPriceLabel()->getString(), "75");
    stage.runFrames(6);
    EXPECT_EQ(view->getNameLabel()->getOpacity(), 255);
}

TEST_F(StoreView, LockedRocksAreBlackUntilBought) {
    QMStoreView* view = build();
    view->moveToPos(5);
    EXPECT_FALSE(view->isCurrentProductBought());
    EXPECT_EQ(view->getCurrentProductPrice(), 200);
    EXPECT_EQ(view->getRockView(5)->getTexture()->getColor(), engine::Color3B::black());
    EXPECT_EQ(view->getRockView(0)->getTexture()->getColor(), engine::Color3B::white());

    view->buyCurrentProduct();
    EXPECT_TRUE(view->isCurrentProductBought());
    EXPECT_FALSE(view->isCurrentProductSelected());  // buying does not choose it
    EXPECT_EQ(view->getRockView(5)->getTexture()->getColor(), engine::Color3B::white());
    EXPECT_FALSE(view->getPriceLabel()->isVisible());
    EXPECT_FALSE(view->getPriceCoinIcon()->isVisible());

    view->selectCurrentProduct();
    EXPECT_EQ(stage.env().store().getString("Rock_Selected", ""),
              "0000010000000000000000000");
    view->moveToPos(0);
    view->showSelected();
    EXPECT_EQ(view->getCurrent(), 5);
}

TEST_F(StoreView, OutOfRangeTypesAreIgnoredAndTheInstanceEndsWithItsScene) {
    QMStoreView* view = build();
    view->moveToPos(25);
    view->moveToPos(-1);
    EXPECT_EQ(view->getCurrent(), 0);
    EXPECT_EQ(QMStoreView::existingInstance(), view);
    stage.newScene();
    stage.runFrames(1);
    EXPECT_EQ(QMStoreView::existingInstance(), nullptr);
}

}  // namespace

namespace {

// The rock in the middle, at its big scale, keeps air to the small ones beside it, for every
// rock in the middle (the pictures differ in width).
TEST_F(StoreView, TheMiddleRockNeverTouchesItsNeighbours) {
    QMStoreView* view = build();
    auto drawn = [](Rock* rock) {
        // A rock draws centred on its origin.
        const engine::Vec2 c = rock->toWorld({0, 0});
        const engine::Size s = rock->getContentSize();
        const float w = s.width * rock->getScaleX(), h = s.height * rock->getScaleY();
        return engine::Rect{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    };
    for (int t = 1; t < 24; ++t) {
        SCOPED_TRACE(t);
        view->moveToPos(t);
        stage.runFrames(13);
        const engine::Rect middle = drawn(view->getRockView(t));
        EXPECT_GE(middle.minX() - drawn(view->getRockView(t - 1)).maxX(), 8);
        EXPECT_GE(drawn(view->getRockView(t + 1)).minX() - middle.maxX(), 8);
    }
}

}  // namespace
