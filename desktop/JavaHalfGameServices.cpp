/*
 * Keeps the player's sign-in flag, unlocks, step totals and scores as small text records in the
 * engine's preferences. The three recording methods first pass acceptCall(), then read a record,
 * change it in memory and write the whole text back; the query methods parse the text afresh. An
 * unlock touches two records, the list and its time, and a score also two, the dated list and the
 * best score, and these are written separately, so one can succeed without the other. Apart from
 * the store, the one piece of shared state is the replaceable clock.
 */
#include "desktop/JavaHalfGameServices.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/services/Prefs.h"

namespace desktop {

namespace {

engine::Prefs& store() { return engine::Prefs::shared(); }

// Shared by all instances; null means the game's wall clock.
JavaHalfGameServices::Clock gClock = nullptr;

// Reads a number that must fill the text from `digits` to `stop` exactly. strtoll does not know
// about `stop`, so the end it reports is compared: "12x" stops too early, and an empty field makes
// it skip the space and run into the next one. errno is cleared first because strtoll sets it on
// overflow but never resets it.
bool parseNumber(const char* digits, const char* stop, int64_t& value) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(digits, &end, 10);
    if (end == digits || end != stop || errno != 0) return false;
    value = v;
    return true;
}

// Blank lines are dropped, so the newline that ends a record does not produce an extra entry.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// A space separates the fields of a record and a newline its lines, so neither may occur in an
// identifier. The explicit ranges keep the result independent of the locale. 64 characters pass,
// 65 do not.
bool JavaHalfGameServices::isValidId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

void JavaHalfGameServices::setClock(Clock clock) { gClock = clock; }

int64_t JavaHalfGameServices::now() {
    // The game's wall clock, so scripted play that moves the clock dates things with it.
    return gClock ? gClock() : static_cast<int64_t>(engine::WallClock::now());
}

// tm counts months from 0 and years from 1900, so day 14, month 2, year 126 becomes "14 Mar 2026".
// The month is checked before it indexes the table.
std::string JavaHalfGameServices::dateText(int64_t seconds) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (seconds < 0) return "";
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local) || local.tm_mon < 0 || local.tm_mon > 11) return "";
    return std::to_string(local.tm_mday) + " " + kMonths[local.tm_mon] + " " +
           std::to_string(local.tm_year + 1900);
}

// The flag stored is "signed out", so a store that has never been written reads as signed in.
bool JavaHalfGameServices::isSignedIn() const { return !store().getBool(kSignedOutKey, false); }

void JavaHalfGameServices::signIn() {
    if (store().setBool(kSignedOutKey, false)) engine::log("games: signed in");
}

void JavaHalfGameServices::signOut() {
    if (store().setBool(kSignedOutKey, true)) engine::log("games: signed out");
}

// The gate for the three recording methods. The identifier is checked first, so the signed-out
// message, which prints it, never gets a malformed one.
bool JavaHalfGameServices::acceptCall(const char* what, const std::string& id) const {
    if (!isValidId(id)) {
        engine::log("games: %s refused: the identifier is not 1 to 64 letters, digits, '-', '_' "
                    "or '.'",
                    what);
        return false;
    }
    if (!isSignedIn()) {
        engine::log("games: %s %s ignored: the player is signed out", what, id.c_str());
        return false;
    }
    return true;
}

// Returns true once the identifier is in the unlocked list, whether it was added now or earlier.
bool JavaHalfGameServices::unlockAchievement(const std::string& id) {
    if (!acceptCall("achievement unlock", id)) return false;
    std::vector<std::string> unlocked = unlockedAchievements();
    for (const std::string& u : unlocked)
        if (u == id) return true;  // the service answers an unlock again with nothing new
    // The new line is appended to the raw text, so lines that the reader skips stay in the store.
    // Without the newline check, a last line "A" followed by "B" would merge into "AB".
    std::string text = store().getString(kUnlockedKey, "");
    if (!text.empty() && text.back() != '\n') text += '\n';
    if (!store().setString(kUnlockedKey, text + id + "\n")) {
        engine::log("games: achievement %s could not be recorded", id.c_str());
        return false;
    }
    // The time is only for the achievements screen: the unlock counts even if it is lost.
    auto times = readPairs(kUnlockedAtKey);
    // Repeated unlocks have returned above, so the time of the first one is not replaced.
    times.emplace_back(id, now());
    if (!writePairs(kUnlockedAtKey, times))
        engine::log("games: the time of achievement %s could not be recorded", id.c_str());
    engine::log("games: achievement %s unlocked", id.c_str());
    return true;
}

bool JavaHalfGameServices::incrementAchievement(const std::string& id, int32_t steps) {
    if (!acceptCall("achievement increment", id)) return false;
    // Refusing zero and negative steps means a total can only grow, and keeps the overflow test
    // below valid.
    if (steps <= 0) {
        engine::log("games: achievement %s: %d steps is not an increment; ignored", id.c_str(),
                    steps);
        return false;
    }
    auto pairs = readPairs(kStepsKey);
    bool found = false;
    for (auto& [name, total] : pairs) {
        if (name != id) continue;
        // Stops at the largest value instead of overflowing: with a total of INT64_MAX - 2, adding
        // 5 gives INT64_MAX. INT64_MAX - steps cannot overflow itself because steps is positive
        // here.
        total = total > INT64_MAX - steps ? INT64_MAX : total + steps;
        found = true;
    }
    if (!found) pairs.emplace_back(id, steps);
    if (!writePairs(kStepsKey, pairs)) {
        engine::log("games: steps of achievement %s could not be recorded", id.c_str());
        return false;
    }
    return true;
}

// The result tells about the best score alone; a dated score that could not be saved is just
// logged.
bool JavaHalfGameServices::submitScore(const std::string& leaderboardId, int64_t score) {
    if (!acceptCall("score for leaderboard", leaderboardId)) return false;
    // Done before the comparison, because a score below the best can still belong among the top
    // ones: with a best of 500, a 480 leaves the best alone but gets its own dated line.
    recordScore(leaderboardId, score);
    auto pairs = readPairs(kBestScoresKey);
    bool found = false;
    for (auto& [name, best] : pairs) {
        if (name != leaderboardId) continue;
        found = true;
        if (score <= best) return true;  // not a better score: the record stays
        best = score;
    }
    // The first score for a leaderboard is taken whatever its value, zero and negative included.
    if (!found) pairs.emplace_back(leaderboardId, score);
    if (!writePairs(kBestScoresKey, pairs)) {
        engine::log("games: score for leaderboard %s could not be recorded",
                    leaderboardId.c_str());
        return false;
    }
    engine::log("games: best score %lld on leaderboard %s", static_cast<long long>(score),
                leaderboardId.c_str());
    return true;
}

// Lines that are not valid identifiers are passed over without a log line.
std::vector<std::string> JavaHalfGameServices::unlockedAchievements() const {
    std::vector<std::string> out;
    for (const std::string& line : splitLines(store().getString(kUnlockedKey, "")))
        if (isValidId(line)) out.push_back(line);
    return out;
}

bool JavaHalfGameServices::isUnlocked(const std::string& id) const {
    for (const std::string& u : unlockedAchievements())
        if (u == id) return true;
    return false;
}

std::vector<std::pair<std::string, int64_t>> JavaHalfGameServices::achievementSteps() const {
    return readPairs(kStepsKey);
}

std::vector<std::pair<std::string, int64_t>> JavaHalfGameServices::bestScores() const {
    return readPairs(kBestScoresKey);
}

// `score` is left untouched when the result is false.
bool JavaHalfGameServices::bestScore(const std::string& leaderboardId, int64_t& score) const {
    for (const auto& [name, best] : readPairs(kBestScoresKey)) {
        if (name != leaderboardId) continue;
        score = best;
        return true;
    }
    return false;
}

// The unlocked list decides: a time without a matching entry there does not count.
bool JavaHalfGameServices::unlockedAt(const std::string& id, int64_t& seconds) const {
    if (!isUnlocked(id)) return false;
    for (const auto& [name, when] : readPairs(kUnlockedAtKey)) {
        if (name != id) continue;
        seconds = when;
        return true;
    }
    return false;
}

std::vector<JavaHalfGameServices::DatedScore> JavaHalfGameServices::topScores(
    const std::string& leaderboardId) const {
    std::vector<DatedScore> out;
    for (const auto& [name, s] : readScores())
        if (name == leaderboardId) out.push_back(s);
    // Stable: equal scores keep their order of submission, the earlier first.
    std::stable_sort(out.begin(), out.end(),
                     [](const DatedScore& a, const DatedScore& b) { return a.score > b.score; });
    // The size test matters, since resize() would pad a shorter list with zero scores.
    if (out.size() > kKeptScores) out.resize(kKeptScores);
    return out;
}

// Adds the score at the end, then rebuilds the whole record in submission order, which topScores()
// relies on to put the earlier of equal scores first.
void JavaHalfGameServices::recordScore(const std::string& leaderboardId, int64_t score) {
    auto all = readScores();
    all.emplace_back(leaderboardId, DatedScore{score, now()});
    // Only the best few of each leaderboard are kept, so the record stays small.
    std::vector<std::pair<std::string, DatedScore>> kept;
    // A score stays if fewer than kKeptScores of its leaderboard rank ahead of it: the higher
    // ones, plus the equal ones already kept. With ten scores of 100 stored, another 100 finds ten
    // equals and is dropped. A new 120 is kept, and the last of the old hundreds goes, having one
    // better and nine equals ahead.
    for (const auto& [name, s] : all) {
        size_t better = 0;
        for (const auto& [other, o] : all)
            if (other == name && o.score > s.score) ++better;
        size_t sameKept = 0;
        for (const auto& [other, o] : kept)
            if (other == name && o.score == s.score) ++sameKept;
        if (better + sameKept < kKeptScores) kept.emplace_back(name, s);
    }
    std::string text;
    for (const auto& [id, s] : kept)
        text += id + " " + std::to_string(s.score) + " " + std::to_string(s.when) + "\n";
    if (!store().setString(kScoresKey, text))
        engine::log("games: the dated score for leaderboard %s could not be recorded",
                    leaderboardId.c_str());
}

// Parses lines of the form "LB 500 1700". Lines skipped here are lost from the store at the next
// recordScore(), which writes back just what was read.
std::vector<std::pair<std::string, JavaHalfGameServices::DatedScore>>
JavaHalfGameServices::readScores() {
    std::vector<std::pair<std::string, DatedScore>> out;
    for (const std::string& line : splitLines(store().getString(kScoresKey, ""))) {
        size_t first = line.find(' ');
        // Without a first space there is nothing to search from, so npos is carried over and the
        // line fails the test below.
        size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        DatedScore s;
        // The order matters: the offsets are used only after the second space is known to exist.
        // In "LB 500 1700" the spaces are at 2 and 6, so the score is read from 3 up to 6. A
        // fourth field fails, because the last number must reach the end of the line.
        bool ok = second != std::string::npos && isValidId(line.substr(0, first)) &&
                  parseNumber(line.c_str() + first + 1, line.c_str() + second, s.score) &&
                  parseNumber(line.c_str() + second + 1, line.c_str() + line.size(), s.when);
        if (!ok) {
            engine::log("games: skipped a damaged line in %s", kScoresKey);
            continue;
        }
        out.emplace_back(line.substr(0, first), s);
    }
    return out;
}

// Reads the records that hold one number per identifier, in stored order.
std::vector<std::pair<std::string, int64_t>> JavaHalfGameServices::readPairs(const char* key) {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const std::string& line : splitLines(store().getString(key, ""))) {
        size_t space = line.find(' ');
        // Without a space, substr() takes the whole line, and the npos test on the next line
        // rejects it.
        std::string id = line.substr(0, space);
        bool ok = space != std::string::npos && isValidId(id);
        long long value = 0;
        if (ok) {
            const char* digits = line.c_str() + space + 1;
            char* end = nullptr;
            errno = 0;
            value = std::strtoll(digits, &end, 10);
            // The number must be present, run to the end of the line and fit in 64 bits, so "LB",
            // "LB x" and "LB 12 3" are all skipped.
            ok = end != digits && *end == '\0' && errno == 0;
        }
        if (!ok) {
            engine::log("games: skipped a damaged line in %s", key);
            continue;
        }
        out.emplace_back(id, value);
    }
    return out;
}

// Replaces the whole record, so callers pass the full list and not just the changed pair. Damaged
// lines that readPairs() skipped disappear here.
bool JavaHalfGameServices::writePairs(const char* key,
                                      const std::vector<std::pair<std::string, int64_t>>& pairs) {
    std::string text;
    for (const auto& [id, value] : pairs) text += id + " " + std::to_string(value) + "\n";
    return store().setString(key, text);
}

}  // namespace desktop
