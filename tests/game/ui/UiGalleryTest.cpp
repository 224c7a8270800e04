// The development gallery at the three screen classes: every page builds,
// every text and icon fits on its button's face, every pop-up's texts fit
// its panel and its buttons stay on screen; taps turn the pages; showing the
// EU notice there never marks it as seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/services/NullAudioEngine.h"
#include "game/popups/QMPopUpGameMode.h"
#include "game/popups/QMPopUpPauseGame.h"
#include "game/progress/QMSoundManager.h"
#include "game/ui/QMButtonPlay.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "game/ui/QMButtonTextOnOff.h"
#include "game/ui/QMButtonTextSelected.h"
#include "game/ui/QMEUBox.h"
#include "game/app/QMSceneUiGallery.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

struct ScreenCase {
    const char* name;
    engine::Size pixels;
};

// b lies inside outer, give or take half a point of anti-aliased edge.
::testing::AssertionResult inside(const engine::Rect& b, const engine::Rect& outer) {
    const float e = 0.5f;
    if (b.minX() >= outer.minX() - e && b.maxX() <= outer.maxX() + e &&
        b.minY() >= outer.minY() - e && b.maxY() <= outer.maxY() + e)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << b.minX() << ", " << b.minY() << ") - (" << b.maxX() << ", " << b.maxY()
           << ") is not inside (" << outer.minX() << ", " << outer.minY() << ") - (" << outer.maxX()
           << ", " << outer.maxY() << ")";
}

// The box a node covers in `space` (a pop-up's content is laid out as the
// screen it covers once open, so no frames need to run to check it).
engine::Rect boxIn(const engine::Node* n, const engine::Node* space) {
    engine::Size s = n->getContentSize();
    engine::Vec2 a = space->toLocal(n->toWorld({0, 0}));
    engine::Vec2 b = space->toLocal(n->toWorld({s.width, s.height}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// What is drawn on a button's face: its label or its icon.
const engine::Node* faceContent(const QMButton* b) {
    if (auto* t = dynamic_cast<const QMButtonText*>(b)) return t->label;
    if (auto* t = dynamic_cast<const QMButtonTextOnOff*>(b)) return t->label;
    if (auto* t = dynamic_cast<const QMButtonTextSelected*>(b)) return t->label;
    if (auto* p = dynamic_cast<const QMButtonPlay*>(b)) return p->icon;
    if (auto* i = dynamic_cast<const QMButtonSmallIcons*>(b)) return i->icon;
    return nullptr;
}

class UiGalleryTest : public ::testing::TestWithParam<ScreenCase> {
  protected:
    void SetUp() override {
        stage = std::make_unique<GameStage>(GetParam().pixels);
        delete QMSoundManager::existingInstance();
        engine::AudioEngine::install(&audio);
        scene = stage->newScene();
        gallery = QMSceneUiGallery::create();
        ASSERT_NE(gallery, nullptr);
        scene->addChild(gallery);
        stage->runFrames(1);
    }
    void TearDown() override {
        delete QMSoundManager::existingInstance();
        engine::AudioEngine::install(nullptr);
    }
    engine::NullAudioEngine audio;
    std::unique_ptr<GameStage> stage;
    engine::Scene* scene = nullptr;
    QMSceneUiGallery* gallery = nullptr;
};

TEST_P(UiGalleryTest, EveryTextAndIconFitsItsFaceAndEveryPopUpItsPanelAndTheScreen) {
    const engine::Size visible = engine::Stage::shared().getVisibleSize();
    const engine::Rect screen{0, 0, visible.width, visible.height};
    for (int page = 0; page < QMSceneUiGallery::PAGE_COUNT; ++page) {
        SCOPED_TRACE(testing::Message() << GetParam().name << " page " << page + 1);
        gallery->showPage(page);
        EXPECT_EQ(gallery->getPage(), page);
        QMPopUp* open = nullptr;
        if (page == QMSceneUiGallery::PAGE_EU_NOTICE) open = QMEUBox::getInstance();
        if (page == QMSceneUiGallery::PAGE_PAUSE) open = QMPopUpPauseGame::getInstance();
        if (page == QMSceneUiGallery::PAGE_GAME_MODE) open = QMPopUpGameMode::getInstance();
        const engine::Node* space = open ? static_cast<engine::Node*>(open->content) : scene;

        ASSERT_FALSE(gallery->getPageButtons().empty());
        for (const QMButton* b : gallery->getPageButtons()) {
            const engine::Node* content = faceContent(b);
            ASSERT_NE(content, nullptr);
            engine::Rect face = boxIn(b->getTouchArea(), space);
            EXPECT_TRUE(inside(boxIn(content, space), face));
            EXPECT_TRUE(inside(face, screen));
        }
        if (!open) continue;
        engine::Rect panel = boxIn(open->frame, space);
        EXPECT_TRUE(inside(panel, screen));
        for (const engine::Node* child : open->content->getChildren()) {
            if (dynamic_cast<const engine::Label*>(child)) {
                EXPECT_TRUE(inside(boxIn(child, space), panel));
            }
        }
    }
    EXPECT_FALSE(QMEUBox::wasShown());
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, UiGalleryTest,
                         ::testing::Values(ScreenCase{"Scale1", {320, 480}},
                                           ScreenCase{"Scale2", {640, 852}},
                                           ScreenCase{"Scale4", {1536, 2048}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

// The page rules do not depend on the screen class; the small screen draws fastest.
class UiGalleryPagesTest : public UiGalleryTest {};

TEST_P(UiGalleryPagesTest, PagesTurnOnATapAndByThemselvesAndNeverMarkTheNoticeSeen) {
    EXPECT_EQ(gallery->getPage(), QMSceneUiGallery::PAGE_ICON_BUTTONS);
    stage->runner().tap({5, 5});
    stage->runFrames(1);
    EXPECT_EQ(gallery->getPage(), QMSceneUiGallery::PAGE_PLAY_AND_TEXT_BUTTONS);

    // 3 s a page: 180 frames after the last turn.
    stage->runFrames(178);
    EXPECT_EQ(gallery->getPage(), QMSceneUiGallery::PAGE_PLAY_AND_TEXT_BUTTONS);
    stage->runFrames(1);
    EXPECT_EQ(gallery->getPage(), QMSceneUiGallery::PAGE_ON_OFF_AND_CHOICE_BUTTONS);

    // Round the gallery by taps, through the notice (left open for a while)
    // and back to the start.
    for (int page = QMSceneUiGallery::PAGE_ON_OFF_AND_CHOICE_BUTTONS;
         page < QMSceneUiGallery::PAGE_COUNT; ++page) {
        EXPECT_EQ(gallery->getPage(), page);
        stage->runFrames(10);
        stage->runner().tap({5, 5});
        stage->runFrames(1);
    }
    EXPECT_EQ(gallery->getPage(), QMSceneUiGallery::PAGE_ICON_BUTTONS);
    stage->runFrames(12);
    EXPECT_FALSE(QMEUBox::getInstance()->isOpened());
    EXPECT_FALSE(QMEUBox::wasShown());
    EXPECT_FALSE(stage->env().store().hasKey(QMEUBox::kShownKey));
}

TEST_P(UiGalleryPagesTest, KeysWalkThePageTurnItAndPressAsATapWould) {
    engine::Focus& focus = engine::Stage::shared().focus();
    auto key = [&](const char* name) {
        stage->runner().key(name);
        stage->runFrames(1);
    };
    const auto& buttons = gallery->getPageButtons();
    EXPECT_EQ(focus.getFocused(), buttons.front());
    key("right");  // shows the focus
    key("right");
    EXPECT_EQ(focus.getFocused(), buttons.at(1));
    key("down");
    EXPECT_EQ(focus.getFocused(), buttons.at(5)) << "the icon under it";
    for (int i = 0; i < 3; ++i) key("right");  // to the end of the row and over
    EXPECT_EQ(gallery->getPage(), QMSceneUiGallery::PAGE_PLAY_AND_TEXT_BUTTONS);
    key("pageup");
    EXPECT_EQ(gallery->getPage(), QMSceneUiGallery::PAGE_ICON_BUTTONS);
    key("pageup");  // round to the last page: the game-mode pop-up
    EXPECT_EQ(gallery->getPage(), QMSceneUiGallery::PAGE_GAME_MODE);
    stage->runFrames(10);
    EXPECT_EQ(focus.getFocused(), QMPopUpGameMode::getInstance()->buttonSinglePlayer);
    key("return");  // a press turns the page, as a tap does
    EXPECT_EQ(gallery->getPage(), QMSceneUiGallery::PAGE_ICON_BUTTONS);
    key("pagedown");
    key("pagedown");
    key("escape");
    EXPECT_EQ(gallery->getPage(), QMSceneUiGallery::PAGE_ICON_BUTTONS);
}

INSTANTIATE_TEST_SUITE_P(SmallScreen, UiGalleryPagesTest,
                         ::testing::Values(ScreenCase{"Scale1", {320, 480}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
