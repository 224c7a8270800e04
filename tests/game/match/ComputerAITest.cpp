// The computer's choice of kick (its table over the draw and the rock type)
// and the swing windows in which it kicks for each choice.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Random.h"
#include "game/match/ComputerAI.h"

namespace {

RockType type(int t) {
    return static_cast<RockType>(t);
}

TEST(ComputerAI, DecisionTableOverTheDrawAndTheRockType) {
    // For each type: the first draw that aims for a medium kick, the first for
    // a strong one; 99 always plays safe.
    struct Case {
        int type, firstMedium, firstStrong;
    } cases[] = {{0, 70, 96}, {10, 80, 96}, {11, 81, 97}, {18, 88, 97}, {19, 89, 98}, {24, 94, 98}};
    for (const Case& c : cases) {
        for (int r = 0; r <= 99; ++r) {
            int expected = r < c.firstMedium ? 0 : r < c.firstStrong ? 1 : r < 99 ? 2 : 0;
            EXPECT_EQ(ComputerAI::decisionForDraw(type(c.type), r), expected)
                << "type " << c.type << ", r " << r;
        }
    }
}

TEST(ComputerAI, SeededDecisionsFollowTheTableShares) {
    engine::Random::seed(7);
    ComputerAI* ai = ComputerAI::getInstance();
    ASSERT_EQ(ai, ComputerAI::getInstance());  // one for the process
    struct Case {
        int type;
        std::array<int, 3> percent;  // expected share of decisions 0, 1, 2
    } cases[] = {{0, {71, 26, 3}}, {24, {95, 4, 1}}};
    for (const Case& c : cases) {
        std::array<int, 3> seen{};
        const int n = 20000;
        for (int i = 0; i < n; ++i) ++seen.at(ai->getDecisionForRockType(type(c.type)));
        for (int d = 0; d < 3; ++d)
            EXPECT_NEAR(100.0 * seen[d] / n, c.percent[d], 1.0) << "type " << c.type << " d " << d;
    }
}

// A rotation inside every random bound always kicks; one outside every bound
// never does; in between it depends on the draw.
TEST(ComputerAI, KickWindowsNarrowAsTheRockHardens) {
    engine::Random::seed(11);
    struct Case {
        int decision, type;
        float always, never1, never2;
    } cases[] = {
        {0, 0, 10, 1.9f, 18.1f},       // safe on the softest rock: 3 to 16 always
        {0, 24, 15.5f, 13.9f, 18.1f},  // safe on the hardest: only about 14 to 18
        {1, 0, 30, 20.9f, 39.1f},     {1, 24, 24.5f, 20.9f, 27.1f},
        {2, 0, 50, 40.9f, 59.1f},     {2, 24, 44, 40.9f, 47.1f},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            EXPECT_TRUE(ComputerAI::isInKickWindow(c.decision, type(c.type), c.always))
                << c.decision << "/" << c.type;
            EXPECT_FALSE(ComputerAI::isInKickWindow(c.decision, type(c.type), c.never1))
                << c.decision << "/" << c.type;
            EXPECT_FALSE(ComputerAI::isInKickWindow(c.decision, type(c.type), c.never2))
                << c.decision << "/" << c.type;
        }
    }
    // A safe kick never goes past the hurt threshold, whatever the draw.
    for (float r = 18.01f; r <= 60; r += 0.5f)
        EXPECT_FALSE(ComputerAI::isInKickWindow(0, type(0), r)) << r;
    EXPECT_FALSE(ComputerAI::isInKickWindow(3, type(0), 30));  // no such decision
}

}  // namespace
