// Scripts that play single-player matches in the real program, and what its log says about
// each match it played: who won, the points the end pop-up counts up, and the kicks landed.
#pragma once

#include <string>
#include <vector>

namespace desktop_testing {

// `matches` single-player matches: the rock drops in (1 s) and the countdown runs (1.5 s), a
// kick every 0.4 s whenever it is the player's turn, then "PLAY AGAIN" on the end pop-up (won
// or lost) starts the next one. Ends with quit.
std::string matchScript(int matches);

struct MatchOutcome {
    std::string winner;  // "Player 1" or "Computer"
    int points = 0;      // what the end pop-up counts up (0 for a lost match)
    int coins = 0;
    int kicks = 0;  // kicks of both sides that reached the rock
};

// One entry per match whose end pop-up started counting: by then the match's coins, best score
// and statistics row have been saved.
std::vector<MatchOutcome> matchOutcomes(const std::string& log);

// Matches won by `winner` whose end was logged ("Player 1 win single mode"), counted up or not:
// the saving of such a match may have begun.
int endedMatches(const std::string& log, const std::string& winner);

}  // namespace desktop_testing
