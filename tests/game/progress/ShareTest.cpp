// Share pictures drawn with the real art into an offscreen canvas and saved as a real PNG in the
// test's data folder: sharing stays off until the file is written, the texts, which elements a
// score share draws, a newer share replacing an older one (also while the older is still being
// saved) and a save that leaves no file.
#include "game/progress/Share.h"

#include <gtest/gtest.h>

#include "support/GlRequirement.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Stage.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sheets.h"
#include "game/bridge/VESPER_HELPER_JNI.h"
#include "game/match/Rock.h"
#include "game/progress/Params.h"
#include "game/progress/Points.h"
#include "support/JavaCallRecorder.h"
#include "support/TempDir.h"
#include "support/game/GameStage.h"

using Quillmoor::Share;

namespace {

constexpr const char* kShareSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

class ShareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MARROWDALE_NEED_GL(stage.hasGl());
        Share::destroyInstance();
        stage.newScene();
        stage.runFrames(1);
        java.offer("Share", kShareSignature);
        share = Share::getInstance();
        ASSERT_NE(share, nullptr);
    }
    void TearDown() override {
        finishSaves();
        Share::destroyInstance();
    }

    // Lets every save in flight write its file and its completion run on the main thread (a
    // completion may start the save of a share composed meanwhile, hence twice).
    void finishSaves() {
        for (int i = 0; i < 2; ++i) {
            engine::Canvas::waitForSaves();
            stage.runFrames(1);
        }
    }

    std::string snapshotPath() { return stage.env().dataDir() + "snapshot.png"; }
    std::string snapshotBytes() { return testing_support::readFile(snapshotPath()); }

    std::vector<std::string> sharedArgs() const {
        std::vector<std::string> out;
        for (const auto& call : java.calls())
            for (const std::string& a : testing_support::JavaCallRecorder::describe(call.args))
                out.push_back(a);
        return out;
    }

    testing_support::GameStage stage;
    testing_support::JavaCallRecorder java{VESPER::kJavaClassPath};
    Share* share = nullptr;
};

// The end of a match asks for its picture in its busiest frame: the canvas is drawn and saved
// at the start of the next one.
TEST_F(ShareTest, ThePictureIsDrawnInTheFrameAfterTheOneThatAskedForIt) {
    share->prepareSharingScore(1234, false);
    engine::Canvas::waitForSaves();
    EXPECT_FALSE(std::filesystem::exists(snapshotPath()));
    stage.runFrames(1);
    engine::Canvas::waitForSaves();
    EXPECT_TRUE(std::filesystem::exists(snapshotPath()));
}

TEST_F(ShareTest, ShareDoesNothingUntilThePictureIsSavedThenHandsOverTextAndFullPath) {
    share->prepareSharingScore(1234, false);
    EXPECT_FALSE(share->isShareAllowed());
    share->share();
    EXPECT_TRUE(java.calls().empty());

    finishSaves();
    ASSERT_TRUE(share->isShareAllowed());
    EXPECT_EQ(share->getFilePath(), snapshotPath());
    share->share();
    ASSERT_EQ(java.calls().size(), 1u);
    EXPECT_EQ(java.calls()[0].method, "Share");
    EXPECT_EQ(java.calls()[0].signature, kShareSignature);
    EXPECT_EQ(sharedArgs(),
              (std::vector<std::string>{
                  testing_support::JavaCallRecorder::describe(engine::JavaValue(share->getText())),
                  testing_support::JavaCallRecorder::describe(engine::JavaValue(snapshotPath()))}));

    // A real PNG of the background's size in pixels.
    std::string png = snapshotBytes();
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(engine::Image::readPngSize(reinterpret_cast<const uint8_t*>(png.data()), png.size(),
                                           w, h, nullptr));
    engine::SpriteFrame* bg =
        engine::Sheets::shared().find("qm_share_bg.png");
    ASSERT_NE(bg, nullptr);
    float k = engine::Stage::shared().getArtScale();
    EXPECT_EQ(w, static_cast<uint32_t>(
                     static_cast<float>(static_cast<int>(bg->getOriginalSize().width)) * k));
    EXPECT_EQ(h, static_cast<uint32_t>(
                     static_cast<float>(static_cast<int>(bg->getOriginalSize().height)) * k));

    // It stays allowed: the same share can be shared again.
    share->share();
    EXPECT_EQ(java.calls().size(), 2u);
    EXPECT_TRUE(share->isShareAllowed());
}

TEST_F(ShareTest, TextsNameTheResultAndEndWithTheShareLink) {
    const std::string link = Quillmoor::Params::getSHARELINK();
    ASSERT_FALSE(link.empty());
    struct Case {
        void (*prepare)(Share*);
        std::string want;
    } cases[] = {
        {[](Share* s) { s->prepareSharingScore(1234, false); }, "I scored 1234 in #Marrowdale! "},
        {[](Share* s) { s->prepareSharingScore(1234, true); },
         "Awesome! My new best score is 1234 in #Marrowdale! "},
        {[](Share* s) { s->prepareSharingScore(0, false); }, "I scored 0 in #Marrowdale! "},
        {[](Share* s) { s->prepareSharingPrize(COINS_10); },
         "Yay! I just won 10 coins in #Marrowdale! "},
        {[](Share* s) { s->prepareSharingPrize(COINS_25); },
         "Yay! I just won 25 coins in #Marrowdale! "},
        {[](Share* s) { s->prepareSharingPrize(COINS_50); },
         "Yay! I just won 50 coins in #Marrowdale! "},
        {[](Share* s) { s->prepareSharingPrize(static_cast<QMPrizeName>(9)); },
         "Yay! I just won  coins in #Marrowdale! "},
        {[](Share* s) { s->prepareSharingStore(static_cast<RockType>(3)); },
         "I unlocked " + Rock::getRockName(static_cast<RockType>(3)) + " in #Marrowdale! "},
    };
    int n = 0;
    for (const Case& c : cases) {
        c.prepare(share);
        EXPECT_EQ(share->getText(), c.want + link);
        finishSaves();
        EXPECT_TRUE(share->isShareAllowed()) << c.want;
        // The pictures, for people to look at.
        testing_support::writeFile(
            testing_support::shotPath("share-" + std::to_string(n++) + ".png"), snapshotBytes());
    }
}

TEST_F(ShareTest, AnOrdinaryScoreShowsTheStoredBestAndANewBestShowsOnlyItsScore) {
    auto pictureWithStoredBest = [&](int best, bool newBest) {
        stage.env().store().setInt(Quillmoor::Points::kBestKey, best);
        share->prepareSharingScore(1234, newBest);
        finishSaves();
        EXPECT_TRUE(share->isShareAllowed());
        return snapshotBytes();
    };
    std::string ordinary777 = pictureWithStoredBest(777, false);
    std::string ordinary888 = pictureWithStoredBest(888, false);
    std::string best777 = pictureWithStoredBest(777, true);
    std::string best888 = pictureWithStoredBest(888, true);
    ASSERT_FALSE(ordinary777.empty());
    EXPECT_NE(ordinary777, ordinary888);  // the best value is read from the store and drawn
    EXPECT_EQ(best777, best888);          // a new best draws no stored best
    EXPECT_NE(best777, ordinary777);
    EXPECT_EQ(Quillmoor::Points::BEST, 888);
}

TEST_F(ShareTest, ANewShareWithdrawsTheOldOneUntilItsOwnPictureIsSaved) {
    share->prepareSharingScore(500, true);
    finishSaves();
    ASSERT_TRUE(share->isShareAllowed());

    share->prepareSharingPrize(COINS_25);
    EXPECT_FALSE(share->isShareAllowed());
    EXPECT_TRUE(share->getFilePath().empty());
    EXPECT_EQ(share->getText().rfind("Yay! I just won 25 coins", 0), 0u);
    share->share();
    EXPECT_TRUE(java.calls().empty());
    finishSaves();
    EXPECT_TRUE(share->isShareAllowed());
    std::string prizeAlone = snapshotBytes();

    // Composed while the score picture is still being written: the score's save completing
    // first must not allow the prize text with the score picture.
    share->prepareSharingScore(500, true);
    share->prepareSharingPrize(COINS_25);
    engine::Canvas::waitForSaves();
    stage.runFrames(1);  // the score's completion
    EXPECT_FALSE(share->isShareAllowed());
    finishSaves();
    ASSERT_TRUE(share->isShareAllowed());
    EXPECT_EQ(share->getText().rfind("Yay! I just won 25 coins", 0), 0u);
    EXPECT_EQ(snapshotBytes(), prizeAlone);
}

TEST_F(ShareTest, ASaveThatLeavesNoFileKeepsSharingOff) {
    // A folder where the picture should go, with something in it, cannot be replaced.
    std::filesystem::create_directories(snapshotPath());
    ASSERT_TRUE(testing_support::writeFile(snapshotPath() + "/keep", "x"));
    share->prepareSharingScore(42, false);
    finishSaves();
    EXPECT_FALSE(share->isShareAllowed());
    EXPECT_TRUE(share->getFilePath().empty());
    share->share();
    EXPECT_TRUE(java.calls().empty());
    EXPECT_TRUE(stage.env().log().contains("png:"));
}

TEST_F(ShareTest, AFailedSaveDoesNotShareTheLastPictureWithTheNewText) {
    share->prepareSharingScore(42, false);
    finishSaves();
    ASSERT_TRUE(share->isShareAllowed());
    // The next save cannot even be written next to the picture.
    std::filesystem::create_directories(snapshotPath() + ".part");
    ASSERT_TRUE(testing_support::writeFile(snapshotPath() + ".part/keep", "x"));
    share->prepareSharingPrize(COINS_50);
    finishSaves();
    EXPECT_FALSE(share->isShareAllowed());
    share->share();
    EXPECT_TRUE(java.calls().empty());
}

TEST_F(ShareTest, WithoutTheShareArtNothingIsSavedAndSharingStaysOff) {
    engine::Sheets::shared().clear();
    share->prepareSharingPrize(COINS_10);
    EXPECT_EQ(share->getText().rfind("Yay! I just won 10 coins", 0), 0u);
    finishSaves();
    EXPECT_FALSE(share->isShareAllowed());
    EXPECT_FALSE(std::filesystem::exists(snapshotPath()));
    EXPECT_TRUE(stage.env().log().contains("share: no canvas"));
    share->share();
    EXPECT_TRUE(java.calls().empty());
}

}  // namespace

namespace {

TEST_F(ShareTest, StartUpRemovesTheUnfinishedPictureOfAKilledRunAndNothingElse) {
    const std::string dir = stage.env().dataDir();
    // A run killed while it saved a share picture, next to files that are not that picture's.
    ASSERT_TRUE(testing_support::writeFile(snapshotPath() + ".part", "half a picture"));
    ASSERT_TRUE(testing_support::writeFile(snapshotPath(), "the last whole picture"));
    ASSERT_TRUE(testing_support::writeFile(dir + "holiday.iso.part", "someone else's"));

    Share::clearLeftovers();
    EXPECT_FALSE(std::filesystem::exists(snapshotPath() + ".part"));
    EXPECT_TRUE(stage.env().log().contains("share: removed " + snapshotPath() + ".part"));
    EXPECT_EQ(snapshotBytes(), "the last whole picture");
    EXPECT_TRUE(std::filesystem::exists(dir + "holiday.iso.part"));

    // Nothing to clear: nothing said.
    stage.env().log().clear();
    Share::clearLeftovers();
    EXPECT_FALSE(stage.env().log().contains("share: removed"));
}

}  // namespace
