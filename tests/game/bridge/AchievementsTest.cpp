// The achievement and leaderboard tables: their records and configured identifiers, the
// lookups that forward unlocks and scores to the Java half, and what happens before launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Configuration.h"
#include "engine/services/JavaCalls.h"
#include "game/bridge/GameConfiguration.h"
#include "game/bridge/Achievements.h"
#include "game/bridge/Leaderboards.h"
#include "game/bridge/VESPER_HELPER_JNI.h"
#include "support/GameTestEnvironment.h"
#include "support/JavaCallRecorder.h"

using testing_support::JavaCallRecorder;
using namespace VESPER;

namespace {

// Each test starts with empty tables, the game's configuration keys declared and fakes for four
// Java methods, so an unlock or a score that gets through ends as an entry in `java`. The tables
// are static and would outlive a test, which is why both SetUp and TearDown reset them. JavaCalls
// is cleared before the offers, since clearing it afterwards would take the fakes away.
class AchievementsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::JavaCalls::clear();
        Achievements::reset();
        Leaderboards::reset();
        declareGameConfiguration();
        java.offer("GPS_unlockAchievement", "(Ljava/lang/String;)V");
        java.offer("GPS_submitScore", "(Ljava/lang/String;J)V");
        java.offer("GPS_showAchievements", "()V");
        java.offer("GPS_showLeaderboards", "()V");
    }
    void TearDown() override {
        Achievements::reset();
        Leaderboards::reset();
    }

    // A refused value fails the test with the reason, but ASSERT_TRUE only leaves this helper; the
    // test that called it runs on.
    void configure(const char* key, const std::string& value) {
        std::string why;
        ASSERT_TRUE(engine::Configuration::shared().set(key, value, &why)) << why;
    }

    // Every call Java received, as "method arg arg...".
    std::vector<std::string> javaCalls() const {
        std::vector<std::string> out;
        for (const auto& c : java.calls()) {
            std::string line = c.method;
            // Each argument is described with its type, so a score of 250 reads as "long 250" and
            // one sent as an int would not compare equal.
            for (const std::string& a : JavaCallRecorder::describe(c.args)) line += " " + a;
            out.push_back(line);
        }
        return out;
    }

    testing_support::GameTestEnvironment env;
    JavaCallRecorder java{kJavaClassPath};
};

TEST_F(AchievementsTest, SetupFillsTheTablesInOrderWithTheBuiltInIdentifiers) {
    Achievements::Setup();
    Leaderboards::Setup();
    // This has to stop the test, because the loop below indexes the table up to 5.
    ASSERT_EQ(Achievements::vACHIEVEMENTS.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const AchievementID* a = Achievements::vACHIEVEMENTS[i];
        // Keys count from 1 while names and table positions count from 0: position 2 holds
        // MARROWDALE_ACH_03.
        std::string key = "MARROWDALE_ACH_0" + std::to_string(i + 1);
        EXPECT_EQ(a->name, static_cast<AchievementName>(i));
        EXPECT_EQ(a->keyId, key);
        EXPECT_EQ(a->altKeyId, key);
        EXPECT_EQ(a->googlePlayId, kDefaultAchievementIds[i]);
        EXPECT_EQ(a->googlePlayId.size(), 18u);
    }
    ASSERT_EQ(Leaderboards::vLEADERBOARDS.size(), 1u);
    const LeaderboardID* lb = Leaderboards::vLEADERBOARDS[0];
    EXPECT_EQ(lb->name, LB_SCORE);
    EXPECT_EQ(lb->keyId, "MARROWDALE_LB");
    EXPECT_EQ(lb->altKeyId, "MARROWDALE_LB");
    EXPECT_EQ(lb->googlePlayId, kDefaultLeaderboardScoreId);
    // Setup only fills the tables; no Java method is called by it.
    EXPECT_TRUE(java.calls().empty());
}

TEST_F(AchievementsTest, IdentifiersComeFromTheConfigurationAndBadOnesFallBack) {
    // The values are set before Setup, which is when the records take their identifiers.
    configure(kConfigAchievementIds[2], "CgkIaccount_ach003");
    // The configuration itself accepts this text, as configure() asserts. It is turned down when
    // the record is filled, which then gets the built-in identifier and leaves a log line naming
    // the key.
    configure(kConfigAchievementIds[4], "bad id; drop table");
    configure(kConfigLeaderboardScoreId, "CgkIaccount_lb0001");
    Achievements::Setup();
    Leaderboards::Setup();
    EXPECT_EQ(Achievements::vACHIEVEMENTS[2]->googlePlayId, "CgkIaccount_ach003");
    EXPECT_EQ(Achievements::vACHIEVEMENTS[4]->googlePlayId, kDefaultAchievementIds[4]);
    EXPECT_TRUE(env.log().contains(std::string("config: ") + kConfigAchievementIds[4]));
    EXPECT_EQ(Leaderboards::vLEADERBOARDS[0]->googlePlayId, "CgkIaccount_lb0001");

    // ACH_03 is the record at position 2, so the unlock has to carry the configured identifier and
    // not the built-in one.
    Achievements::unlockAchievement(ACH_03);
    Leaderboards::postScores(LB_SCORE, 250);
    EXPECT_EQ(javaCalls(),
              (std::vector<std::string>{"GPS_unlockAchievement String \"CgkIaccount_ach003\"",
                                        "GPS_submitScore String \"CgkIaccount_lb0001\" long 250"}));
}

TEST_F(AchievementsTest, EachAchievementUnlocksItsOwnIdentifier) {
    Achievements::Setup();
    for (int i = 0; i < 6; ++i) Achievements::unlockAchievement(static_cast<AchievementName>(i));
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i)
        expected.push_back(std::string("GPS_unlockAchievement String \"") +
                           kDefaultAchievementIds[i] + "\"");
    // Comparing the whole list also catches a swapped order, a repeated unlock or an extra call.
    EXPECT_EQ(javaCalls(), expected);
}

TEST_F(AchievementsTest, ScoresGoToTheLeaderboardUnchangedSignIncluded) {
    Leaderboards::Setup();
    // Zero and negative scores are forwarded like others. The largest value here still fits where
    // long has 32 bits.
    for (long score : {0L, 1234L, -5L, 2147483647L}) Leaderboards::postScores(LB_SCORE, score);
    std::string prefix =
        std::string("GPS_submitScore String \"") + kDefaultLeaderboardScoreId + "\" long ";
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{prefix + "0", prefix + "1234", prefix + "-5",
                                                     prefix + "2147483647"}));
}

TEST_F(AchievementsTest, BeforeLaunchOrForUnknownNamesNothingIsCalled) {
    // Setup has not run in this test, so both tables are empty and the lookups find no record.
    Achievements::unlockAchievement(ACH_01);
    Leaderboards::postScores(LB_SCORE, 100);
    EXPECT_TRUE(java.calls().empty());

    Achievements::Setup();
    Leaderboards::Setup();
    // The names run from 0 to 5, so 6 is just past the end and -1 just before the start. Neither
    // matches a record.
    Achievements::unlockAchievement(static_cast<AchievementName>(6));
    Achievements::unlockAchievement(static_cast<AchievementName>(-1));
    Leaderboards::postScores(static_cast<LeaderboardName>(1), 100);
    EXPECT_TRUE(java.calls().empty());
}

TEST_F(AchievementsTest, TheLastRecordOfANameWins) {
    Achievements::Setup();
    Leaderboards::Setup();
    // ACH_02 now has two records, the built-in one at position 1 and this one at position 6. The
    // unlock must use the later one.
    Achievements::vACHIEVEMENTS.push_back(new AchievementID(ACH_02, "MARROWDALE_ACH_02", "later"));
    Leaderboards::vLEADERBOARDS.push_back(new LeaderboardID(LB_SCORE, "MARROWDALE_LB", "later-lb"));
    Achievements::unlockAchievement(ACH_02);
    Leaderboards::postScores(LB_SCORE, 7);
    EXPECT_EQ(javaCalls(),
              (std::vector<std::string>{"GPS_unlockAchievement String \"later\"",
                                        "GPS_submitScore String \"later-lb\" long 7"}));
}

TEST_F(AchievementsTest, ScreensOpenThroughTheGameServicesAndAMissingJavaHalfIsHarmless) {
    // Opening the screens needs no table: both calls arrive although Setup has not run.
    Achievements::showAchievements();
    Leaderboards::showLeaderboards();
    EXPECT_EQ(javaCalls(),
              (std::vector<std::string>{"GPS_showAchievements", "GPS_showLeaderboards"}));

    // This drops the fakes, while java.clear() below forgets the two calls already recorded, so
    // the final check for no calls starts from an empty list.
    engine::JavaCalls::clear();
    java.clear();
    Achievements::Setup();
    Leaderboards::Setup();
    Achievements::unlockAchievement(ACH_01);
    Leaderboards::postScores(LB_SCORE, 1);
    Achievements::showAchievements();
    EXPECT_TRUE(java.calls().empty());
    // The names were found in the tables this time, so the call got as far as the method lookup;
    // the log line joins class path, method and signature.
    EXPECT_TRUE(env.log().contains(
        "jni: static method com/quillmoor/vesper/Vesper.GPS_unlockAchievement(Ljava/lang/String;)V "
        "not found"));
}

}  // namespace
