#include "desktop/JavaHalf.h"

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

struct Method {
    const char* name;
    const char* signature;
    JavaValue (*fn)(const Args&);
};

JavaValue share(const Args& a) {
    JavaHalfShare::Saved saved;
    std::string why;
    if (JavaHalfShare().save(a[0].asString(), a[1].asString(), saved, why))
        JavaHalfOverlay::showNotice("Shared: " + saved.picture);
    else
        JavaHalfOverlay::showNotice("Could not share: " + why);
    return {};
}

JavaValue isSignedIn(const Args&) { return JavaValue(JavaHalfGameServices().isSignedIn()); }

JavaValue signIn(const Args&) {
    JavaHalfGameServices().signIn();
    return {};
}

JavaValue signOut(const Args&) {
    JavaHalfGameServices().signOut();
    return {};
}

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

std::string signedOutNote(const JavaHalfGameServices& games) {
    return games.isSignedIn() ? "" : " (signed out)";
}

JavaValue showAchievements(const Args&) {
    JavaHalfGameServices games;
    std::vector<std::string> lines, known;
    // The game's own achievements first, in its order, locked ones included.
    for (const VESPER::AchievementID* a : VESPER::Achievements::vACHIEVEMENTS) {
        known.push_back(a->googlePlayId);
        lines.push_back(a->keyId + (games.isUnlocked(a->googlePlayId) ? ": unlocked" : ": locked"));
    }
    for (const std::string& id : games.unlockedAchievements())
        if (std::find(known.begin(), known.end(), id) == known.end())
            lines.push_back(id + ": unlocked");
    for (const auto& [id, steps] : games.achievementSteps())
        lines.push_back(id + ": " + std::to_string(steps) + " steps");
    JavaHalfOverlay::show("Achievements" + signedOutNote(games), lines);
    return {};
}

std::string leaderboardName(const std::string& id) {
    for (const VESPER::LeaderboardID* l : VESPER::Leaderboards::vLEADERBOARDS)
        if (l->googlePlayId == id) return l->keyId;
    return id;
}

JavaValue showLeaderboards(const Args&) {
    JavaHalfGameServices games;
    std::vector<std::string> lines, listed;
    for (const auto& [id, best] : games.bestScores()) {
        listed.push_back(id);
        lines.push_back(leaderboardName(id) + ": best " + std::to_string(best));
    }
    for (const VESPER::LeaderboardID* l : VESPER::Leaderboards::vLEADERBOARDS)
        if (std::find(listed.begin(), listed.end(), l->googlePlayId) == listed.end())
            lines.push_back(l->keyId + ": no score yet");
    JavaHalfOverlay::show("Leaderboards" + signedOutNote(games), lines);
    return {};
}

JavaValue showLeaderboard(const Args& a) {
    const std::string& id = a[0].asString();
    if (!JavaHalfGameServices::isValidId(id)) {
        engine::log("games: leaderboard screen refused: the identifier is not 1 to 64 letters, "
                    "digits, '-', '_' or '.'");
        return {};
    }
    JavaHalfGameServices games;
    int64_t best = 0;
    std::string line = games.bestScore(id, best) ? "best " + std::to_string(best) : "no score yet";
    JavaHalfOverlay::show(leaderboardName(id) + signedOutNote(games), {line});
    return {};
}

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

void JavaHalf::install() {
    for (const Method& m : kMethods) JavaCalls::add(kClassPath, m.name, m.signature, m.fn);
    if (JavaHalfGameServices().isSignedIn()) engine::log("games: the desktop player is signed in");
}

void JavaHalf::uninstall() {
    for (const Method& m : kMethods) JavaCalls::remove(kClassPath, m.name, m.signature);
}

}  // namespace desktop
