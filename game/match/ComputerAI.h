// The computer's right leg in single-player mode: how hard to aim the next
// kick. Mostly it plays safe below the hurt threshold; harder rocks make it
// more careful still. The swing window for each choice is in kickWindow().
#pragma once

#include "game/match/Rock.h"

class ComputerAI {
  public:
    // 0: aim below the hurt threshold, 1: a medium kick that hurts a little,
    // 2: a strong kick that hurts a lot.
    enum Decision : int { SAFE = 0, MEDIUM = 1, STRONG = 2 };

    static ComputerAI* getInstance();
    virtual bool init() { return true; }
    virtual ~ComputerAI() = default;

    int getDecisionForRockType(RockType type) const;
    // The decision for a draw r of 0..99 (the table behind the random draw).
    static int decisionForDraw(RockType type, int r);
    // Whether a swing at rotation R lies in the window of the decision on a
    // rock of this type. Each bound takes its own fresh random jitter, so two
    // calls at the same rotation near a bound may disagree.
    static bool isInKickWindow(int decision, RockType type, float rotation);

  private:
    ComputerAI() = default;
    static ComputerAI* _instance;
};
