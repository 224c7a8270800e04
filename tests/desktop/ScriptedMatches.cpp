#include "ScriptedMatches.h"

#include <regex>

namespace desktop_testing {

std::string matchScript(int matches) {
    std::string s;
    for (int m = 0; m < matches; ++m) {
        s += "wait 2.6\n";
        for (int i = 0; i < 40; ++i) s += "key space\nwait 0.4\n";
        // The pop-up has counted up. "PLAY AGAIN" sits below the video offer after a win and
        // where that offer would be after a loss: the second tap lands on the next match's
        // rock while it drops in, which takes no kick.
        if (m + 1 < matches) s += "wait 2\ntap 160 106\nframes 1\ntap 160 173\n";
    }
    return s + "quit\n";
}

namespace {

const std::regex kEnded("^(Player 1|Computer) win single mode$");
const std::regex kCounted("^PopUpEndGame: counting up score (\\d+), coins (\\d+)$");

// The whole lines of a log: a program killed in the middle of a line leaves a piece that says
// nothing yet ("counting up score 1" of 103).
std::vector<std::string> wholeLines(const std::string& log) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(log.substr(start, end - start));
    return lines;
}

}  // namespace

std::vector<MatchOutcome> matchOutcomes(const std::string& log) {
    std::vector<MatchOutcome> outcomes;
    MatchOutcome current;
    std::smatch m;
    for (const std::string& line : wholeLines(log)) {
        if (line.rfind("FORCE: ", 0) == 0) {
            ++current.kicks;
        } else if (std::regex_match(line, m, kEnded)) {
            current.winner = m[1];
        } else if (std::regex_match(line, m, kCounted)) {
            current.points = std::stoi(m[1]);
            current.coins = std::stoi(m[2]);
            outcomes.push_back(current);
            current = {};
        }
    }
    return outcomes;
}

int endedMatches(const std::string& log, const std::string& winner) {
    int n = 0;
    std::smatch m;
    for (const std::string& line : wholeLines(log))
        if (std::regex_match(line, m, kEnded) && m[1] == winner) ++n;
    return n;
}

}  // namespace desktop_testing
