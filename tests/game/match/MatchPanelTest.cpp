// The match's panel under the life bars and the bars' names: the panel shows on tall screens
// only, inside the free band and clear of every piece of the match, says whose turn it is and
// follows the points, names the outcome once the match is over; every rock's name keeps three
// quarters of its size at least and the three names never touch.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "game/bridge/VideoAd.h"
#include "game/match/KickOMeter.h"
#include "game/match/Leg.h"
#include "game/match/LiveBar.h"
#include "game/match/MatchPanel.h"
#include "game/match/QMSceneGame.h"
#include "game/match/Rock.h"
#include "game/popups/PopUpEndGame.h"
#include "game/progress/Params.h"
#include "game/progress/Points.h"
#include "game/progress/RockType.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "support/game/GameStage.h"
#include "support/game/Readability.h"

using Quillmoor::Params;
using Quillmoor::Points;
using testing_support::GameStage;
using testing_support::worldRect;

namespace {

QMSceneGame* newMatch(GameStage& stage, GAMEMODE mode, int rockType = 0) {
    Params::setGAMEMODE(mode);
    Rock::selectRockWithType(static_cast<RockType>(rockType));
    engine::Scene* scene = stage.newScene();
    stage.runFrames(1);
    QMSceneGame* game = QMSceneGame::create();
    scene->addChild(game);
    stage.runFrames(1);
    return game;
}

std::string describe(const engine::Rect& r) {
    return "(" + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + ") - (" +
           std::to_string(r.maxX()) + ", " + std::to_string(r.maxY()) + ")";
}

struct Frame {
    const char* name;
    engine::Size pixels;
    bool panel;
};

class MatchPanelOnScreens : public ::testing::TestWithParam<Frame> {};

TEST_P(MatchPanelOnScreens, ShowsOnlyWhereItFitsAndCoversNothingOfTheMatch) {
    GameStage stage(GetParam().pixels);
    engine::Stage::shared().setRenderer(nullptr);  // nothing here looks at pixels
    for (int rock : {0, 16}) {  // GRAPHITE, and HAMBURGERITE on two lines
        SCOPED_TRACE(rockTypeName(static_cast<RockType>(rock)));
        QMSceneGame* game = newMatch(stage, SINGLE, rock);
        MatchPanel* panel = game->getMatchPanel();
        ASSERT_EQ(panel != nullptr, GetParam().panel);
        if (!panel) continue;
        stage.runSeconds(3.2);  // dropped in, counted down, the bars faded in
        const engine::Rect frame = panel->getFrameRect();
        const engine::Size screen = engine::Stage::shared().getVisibleSize();
        EXPECT_GE(frame.minY(), MatchPanel::kGap - 0.01f);
        EXPECT_GE(frame.minX(), 0);
        EXPECT_LE(frame.maxX(), screen.width);
        EXPECT_GE(frame.size.height, MatchPanel::kMinHeight);
        // Clear of everything the match places, by the gap.
        std::vector<std::pair<const char*, const engine::Node*>> pieces = {
            {"rock", game->getRock()},
            {"left leg", game->getLegLeft()},
            {"right leg", game->getLegRight()},
            {"kick-o-meter", game->getKickOMeter()},
            {"pause", game->getButtonPause()->border},
            {"counter", game->getCounterLabel()},
            {"tap now", game->getTapNowLabel()}};
        for (LiveBar* bar : {game->getLiveBarP1(), game->getLiveBarP2(), game->getLiveBarRock()}) {
            pieces.push_back({"bar", bar->outline});
            pieces.push_back({"name", bar->nameLabel});
        }
        for (const auto& [what, node] : pieces) {
            engine::Rect r = worldRect(node);
            if (r.size.width <= 0 || r.size.height <= 0) continue;
            EXPECT_FALSE(r.intersectsRect(frame)) << what << " " << describe(r) << " meets the panel "
                                                  << describe(frame);
        }
        // Every text of the panel inside its frame.
        for (engine::Label* l : testing_support::shownLabels(panel)) {
            engine::Rect r = worldRect(l);
            EXPECT_GE(r.minX(), frame.minX()) << l->getString();
            EXPECT_LE(r.maxX(), frame.maxX()) << l->getString();
            EXPECT_GE(r.minY(), frame.minY()) << l->getString();
            EXPECT_LE(r.maxY(), frame.maxY()) << l->getString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, MatchPanelOnScreens,
    ::testing::Values(Frame{"Small", {320, 480}, true}, Frame{"Tall", {720, 1280}, true},
                      Frame{"TallLarge", {1080, 1920}, true}, Frame{"Design", {320, 426}, false},
                      Frame{"Landscape", {1280, 720}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchPanel, TurnWordsByModeAndSide) {
    EXPECT_EQ(MatchPanel::turnText(SINGLE, true, false), "YOUR TURN");
    EXPECT_EQ(MatchPanel::turnText(SINGLE, false, true), "COMPUTER");
    EXPECT_EQ(MatchPanel::turnText(TWO, true, false), "PLAYER 1");
    EXPECT_EQ(MatchPanel::turnText(TWO, false, true), "PLAYER 2");
    EXPECT_EQ(MatchPanel::turnText(SINGLE, false, false), "GET READY");
    EXPECT_EQ(MatchPanel::turnText(TWO, false, false), "GET READY");
}

TEST(MatchPanel, FollowsTheTurnThePointsAndTheBestOfTheMatch) {
    GameStage stage({720, 1280});
    engine::Stage::shared().setRenderer(nullptr);
    stage.env().store().setInt(Points::kBestKey, 4321);
    for (GAMEMODE mode : {SINGLE, TWO}) {
        SCOPED_TRACE(mode);
        QMSceneGame* game = newMatch(stage, mode);
        MatchPanel* panel = game->getMatchPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getTurnLabel()->getString(), "GET READY");
        EXPECT_EQ(panel->getBestLabel()->getString(), "4321");
        for (int i = 0; i < 400 && !game->isTurnsReady(); ++i) stage.runFrames(1);
        ASSERT_TRUE(game->isTurnsReady());
        stage.runFrames(1);
        EXPECT_EQ(panel->getTurnLabel()->getString(),
                  MatchPanel::turnText(mode, game->isTurnP1(), game->isTurnP2()));
        Points::addPoints(120);
        stage.runFrames(1);
        EXPECT_EQ(panel->getPointsLabel()->getString(), std::to_string(Points::getPoints()));
    }
}

// Once a match is over the turn's place names the outcome, through the frames the end
// pop-up is up (not "GET READY", as if a new match were coming), until "PLAY AGAIN". The
// match ends as in play: a hit is judged that breaks the rock, or that finds both legs beaten.
TEST(MatchPanel, ShowsTheOutcomeOnceTheMatchIsOverUntilTheNextMatch) {
    GameStage stage({720, 1280});
    engine::Stage::shared().setRenderer(nullptr);
    struct Case {
        GAMEMODE mode;
        bool breakRock;  // else both legs are beaten and the rock survives the hit
        const char* ifPlayer1Kicked;
        const char* ifPlayer2Kicked;
    } cases[] = {
        {SINGLE, true, "YOU WIN", "YOU LOSE"},
        {TWO, true, "PLAYER 1 WINS", "PLAYER 2 WINS"},
        {TWO, false, "ROCK WINS", "ROCK WINS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ifPlayer1Kicked);
        QMSceneGame* game = newMatch(stage, c.mode);
        MatchPanel* panel = game->getMatchPanel();
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < 400 && !game->isTurnsReady(); ++i) stage.runFrames(1);
        ASSERT_TRUE(game->isTurnsReady());
        stage.runFrames(1);
        const char* outcome = game->isTurnP1() ? c.ifPlayer1Kicked : c.ifPlayer2Kicked;
        Points::addPoints(30);
        if (c.breakRock) {
            game->getRock()->hitLife(1e9f);
        } else {
            game->getLegLeft()->hitLife(1e9f);
            game->getLegRight()->hitLife(1e9f);
        }
        game->getRock()->setJustHitted(true);
        stage.runFrames(1);
        ASSERT_TRUE(game->isMatchOver());
        stage.runSeconds(2);  // the pop-up opens and counts up; no side has the turn
        EXPECT_FALSE(game->isTurnP1() || game->isTurnP2());
        EXPECT_EQ(panel->getTurnLabel()->getString(), outcome);
        EXPECT_EQ(panel->getPointsLabel()->getString(), std::to_string(Points::getPoints()));

        game->getPopUpEndGame()->hide();
        game->restartGame();
        stage.runFrames(1);
        EXPECT_EQ(panel->getTurnLabel()->getString(), "GET READY");
        for (int i = 0; i < 400 && !game->isTurnsReady(); ++i) stage.runFrames(1);
        stage.runFrames(1);
        EXPECT_EQ(panel->getTurnLabel()->getString(),
                  MatchPanel::turnText(c.mode, game->isTurnP1(), game->isTurnP2()));
    }
}

// The captions are written in the match sheet's copy of the bold face, which has the capitals
// only: each reads as wide as in the face itself, so no letter of it is missing.
TEST(MatchPanel, CaptionsHaveEveryLetterOfTheirFace) {
    GameStage stage({720, 1280});
    engine::Stage::shared().setRenderer(nullptr);
    QMSceneGame* game = newMatch(stage, SINGLE);
    MatchPanel* panel = game->getMatchPanel();
    ASSERT_NE(panel, nullptr);
    int captions = 0;
    for (engine::Label* l : testing_support::shownLabels(panel)) {
        if (l == panel->getTurnLabel() || l == panel->getPointsLabel() ||
            l == panel->getBestLabel())
            continue;
        ++captions;
        engine::Label* face = engine::Label::fromFont("raleway_bold.fnt", l->getString(),
                                                      engine::TextHAlignment::Center);
        ASSERT_NE(face, nullptr);
        EXPECT_GT(l->getContentSize().width, 0) << l->getString();
        EXPECT_FLOAT_EQ(l->getContentSize().width, face->getContentSize().width)
            << l->getString();
        EXPECT_FLOAT_EQ(l->getContentSize().height, face->getContentSize().height)
            << l->getString();
    }
    EXPECT_EQ(captions, 3);
}

// Each rock's name under its bar: never below three quarters of the font's size; a name that
// would have to goes on two lines; the three names of a match never meet.
TEST(LiveBarNames, EveryRockNameKeepsThreeQuartersOfItsSizeAndTheNamesNeverMeet) {
    GameStage stage({720, 1280});
    engine::Stage::shared().setRenderer(nullptr);
    int twoLines = 0;
    for (int t = 0; t < ROCK_TYPE_COUNT; ++t) {
        const std::string name = rockTypeName(static_cast<RockType>(t));
        SCOPED_TRACE(name);
        QMSceneGame* game = newMatch(stage, SINGLE, t);
        LiveBar* bars[] = {game->getLiveBarP1(), game->getLiveBarRock(), game->getLiveBarP2()};
        for (LiveBar* bar : bars) {
            EXPECT_GE(bar->nameLabel->getScale(), LiveBar::kMinNameScale - 1e-4f)
                << bar->nameLabel->getString();
            // Under its own bar, not over it: a line box keeps some 6.5 points of room above
            // the capitals, which the bar may cover; a second line goes below, not up.
            EXPECT_LE(worldRect(bar->nameLabel).maxY(), worldRect(bar->outline).minY() + 7)
                << bar->nameLabel->getString();
        }
        for (int i = 0; i + 1 < 3; ++i) {
            engine::Rect a = worldRect(bars[i]->nameLabel), b = worldRect(bars[i + 1]->nameLabel);
            EXPECT_LT(a.maxX(), b.minX()) << bars[i]->nameLabel->getString() << " meets "
                                          << bars[i + 1]->nameLabel->getString();
        }
        const std::string shown = game->getLiveBarRock()->nameLabel->getString();
        if (game->getLiveBarRock()->nameLabel->getLineCount() == 2) {
            ++twoLines;
            std::printf("two lines: %s\n", shown.c_str());
        }
        // Broken where a syllable ends, not just in the middle.
        if (name == "HAMBURGERITE") {
            EXPECT_EQ(shown, "HAMBUR-\nGERITE");
        }
        if (name == "NOTTHEDROID") {
            EXPECT_EQ(shown, "NOTTHE-\nDROID");
        }
    }
    EXPECT_GT(twoLines, 0) << "HAMBURGERITE and its like need two lines";
    EXPECT_LT(twoLines, 6) << "most names fit one line";
}

}  // namespace
