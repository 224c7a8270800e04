// The player is told on screen, once a run, when progress could not be saved: the key/value
// store refusing every write (a second running copy holds the file) stands in for a full disk.
#include "game/progress/SaveWarning.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/render/Notice.h"
#include "engine/services/Prefs.h"
#include "game/match/Rock.h"
#include "game/progress/Coins.h"
#include "game/progress/Points.h"
#include "support/game/GameStage.h"

using Quillmoor::Coins;
using Quillmoor::SaveWarning;

namespace {

class SaveWarningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!stage.hasGl()) GTEST_SKIP() << "no GL context";
        engine::Stage::shared().setRenderer(nullptr);
        Coins::_setupDone = false;
        scene = stage.newScene();
        stage.runFrames(1);
    }
    void TearDown() override { Coins::_setupDone = false; }

    // The notice's text on the running scene, "" when none shows.
    std::string notice() const {
        engine::Node* box = scene->getChildByName(engine::Notice::kName);
        if (!box || box->getChildren().empty()) return "";
        auto* label = dynamic_cast<engine::Label*>(box->getChildren().front());
        return label ? label->getString() : "";
    }

    testing_support::GameStage stage;
    engine::Scene* scene = nullptr;
};

TEST_F(SaveWarningTest, AFailedSaveIsToldOnceOnScreenAndTheNoticeGoesAway) {
    // The store file held by another store: every write is refused.
    engine::Prefs held(stage.env().dataDir() + engine::Prefs::kDefaultFileName);
    ASSERT_EQ(held.status(), engine::Prefs::Status::Locked);
    engine::Prefs::install(&held);

    Coins::addCoins(5);
    EXPECT_EQ(Coins::getCoinsAvailable(), 5u);  // the run keeps them
    EXPECT_EQ(notice(), "");                    // shown at the start of the next frame
    stage.runFrames(1);
    EXPECT_EQ(notice(), SaveWarning::kText);
    EXPECT_TRUE(stage.env().log().contains("prefs: cannot save \"QMSettings_Coins\""));

    // More failed saves of other kinds while it shows: still the one notice.
    Quillmoor::Points::initNewGameSession();
    Quillmoor::Points::addPoints(100);
    EXPECT_TRUE(Quillmoor::Points::isNewBest());
    Rock::unlockRockWithType(static_cast<RockType>(3));
    stage.runFrames(1);
    EXPECT_EQ(stage.env().log().count("save: told the player that progress could not be saved"), 1);

    // It goes away on its own, and is not shown again in this run.
    stage.runSeconds(SaveWarning::kSeconds + engine::Notice::kFadeSeconds + 0.1);
    EXPECT_EQ(notice(), "");
    Coins::addCoins(1);
    stage.runFrames(2);
    EXPECT_EQ(notice(), "");
    engine::Prefs::install(&stage.env().store());
}

TEST_F(SaveWarningTest, SavesThatWorkShowNothing) {
    Coins::addCoins(5);
    Rock::unlockRockWithType(static_cast<RockType>(2));
    stage.runFrames(2);
    EXPECT_EQ(notice(), "");
    EXPECT_FALSE(SaveWarning::wasShown());
}

}  // namespace
