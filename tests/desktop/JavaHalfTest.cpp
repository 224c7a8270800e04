// The desktop's Java half, reached the way the game reaches it: through the game's own bridge
// calls on the Java-call seam. Shares land in the data directory's shares/ folder with a
// notice; the game services keep the player signed in and remember unlocks and best scores
// across a restart; their screens are an overlay that swallows input until a click closes it.
#include <gtest/gtest.h>

#include "support/GlRequirement.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/JavaHalf.h"
#include "desktop/JavaHalfGameServices.h"
#include "desktop/JavaHalfOverlay.h"
#include "desktop/JavaHalfShare.h"
#include "engine/assets/Image.h"
#include "engine/core/Configuration.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "engine/services/JavaCalls.h"
#include "game/bridge/GameConfiguration.h"
#include "game/bridge/Achievements.h"
#include "game/bridge/GooglePlayServices.h"
#include "game/bridge/Leaderboards.h"
#include "game/bridge/SYSTEM.h"
#include "game/bridge/VESPER_HELPER_JNI.h"
#include "support/TempDir.h"
#include "support/game/GameStage.h"

namespace fs = std::filesystem;
using desktop::JavaHalf;
using desktop::JavaHalfGameServices;
using desktop::JavaHalfOverlay;
using testing_support::readFile;

namespace {

// Unlocks and scores are dated by this clock: noon UTC, so the date is the same in any zone
// the machine may be set to.
constexpr int64_t kMarch14 = 1773489600;  // 14 Mar 2026, 12:00 UTC
// 19 days (1641600 seconds) after kMarch14, so records made under the two times carry different
// dates.
constexpr int64_t kApril2 = 1775131200;   // 2 Apr 2026, 12:00 UTC
// The time the game services are given. Tests move it to date later records differently, and
// SetUp() puts it back so that no test inherits another's date.
int64_t gNow = kMarch14;
// Reads gNow at each call, so a test only has to assign gNow and need not set the clock again.
int64_t fakeNow() { return gNow; }

using Row = JavaHalfOverlay::Row;

// Installs the Java half over a game stage whose scene does nothing but count touches. Tests call
// the game's bridge, then look for the effect in the data directory, the store, the log or the
// overlay.
class JavaHalfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Java methods left registered by an earlier test must go before install() adds this
        // one's.
        engine::JavaCalls::clear();
        gNow = kMarch14;
        JavaHalfGameServices::setClock(fakeNow);
        VESPER::Achievements::reset();
        VESPER::Leaderboards::reset();
        declareGameConfiguration();
        VESPER::Achievements::Setup();
        VESPER::Leaderboards::Setup();
        JavaHalf::install();
        scene = stage.newScene();
        // The game underneath: counts the touches that reach it.
        engine::TouchListener listener;
        // Only the start of a touch is counted, so one whole tap that gets through adds exactly 1.
        listener.began = [this](const engine::Touch&) {
            ++gameTouches;
            return true;
        };
        engine::Stage::shared().touchDispatcher().addListener(scene, listener);
        stage.runFrames(1);
    }
    // The clock, the registered methods and the two registries are static and outlive the fixture
    // object, so they are undone here or the next test in the process would find them.
    void TearDown() override {
        JavaHalfGameServices::setClock(nullptr);
        JavaHalf::uninstall();
        VESPER::Achievements::reset();
        VESPER::Leaderboards::reset();
    }

    // Plain joining, which relies on dataDir() ending with a separator. The name may also be a
    // path below it, such as shares/share-1.txt, or a folder.
    std::string dataFile(const std::string& name) { return stage.env().dataDir() + name; }

    // A picture the game would have written into its data directory.
    std::string writePicture(const std::string& name, uint32_t width = 24, uint32_t height = 12) {
        // The size decides the bytes: writing the same name again as 8 x 8 gives a file that
        // differs from the default 24 x 12 one.
        engine::Image image(width, height);
        image.fill(10, 120, 200, 255);
        std::string why;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns one.
        EXPECT_TRUE(image.writePngFile(dataFile(name), &why)) << why;
        return dataFile(name);
    }

    // Finds the notice's box by name and reads its first child as the label. No box, an empty box
    // or another kind of child all give an empty string, so a missing notice fails a comparison
    // instead of crashing.
    std::string noticeText() {
        engine::Node* box = scene->getChildByName(JavaHalfOverlay::kNoticeName);
        if (!box || box->getChildren().empty()) return "";
        auto* label = dynamic_cast<engine::Label*>(box->getChildren()[0]);
        return label ? label->getString() : "";
    }

    std::vector<std::string> sharesFolder() {
        std::vector<std::string> names;
        // With an error code the iterator does not throw: if the shares folder does not exist the
        // loop runs zero times and the list is empty, which the refusal test counts on.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dataFile("shares"), ec))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Empty when no overlay is open, so a caller that takes front() needs one on show.
    std::vector<std::string> overlayTexts() {
        JavaHalfOverlay* overlay = JavaHalfOverlay::current();
        return overlay ? overlay->shownTexts() : std::vector<std::string>{};
    }
    // Returns a copy, so the rows stay valid after the overlay they came from is closed or
    // replaced.
    std::vector<Row> overlayRows() {
        JavaHalfOverlay* overlay = JavaHalfOverlay::current();
        return overlay ? overlay->shownRows() : std::vector<Row>{};
    }

    // Built before SetUp() and destroyed after TearDown(), so its data directory and store are
    // there for both.
    testing_support::GameStage stage;
    engine::Scene* scene = nullptr;
    int gameTouches = 0;
};

// Each Java method the game's bridge calls, by the exact name and signature it looks up.
TEST_F(JavaHalfTest, EveryMethodTheBridgeCallsIsRegisteredUntilUninstalled) {
    // The signatures are in JNI notation: (Ljava/lang/String;J)V takes a string and a 64-bit
    // integer and returns nothing, and ()Z returns a boolean. A lookup needs both name and
    // signature to match.
    const std::pair<const char*, const char*> methods[] = {
        {"Share", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"GPS_isSignedIn", "()Z"},
        {"GPS_SignIn", "()V"},
        {"GPS_SignOut", "()V"},
        {"GPS_submitScore", "(Ljava/lang/String;J)V"},
        {"GPS_unlockAchievement", "(Ljava/lang/String;)V"},
        {"GPS_incrementAchievement", "(Ljava/lang/String;I)V"},
        {"GPS_showAchievements", "()V"},
        {"GPS_showLeaderboards", "()V"},
        {"GPS_showLeaderboard", "(Ljava/lang/String;)V"},
    };
    // The class path is spelled once on each side. The lookups below use the game's spelling, so
    // the two constants must stay equal.
    EXPECT_STREQ(JavaHalf::kClassPath, VESPER::kJavaClassPath);
    for (const auto& [name, signature] : methods) {
        engine::JavaMethod info;
        EXPECT_TRUE(
            engine::JavaCalls::find(info, VESPER::kJavaClassPath, name, signature))
            << name << signature;
    }
    // TearDown() uninstalls again after this, so a second uninstall() has to be harmless.
    JavaHalf::uninstall();
    for (const auto& [name, signature] : methods) {
        engine::JavaMethod info;
        EXPECT_FALSE(
            engine::JavaCalls::find(info, VESPER::kJavaClassPath, name, signature))
            << name << signature;
    }
    // With nothing registered the bridge still answers, and its answer is signed out.
    EXPECT_FALSE(VESPER::GooglePlayServices::isSignedIn());
}

// Follows two shares of one path: each gets its own number, and the picture and its text go under
// the same number.
TEST_F(JavaHalfTest, ShareSavesPictureAndTextUnderSharesAndNamesTheFile) {
    std::string picture = writePicture("snapshot.png");
    VESPER::SYSTEM::Share("I kicked 120 points!", picture);

    EXPECT_EQ(sharesFolder(), (std::vector<std::string>{"share-1.png", "share-1.txt"}));
    // The files are compared byte for byte, so the picture has to be copied as it is and not
    // encoded anew.
    EXPECT_EQ(readFile(dataFile("shares/share-1.png")), readFile(picture));
    EXPECT_EQ(readFile(dataFile("shares/share-1.txt")), "I kicked 120 points!");
    EXPECT_EQ(noticeText(), "Picture saved to shares/share-1.png");

    // The same picture again (the game overwrites it per composition) gets the next number.
    writePicture("snapshot.png", 8, 8);
    // The path is the one from the first share; only the file behind it has changed, so the second
    // copy must hold the new bytes.
    VESPER::SYSTEM::Share("again", picture);
    // The first share's text is read again to show that the second share did not overwrite it.
    EXPECT_EQ(readFile(dataFile("shares/share-1.txt")), "I kicked 120 points!");
    EXPECT_EQ(readFile(dataFile("shares/share-2.png")), readFile(picture));
    EXPECT_EQ(noticeText(), "Picture saved to shares/share-2.png");
    EXPECT_EQ(scene->getChildByName(JavaHalfOverlay::kNoticeName)->getParent(), scene);

    // The notice is short-lived: gone once it has shown and faded.
    stage.runSeconds(JavaHalfOverlay::kNoticeSeconds + 0.3 + 0.1);
    EXPECT_EQ(scene->getChildByName(JavaHalfOverlay::kNoticeName), nullptr);
    EXPECT_EQ(gameTouches, 0);
}

// Tries paths that must be refused, each with its own reason in the notice, and then one good
// picture to show that sharing still works.
TEST_F(JavaHalfTest, ShareTakesOnlyAPngFromTheDataDirectory) {
    testing_support::TempDir elsewhere;
    engine::Image image(4, 4);
    // A real PNG, so when a path to it is refused the cause is where it lies and not what it
    // holds.
    ASSERT_TRUE(image.writePngFile(elsewhere.file("outside.png"), nullptr));
    std::string inside = writePicture("snapshot.png");
    // The name ends in .png but the content is text, so the check has to look into the file.
    testing_support::writeFile(dataFile("notes.png"), "not a picture at all");
    std::error_code ec;
    // The link itself lies inside the data directory and only its target is outside, so the
    // refusal depends on following the link.
    fs::create_symlink(elsewhere.file("outside.png"), dataFile("link.png"), ec);
    ASSERT_FALSE(ec) << ec.message();

    // The path ends with a separator, so for /tmp/abc/ parent_path() gives /tmp/abc and filename()
    // gives abc. The case with .. climbs one level from the data directory and reaches the file
    // only if both directories share a parent.
    std::string outsideName = fs::path(elsewhere.path()).parent_path().filename().string();
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"outside the data directory", elsewhere.file("outside.png"), "not in the data directory"},
        {"a link that leads outside", dataFile("link.png"), "not in the data directory"},
        {"a way out through ..", dataFile("../" + outsideName + "/outside.png"),
         "not in the data directory"},
        {"a relative path", "snapshot.png", "not absolute"},
        {"no picture", "", "no picture"},
        {"a missing file", dataFile("gone.png"), "does not exist"},
        {"not a PNG", dataFile("notes.png"), "not a PNG"},
        {"the data directory itself", stage.env().dataDir(), "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VESPER::SYSTEM::Share("text", c.path);
        // rfind() with position 0 can match only at the start, so this asks whether the notice
        // begins with the prefix.
        EXPECT_EQ(noticeText().rfind("Could not share: ", 0), 0u) << noticeText();
        EXPECT_NE(noticeText().find(c.reason), std::string::npos) << noticeText();
        // Checked after each case, so a refused share must leave neither a picture nor a text
        // behind.
        EXPECT_TRUE(sharesFolder().empty()) << "files were left behind";
    }
    // The good picture becomes share-1 even after all the refusals, so a refused share uses up no
    // number.
    VESPER::SYSTEM::Share("text", inside);
    EXPECT_EQ(sharesFolder(), (std::vector<std::string>{"share-1.png", "share-1.txt"}));
}

TEST_F(JavaHalfTest, UnlocksAndBestScoresAreKeptAcrossARestart) {
    // Nothing has called signIn() yet: without a stored sign-out the player counts as signed in.
    EXPECT_TRUE(VESPER::GooglePlayServices::isSignedIn());
    VESPER::Achievements::unlockAchievement(VESPER::ACH_02);
    gNow = kApril2;
    // ACH_02 was unlocked on 14 March and this one on 2 April. The constants count from 1 and the
    // identifier array from 0, so they are looked up below as entries 1 and 4.
    VESPER::Achievements::unlockAchievement(VESPER::ACH_05);
    VESPER::Achievements::unlockAchievement(VESPER::ACH_02);  // again: nothing new, same date
    // The lower score comes second, so a best score that simply took the latest value would end at
    // 120 instead of 300. Both are dated 2 April.
    for (long score : {300L, 120L}) VESPER::Leaderboards::postScores(VESPER::LB_SCORE, score);

    stage.env().restart();
    // A new object made after the restart, so what it reports has to come from the stored data.
    JavaHalfGameServices games;
    EXPECT_TRUE(games.isSignedIn());
    EXPECT_EQ(games.unlockedAchievements(),
              (std::vector<std::string>{kDefaultAchievementIds[1], kDefaultAchievementIds[4]}));
    int64_t best = 0;
    ASSERT_TRUE(games.bestScore(kDefaultLeaderboardScoreId, best));
    EXPECT_EQ(best, 300);
    int64_t when = 0;
    ASSERT_TRUE(games.unlockedAt(kDefaultAchievementIds[1], when));
    EXPECT_EQ(when, kMarch14);
    ASSERT_TRUE(games.unlockedAt(kDefaultAchievementIds[4], when));
    EXPECT_EQ(when, kApril2);
    // Only the return value counts here; the variable may still hold the date from the lookup
    // before.
    EXPECT_FALSE(games.unlockedAt(kDefaultAchievementIds[0], when)) << "locked: no date";
    EXPECT_EQ(games.topScores(kDefaultLeaderboardScoreId),
              (std::vector<JavaHalfGameServices::DatedScore>{{300, kApril2}, {120, kApril2}}));

    // The post goes through the bridge, not through this games object, which was made earlier. It
    // must still report 301, so it cannot rely on a copy taken when it was made.
    VESPER::Leaderboards::postScores(VESPER::LB_SCORE, 301);
    ASSERT_TRUE(games.bestScore(kDefaultLeaderboardScoreId, best));
    EXPECT_EQ(best, 301);
}

// Every submitted score is dated; the best kKeptScores of a board stay, best first, and the
// earlier of two equal scores ranks first.
TEST_F(JavaHalfTest, OnlyTheBestDatedScoresAreKept) {
    std::vector<JavaHalfGameServices::DatedScore> expected;
    // The scores come out as 0, 40, 80, 10, 50, 90, 20, 60, 100, 30, 70, 0, 40, 80. They are
    // unsorted, and 0, 40 and 80 come twice, so both ranking and ties are exercised. Dropping 0,
    // 0, 10 and 20 leaves ten, from 100 down to 30.
    for (int i = 0; i < 14; ++i) {
        // Each score is posted a day (86400 seconds) after the last, so no two share a time and
        // ties can be told apart.
        gNow = kMarch14 + i * 86400;
        VESPER::Leaderboards::postScores(VESPER::LB_SCORE, (i * 37) % 11 * 10);
    }
    JavaHalfGameServices games;
    std::vector<JavaHalfGameServices::DatedScore> top = games.topScores(kDefaultLeaderboardScoreId);
    ASSERT_EQ(top.size(), JavaHalfGameServices::kKeptScores);
    EXPECT_EQ(top.front().score, 100);
    for (size_t i = 1; i < top.size(); ++i) {
        // Each entry is compared with the one above it. The ties that remain are 40 (days 1 and
        // 12) and 80 (days 2 and 13), and the earlier day must come first.
        EXPECT_GE(top[i - 1].score, top[i].score);
        if (top[i - 1].score == top[i].score) {
            EXPECT_LT(top[i - 1].when, top[i].when);
        }
    }
    EXPECT_EQ(top.back().score, 30) << "the lowest four (20, 10, 0, 0) went";
    EXPECT_TRUE(games.topScores("other-board").empty());
    EXPECT_EQ(JavaHalfGameServices::dateText(kMarch14), "14 Mar 2026");
    // A time before 1970 is treated as no date and gives empty text.
    EXPECT_EQ(JavaHalfGameServices::dateText(-5), "");
}

// Makes the same kinds of record twice, first signed out and then signed in, so only the second
// round may show.
TEST_F(JavaHalfTest, SignedOutNothingIsRecordedUntilSignedInAgain) {
    VESPER::GooglePlayServices::signOut();
    EXPECT_FALSE(VESPER::GooglePlayServices::isSignedIn());
    VESPER::Achievements::unlockAchievement(VESPER::ACH_01);
    VESPER::Leaderboards::postScores(VESPER::LB_SCORE, 50);
    VESPER::GooglePlayServices::incrementAchievement(kDefaultAchievementIds[0], 2);
    // The restart comes while signed out, so the sign-out itself has to be stored, not just the
    // lack of records.
    stage.env().restart();
    JavaHalfGameServices games;
    EXPECT_FALSE(games.isSignedIn()) << "a sign-out is remembered";
    EXPECT_TRUE(games.unlockedAchievements().empty());
    EXPECT_TRUE(games.bestScores().empty());
    EXPECT_TRUE(games.achievementSteps().empty());

    VESPER::GooglePlayServices::signIn();
    EXPECT_TRUE(VESPER::GooglePlayServices::isSignedIn());
    VESPER::Achievements::unlockAchievement(VESPER::ACH_01);
    VESPER::GooglePlayServices::incrementAchievement(kDefaultAchievementIds[0], 2);
    // 2 + 3 = 5 steps. The 2 sent while signed out must not have been kept for later, or the total
    // would be 7.
    VESPER::GooglePlayServices::incrementAchievement(kDefaultAchievementIds[0], 3);
    EXPECT_TRUE(games.isUnlocked(kDefaultAchievementIds[0]));
    EXPECT_EQ(games.achievementSteps(),
              (std::vector<std::pair<std::string, int64_t>>{{kDefaultAchievementIds[0], 5}}));
}

// Checks the screen three ways: the rows it reports, the pixels it draws, and how a click on it is
// handled.
TEST_F(JavaHalfTest, AchievementsOverlayListsThemAndAClickClosesItWithoutReachingTheGame) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());  // the overlay is drawn and clicked
    VESPER::Achievements::unlockAchievement(VESPER::ACH_01);
    VESPER::Achievements::unlockAchievement(VESPER::ACH_04);
    VESPER::Achievements::showAchievements();
    std::vector<Row> rows = overlayRows();
    ASSERT_EQ(rows.size(), 6u) << "the game's six, in its order";
    // ACH_01 and ACH_04 are entries 0 and 3 when counted from zero.
    const bool unlocked[] = {true, false, false, true, false, false};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].lit, unlocked[i]);
        EXPECT_EQ(rows[i].note, unlocked[i] ? "14 Mar 2026" : "locked");
        EXPECT_FALSE(rows[i].name.empty());
        EXPECT_EQ(rows[i].name.find("MARROWDALE"), std::string::npos) << "a name, not a key";
        EXPECT_FALSE(rows[i].detail.empty());
        EXPECT_EQ(rows[i].picture, "qm_coin.png");
    }
    EXPECT_EQ(rows[0].name, "Boot Off");
    EXPECT_EQ(overlayTexts().front(), "Achievements");
    stage.runFrames(2);
    ASSERT_TRUE(stage.screenshot(testing_support::shotPath("javahalf-achievements.png")));

    // In the picture: the unlocked one's coin is gold, a locked one's grey, both on the light
    // panel. The frame is 640 x 852 for 320 x 426 points, rows counted from the top.
    engine::Image shot = stage.readPixels();
    ASSERT_GT(shot.width(), 0u);
    auto pixelAt = [&](engine::Vec2 p) {
        // Pixels per point: 640 / 320 = 2 for this frame. Points count up from the bottom and rows
        // down from the top, so y is flipped: the point (160, 213) is read at pixel (320, 426).
        float k = static_cast<float>(shot.width()) / 320.0f;
        return shot.pixel(static_cast<uint32_t>(p.x * k),
                          static_cast<uint32_t>((426 - p.y) * k));
    };
    const std::vector<engine::Rect>& pictures = JavaHalfOverlay::current()->pictureRects();
    // Checked before the lambda below indexes the list.
    ASSERT_EQ(pictures.size(), 6u);
    // Just inside the coin's rim, where the face is plain.
    auto face = [&](size_t i) {
        // The middle of the coin's width, 30 % of its height up from the bottom edge.
        return pixelAt({pictures[i].midX(), pictures[i].minY() + pictures[i].size.height * 0.3f});
    };
    const uint8_t* gold = face(0);
    // Gold is recognised by strong red and green with weak blue, in wide ranges so that shading
    // does not matter.
    EXPECT_GT(gold[0], 200);
    EXPECT_GT(gold[1], 170);
    EXPECT_LT(gold[2], 120) << "an unlocked coin is gold";
    // Row 1 is a locked one. Grey means that red and blue are nearly equal, here less than 12
    // apart.
    const uint8_t* grey = face(1);
    EXPECT_LT(std::abs(int(grey[0]) - int(grey[2])), 12) << "a locked coin is grey";
    EXPECT_LT(grey[0], 215);
    engine::Rect panel = JavaHalfOverlay::current()->getPanelRect();
    // Eight points in from the left edge at half height, to read the panel's own colour.
    const uint8_t* light = pixelAt({panel.minX() + 8, panel.midY()});
    EXPECT_GT(light[0], 200) << "the game's light pop-up panel";

    // Pressing does not close it yet, and nothing reaches the game underneath.
    stage.runner().press({160, 213});
    stage.runFrames(1);
    // The overlay closes on the release. If it went on the press, the rest of the same click would
    // arrive with nothing left to swallow it.
    EXPECT_NE(JavaHalfOverlay::current(), nullptr);
    stage.runner().release({160, 213});
    stage.runFrames(1);
    EXPECT_EQ(JavaHalfOverlay::current(), nullptr);
    EXPECT_EQ(gameTouches, 0);

    // The same point as before, so the only difference is that the overlay is gone.
    stage.runner().tap({160, 213});
    stage.runFrames(1);
    EXPECT_EQ(gameTouches, 1) << "once closed, touches reach the game again";
}

// Takes the screen through its states: no scores, several scores, signed out, and single boards
// asked for by identifier.
TEST_F(JavaHalfTest, LeaderboardsOverlayShowsTheBestScoresWithDatesAndAKeyClosesIt) {
    MARROWDALE_NEED_GL(testing_support::offscreenGlAvailable());  // a window that draws
    VESPER::Leaderboards::showLeaderboards();
    EXPECT_EQ(overlayTexts().front(), "Best Scores");
    std::vector<Row> rows = overlayRows();
    // An empty board is shown as one row with a message, not as an empty list.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "No score yet");

    // The clock moves after the first post, so 90 is dated 14 March and the other two 2 April. The
    // order 90, 450, 200 also makes the screen sort them.
    for (long score : {90L, 450L, 200L}) {
        VESPER::Leaderboards::postScores(VESPER::LB_SCORE, score);
        gNow = kApril2;
    }
    VESPER::Leaderboards::showLeaderboards();  // replaces the open one
    // The fields are picture, lit, rank, name, detail and note. A score stands in the name field,
    // which is why later checks look for 450 there.
    EXPECT_EQ(overlayRows(), (std::vector<Row>{{"", true, "1", "450", "", "2 Apr 2026"},
                                               {"", true, "2", "200", "", "2 Apr 2026"},
                                               {"", true, "3", "90", "", "14 Mar 2026"}}));
    // The first overlay was never closed by hand, so a single child proves that showing the second
    // removed it.
    EXPECT_EQ(scene->getChildren().size(), 1u) << "one overlay at a time";
    stage.runFrames(2);
    ASSERT_TRUE(stage.screenshot(testing_support::shotPath("javahalf-leaderboard.png")));

    stage.runner().key("Escape");
    stage.runFrames(1);
    EXPECT_EQ(JavaHalfOverlay::current(), nullptr);

    VESPER::GooglePlayServices::signOut();
    VESPER::Leaderboards::showLeaderboards();
    EXPECT_EQ(overlayTexts().front(), "Best Scores (signed out)");
    // Signing out changes the title but does not hide or delete the three recorded scores.
    EXPECT_EQ(overlayRows().size(), 3u) << "the scores stay on show";

    // One leaderboard by its identifier; an identifier that could not be one shows nothing.
    VESPER::GooglePlayServices::signIn();
    VESPER::GooglePlayServices::showLeaderboard(kDefaultLeaderboardScoreId);
    EXPECT_EQ(overlayTexts().front(), "Best Scores");
    EXPECT_EQ(overlayRows().front().name, "450");
    JavaHalfOverlay::current()->close();
    // Well formed but unknown: the identifier itself serves as the title, over the row for an
    // empty board.
    VESPER::GooglePlayServices::showLeaderboard("other-board");
    EXPECT_EQ(overlayTexts().front(), "other-board");
    EXPECT_EQ(overlayRows().front().name, "No score yet");
    // close() has to clear current() at once, since no frame runs before the null check below.
    // Otherwise that check would meet this overlay and not the result of the refused call.
    JavaHalfOverlay::current()->close();
    // Slashes, dots and a space: the identifier is turned down by its form, with a log line and no
    // screen.
    VESPER::GooglePlayServices::showLeaderboard("../../x y");
    EXPECT_EQ(JavaHalfOverlay::current(), nullptr);
    EXPECT_TRUE(stage.env().log().contains("games: leaderboard screen refused"));
}

// Records are lines in the key/value store; a damaged line is skipped with a log line and the
// rest still counts.
TEST_F(JavaHalfTest, DamagedRecordLinesAreSkippedAndTheRestIsKept) {
    std::string board = kDefaultLeaderboardScoreId;
    // Three lines: one with no score, one whose score is not a number and one good one. Only 77
    // may be read.
    stage.env().store().setString(JavaHalfGameServices::kBestScoresKey,
                                        "junk\n" + board + " lots\n" + board + " 77\n");
    // The first line holds a space and an exclamation mark and is dropped. The second is an
    // identifier without a date, which still counts as unlocked.
    stage.env().store().setString(
        JavaHalfGameServices::kUnlockedKey,
        std::string("bad id!\n") + kDefaultAchievementIds[2] + "\n");
    JavaHalfGameServices games;
    EXPECT_EQ(games.bestScores(), (std::vector<std::pair<std::string, int64_t>>{{board, 77}}));
    EXPECT_TRUE(stage.env().log().contains("games: skipped a damaged line"));
    EXPECT_EQ(games.unlockedAchievements(), std::vector<std::string>{kDefaultAchievementIds[2]});

    // 50 is below the 77 recovered from the damaged record and must not replace it, while the 78
    // posted next must.
    VESPER::Leaderboards::postScores(VESPER::LB_SCORE, 50);
    int64_t best = 0;
    ASSERT_TRUE(games.bestScore(board, best));
    EXPECT_EQ(best, 77);
    VESPER::Leaderboards::postScores(VESPER::LB_SCORE, 78);
    ASSERT_TRUE(games.bestScore(board, best));
    EXPECT_EQ(best, 78);

    // Adds steps to an achievement that is not unlocked, to see how progress alone is listed.
    VESPER::GooglePlayServices::incrementAchievement(kDefaultAchievementIds[5], 4);
    VESPER::Achievements::showAchievements();
    std::vector<Row> shown = overlayRows();
    // The six achievements and one more row for the steps, which comes last and is named by its
    // identifier.
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_TRUE(shown[2].lit);
    EXPECT_EQ(shown[2].note, "earned") << "unlocked before dates were kept";
    EXPECT_EQ(shown.back().name, kDefaultAchievementIds[5]);
    EXPECT_EQ(shown.back().detail, "4 steps so far");
    // A damaged dated score is skipped too; the best score still shows without a date.
    stage.env().store().setString(JavaHalfGameServices::kScoresKey, board + " 9 x\n");
    // The dated list was just overwritten with one line whose date is not a number, so its 9 must
    // not appear. The screen falls back on the separately stored best score, 78.
    VESPER::Leaderboards::showLeaderboards();
    EXPECT_EQ(overlayRows(), (std::vector<Row>{{"", true, "1", "78", "", ""}}));
}

// The panel's texts stay inside it and apart on every window shape the desktop may launch
// with, landscape ones included (their visible height is far below the design height).
TEST(JavaHalfOverlayLayout, TextsStayInsideThePanelAndApartOnEveryScreenShape) {
    // Portrait and landscape frames, from 320 x 480 up to the very wide 1920 x 800.
    const engine::Size frames[] = {{640, 852}, {320, 480},  {1536, 2048},
                                   {800, 600}, {1280, 720}, {1920, 800}};
    for (engine::Size frame : frames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        // Made inside the loop, so each shape gets a fresh stage and the last one is gone before
        // the next begins.
        testing_support::GameStage stage(frame);
        stage.newScene();
        stage.runFrames(1);
        std::vector<std::string> lines;
        // Fourteen lines are more than the panel shows, so each shape has to cut the list.
        for (int i = 1; i <= 14; ++i) lines.push_back("MARROWDALE_ACH_0" + std::to_string(i));
        JavaHalfOverlay* overlay = JavaHalfOverlay::show("Achievements", lines);
        ASSERT_NE(overlay, nullptr);

        engine::Rect panel;
        std::vector<engine::Rect> texts;
        for (engine::Node* child : overlay->getChildren()) {
            // Tells the children apart by type: labels are texts, and whatever else is found is
            // taken as the panel. This holds only while the panel is the one child that is not a
            // label.
            if (dynamic_cast<engine::Label*>(child)) {
                texts.push_back(child->getBoundingBox());
            } else {
                panel = child->getBoundingBox();
            }
        }
        ASSERT_GE(texts.size(), 3u);  // title, at least one line, the hint
        for (size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(texts[i].minY(), panel.minY());
            EXPECT_LE(texts[i].maxY(), panel.maxY());
            EXPECT_GE(texts[i].minX(), panel.minX());
            EXPECT_LE(texts[i].maxX(), panel.maxX());
            // Relies on the labels being added from top to bottom. With y growing upwards, the top
            // of each text may not be above the bottom of the one before; 0.01 allows for
            // rounding.
            if (i > 0) {
                EXPECT_LE(texts[i].maxY(), texts[i - 1].minY() + 0.01f) << "overlaps";
            }
        }
        EXPECT_LE(panel.maxY(), overlay->getContentSize().height);
        EXPECT_GE(panel.minY(), 0);
        std::vector<std::string> shown = overlay->shownTexts();
        EXPECT_EQ(shown.back().rfind("... and ", 0), 0u) << "the cut is said";
        // A portrait frame has room for the full list: the title, kMaxLines lines and the line
        // that tells of the cut. A landscape one may show fewer, so its count is left open.
        if (frame.height > frame.width) {
            EXPECT_EQ(shown.size(), 1 + JavaHalfOverlay::kMaxLines + 1);
        }
    }
}

}  // namespace

namespace {

// True when the two cross on both axes by more than 0.01. Boxes that only touch do not count: with
// a from x 0 to 10 and b from 10 to 20, b's left edge 10 is not below 9.99.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() - 0.01f && b.minX() < a.maxX() - 0.01f &&
           a.minY() < b.maxY() - 0.01f && b.minY() < a.maxY() - 0.01f;
}

// Rows with pictures, names, details and dates: on every window shape nothing leaves the
// panel and no two texts or pictures overlap, long lists are cut with the cut said.
TEST(JavaHalfOverlayLayout, RowsStayInsideThePanelAndApartOnEveryScreenShape) {
    const engine::Size frames[] = {{640, 852}, {320, 480}, {1080, 1920}, {1280, 720}, {1920, 800}};
    for (engine::Size frame : frames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        testing_support::GameStage stage(frame);
        stage.newScene();
        stage.runFrames(1);
        std::vector<JavaHalfOverlay::Row> rows;
        // Long names and details to strain the width, and lit and unlit rows in turn.
        for (int i = 1; i <= 8; ++i)
            rows.push_back({"qm_coin.png", i % 2 == 0, "", "Quarry Master of All " + std::to_string(i),
                            "Own more than twenty-four types of rock, every one of them",
                            "28 Sep 2026"});
        JavaHalfOverlay* overlay = JavaHalfOverlay::showRows("Achievements", rows);
        ASSERT_NE(overlay, nullptr);
        engine::Rect panel = overlay->getPanelRect();
        std::vector<engine::Rect> boxes;
        for (engine::Node* child : overlay->getChildren())
            if (dynamic_cast<engine::Label*>(child)) boxes.push_back(child->getBoundingBox());
        // Pictures join the labels in one list, so a text running into a picture is caught as
        // well. A rectangle without width stands for no picture and is left out.
        for (const engine::Rect& r : overlay->pictureRects())
            if (r.size.width > 0) boxes.push_back(r);
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(boxes[i].minY(), panel.minY());
            EXPECT_LE(boxes[i].maxY(), panel.maxY());
            EXPECT_GE(boxes[i].minX(), panel.minX());
            EXPECT_LE(boxes[i].maxX(), panel.maxX());
            // Comparing with earlier boxes only tests each pair once and never a box with itself.
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(boxes[i], boxes[j])) << j;
        }
        EXPECT_GE(panel.minY(), 0);
        EXPECT_LE(panel.maxY(), overlay->getContentSize().height);
        const auto& shown = overlay->shownRows();
        // A tall frame may fit all eight rows, so the cut line is expected only when fewer are
        // shown.
        if (shown.size() < rows.size()) {
            EXPECT_EQ(shown.back().name.rfind("... and ", 0), 0u) << "the cut is said";
        }
    }
}

}  // namespace
