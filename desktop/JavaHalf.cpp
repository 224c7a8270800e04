/*
 * Answers the game's Java calls with C++ functions: a table pairs a Java method name and signature
 * with a handler, and install() and uninstall() walk that same table. A handler unpacks its
 * arguments and passes them to a short-lived JavaHalfGameServices, which has no fields, so
 * separate instances still see the same stored records. The screen handlers turn those records
 * into overlay rows, put the game's own achievements or leaderboards ahead of other recorded
 * identifiers, and hand the rows to JavaHalfOverlay. Sharing saves a picture and reports the
 * outcome in a notice.
 */
#include "desktop/JavaHalf.h"

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/JavaHalfGameServices.h"
#include "desktop/JavaHalfOverlay.h"
#include "desktop/JavaHalfShare.h"
#include "engine/core/Log.h"
#include "engine/services/JavaCalls.h"
#include "game/bridge/Achievements.h"
#include "game/bridge/Leaderboards.h"

namespace desktop {

namespace {

using engine::JavaCalls;
using engine::JavaValue;
using Args = std::vector<JavaValue>;

// One Java static method and its handler. Name and signature are registered and removed together,
// so both must match the Java declaration exactly. The handler is a plain function pointer and
// cannot capture anything; what it needs comes from the arguments or from the store.
struct Method {
    const char* name;
    const char* signature;
    JavaValue (*fn)(const Args&);
};

// save() reports through its two out-parameters: `saved` is read on success and `why` on failure,
// so the player gets a notice in both cases while the Java side, a void method, gets nothing.
JavaValue share(const Args& a) {
    JavaHalfShare::Saved saved;
    std::string why;
    if (JavaHalfShare().save(a[0].asString(), a[1].asString(), saved, why))
        JavaHalfOverlay::showNotice("Picture saved to " + saved.picture);
    else
        JavaHalfOverlay::showNotice("Could not share: " + why);
    return {};
}

// The one handler that returns a value, a boolean to match the "Z" in its signature.
JavaValue isSignedIn(const Args&) { return JavaValue(JavaHalfGameServices().isSignedIn()); }

JavaValue signIn(const Args&) {
    JavaHalfGameServices().signIn();
    return {};
}

JavaValue signOut(const Args&) {
    JavaHalfGameServices().signOut();
    return {};
}

// The bool from submitScore() is dropped because the Java method is void; a refused or unsaved
// score shows up in the log instead.
JavaValue submitScore(const Args& a) {
    JavaHalfGameServices().submitScore(a[0].asString(), a[1].asLong());
    return {};
}

JavaValue unlockAchievement(const Args& a) {
    JavaHalfGameServices().unlockAchievement(a[0].asString());
    return {};
}

JavaValue incrementAchievement(const Args& a) {
    JavaHalfGameServices().incrementAchievement(a[0].asString(), a[1].asInt());
    return {};
}

// Added to screen titles because reading records does not need a sign-in: the rows still appear
// while signed out, but new results are not recorded.
std::string signedOutNote(const JavaHalfGameServices& games) {
    return games.isSignedIn() ? "" : " (signed out)";
}

// What the services' screen says about the game's six achievements, by their keys.
struct AchievementText {
    // Compared with the achievement's keyId, not with its googlePlayId, under which unlocks are
    // stored.
    const char* key;
    const char* name;
    const char* description;
};
// An achievement whose keyId has no entry here is still listed, with the keyId as its name and no
// description.
constexpr AchievementText kAchievementTexts[] = {
    {"MARROWDALE_ACH_01", "Boot Off", "Knock a leg down to 60 % of its life"},
    {"MARROWDALE_ACH_02", "Hanging On", "Leave a leg with 15 % of its life"},
    {"MARROWDALE_ACH_03", "In Plaster", "Kick a leg until no life is left"},
    {"MARROWDALE_ACH_04", "Collector", "Own more than 4 types of rock"},
    {"MARROWDALE_ACH_05", "Geologist", "Own more than 14 types of rock"},
    {"MARROWDALE_ACH_06", "Quarry Master", "Own more than 24 types of rock"},
};
constexpr const char* kAchievementPicture = "qm_coin.png";

// Meant for unlocked identifiers. Falls back to "earned" when the unlock has no recorded time, or
// when the time gives no date text, as a negative one does.
std::string earnedNote(const JavaHalfGameServices& games, const std::string& id) {
    int64_t when = 0;
    if (!games.unlockedAt(id, when)) return "earned";
    std::string date = JavaHalfGameServices::dateText(when);
    return date.empty() ? "earned" : date;
}

// Builds the list in three groups: the game's achievements, then unlocked identifiers the game
// does not list, then step totals.
JavaValue showAchievements(const Args&) {
    JavaHalfGameServices games;
    std::vector<JavaHalfOverlay::Row> rows;
    std::vector<std::string> known;
    // The game's own achievements first, in its order, locked ones included.
    for (const VESPER::AchievementID* a : VESPER::Achievements::vACHIEVEMENTS) {
        // Remembered so that the second group can leave out what is already listed here.
        known.push_back(a->googlePlayId);
        JavaHalfOverlay::Row row;
        row.picture = kAchievementPicture;
        row.name = a->keyId;
        for (const AchievementText& t : kAchievementTexts)
            if (a->keyId == t.key) {
                row.name = t.name;
                row.detail = t.description;
            }
        row.lit = games.isUnlocked(a->googlePlayId);
        row.note = row.lit ? earnedNote(games, a->googlePlayId) : "locked";
        rows.push_back(row);
    }
    // Nothing but the identifier is known about these, so it serves as the name. The braces fill a
    // Row in the order picture, lit, badge, name, detail, note.
    for (const std::string& id : games.unlockedAchievements())
        if (std::find(known.begin(), known.end(), id) == known.end())
            rows.push_back({kAchievementPicture, true, "", id, "", earnedNote(games, id)});
    // Adding steps never unlocks anything in the store, so these rows are unlit whatever the
    // total. A total of 1 reads "1 step so far", 3 reads "3 steps so far".
    for (const auto& [id, steps] : games.achievementSteps())
        rows.push_back({kAchievementPicture, false, "", id,
                        std::to_string(steps) + (steps == 1 ? " step" : " steps") + " so far",
                        ""});
    JavaHalfOverlay::showRows("Achievements" + signedOutNote(games), rows);
    return {};
}

// The game's one leaderboard is its best scores; another one is called by its identifier.
std::string leaderboardName(const std::string& id) {
    // A listed board without a readable name shows its keyId; an identifier the game does not list
    // is returned unchanged.
    for (const VESPER::LeaderboardID* l : VESPER::Leaderboards::vLEADERBOARDS)
        if (l->googlePlayId == id) return l->keyId == "MARROWDALE_LB" ? "Best Scores" : l->keyId;
    return id;
}

// This profile's best scores on one leaderboard as table rows: rank, score, date. A board
// with a best score but no dated ones (recorded before dates were kept) shows that best.
void addScoreRows(const JavaHalfGameServices& games, const std::string& id,
                  const std::string& detail, std::vector<JavaHalfOverlay::Row>& rows) {
    std::vector<JavaHalfGameServices::DatedScore> top = games.topScores(id);
    int64_t best = 0;
    bool hasBest = games.bestScore(id, best);
    if (top.empty() && hasBest) {
        rows.push_back({"", true, "1", std::to_string(best), detail, ""});
        return;
    }
    if (top.empty()) {
        // With several boards `detail` holds the board's name, which must stay visible, so it
        // takes the place of the hint.
        rows.push_back({"", false, "", "No score yet", detail.empty() ? "Finish a match to set one"
                                                                      : detail,
                        ""});
        return;
    }
    // Ranks are positions, so equal scores get different ones: 50, 50, 40 are shown as 1, 2, 3.
    for (size_t i = 0; i < top.size(); ++i)
        rows.push_back({"", true, std::to_string(i + 1), std::to_string(top[i].score), detail,
                        JavaHalfGameServices::dateText(top[i].when)});
}

JavaValue showLeaderboards(const Args&) {
    JavaHalfGameServices games;
    std::vector<std::string> boards;
    for (const VESPER::LeaderboardID* l : VESPER::Leaderboards::vLEADERBOARDS)
        boards.push_back(l->googlePlayId);
    // Scores can be submitted to identifiers the game does not list; those boards follow the
    // listed ones, without repeats.
    for (const auto& [id, best] : games.bestScores())
        if (std::find(boards.begin(), boards.end(), id) == boards.end()) boards.push_back(id);
    // With one leaderboard its name is the title; with more each row says its board.
    std::vector<JavaHalfOverlay::Row> rows;
    for (const std::string& id : boards)
        addScoreRows(games, id, boards.size() > 1 ? leaderboardName(id) : "", rows);
    // The size test also protects boards[0]. With no boards at all the title is "Leaderboards" and
    // the row list is empty, which the overlay shows as "Nothing yet".
    std::string title = boards.size() == 1 ? leaderboardName(boards[0]) : "Leaderboards";
    JavaHalfOverlay::showRows(title + signedOutNote(games), rows);
    return {};
}

JavaValue showLeaderboard(const Args& a) {
    const std::string& id = a[0].asString();
    // The read methods do not check identifiers themselves; without this test a malformed one
    // would open a screen titled with it and saying there is no score.
    if (!JavaHalfGameServices::isValidId(id)) {
        engine::log("games: leaderboard screen refused: the identifier is not 1 to 64 letters, "
                    "digits, '-', '_' or '.'");
        return {};
    }
    JavaHalfGameServices games;
    std::vector<JavaHalfOverlay::Row> rows;
    addScoreRows(games, id, "", rows);
    JavaHalfOverlay::showRows(leaderboardName(id) + signedOutNote(games), rows);
    return {};
}

// The signature must agree with what the handler reads: "J" goes with asLong(), "I" with asInt(),
// and the number of parameters with the highest index used on the arguments.
const Method kMethods[] = {
    {"Share", "(Ljava/lang/String;Ljava/lang/String;)V", share},
    {"GPS_isSignedIn", "()Z", isSignedIn},
    {"GPS_SignIn", "()V", signIn},
    {"GPS_SignOut", "()V", signOut},
    {"GPS_submitScore", "(Ljava/lang/String;J)V", submitScore},
    {"GPS_unlockAchievement", "(Ljava/lang/String;)V", unlockAchievement},
    {"GPS_incrementAchievement", "(Ljava/lang/String;I)V", incrementAchievement},
    {"GPS_showAchievements", "()V", showAchievements},
    {"GPS_showLeaderboards", "()V", showLeaderboards},
    {"GPS_showLeaderboard", "(Ljava/lang/String;)V", showLeaderboard},
};

}  // namespace

// The sign-in line is logged for a player who never signed in by hand too, since a store without
// the flag counts as signed in.
void JavaHalf::install() {
    for (const Method& m : kMethods) JavaCalls::add(kClassPath, m.name, m.signature, m.fn);
    if (JavaHalfGameServices().isSignedIn()) engine::log("games: the desktop player is signed in");
}

// Removes by the same name and signature pairs that install() added, so a new row in the table
// needs no change here.
void JavaHalf::uninstall() {
    for (const Method& m : kMethods) JavaCalls::remove(kClassPath, m.name, m.signature);
}

}  // namespace desktop
