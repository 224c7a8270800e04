// The panel a tall screen shows in the free space under the life bars: whose
// turn it is, the points of this match so far and the best score. The match
// places nothing there (everything hangs from the top edge), so on a short
// screen there is no room and no panel; where it fits it covers nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Layer.h"
#include "game/progress/GameMode.h"

namespace engine {
class Label;
class Action;
class NineSliceSprite;
class ScaleTo;
}  // namespace engine

class MatchPanel : public engine::Layer {
public:
    static constexpr float kGap = 7;          // to the screen edges and the bars above
    static constexpr float kMinHeight = 48;   // two lines of text in a frame
    static constexpr float kMaxHeight = 96;

    // The panel for the band between the bottom edge and `freeTop` (design
    // points): null when the band is lower than kMinHeight plus the gaps.
    static MatchPanel* createForSpace(float width, float freeTop, GAMEMODE mode);
    // Whether a band that high holds a panel.
    static bool fits(float freeTop) { return freeTop - 2 * kGap >= kMinHeight; }

    // Called every frame by the match; only what changed is laid out again.
    // No turn (dropping in, counting down) reads "GET READY"; once the match
    // has an outcome the turn's place shows it instead.
    void show(bool turnP1, bool turnP2, int points, int best);
    // The end of the match ("YOU WIN", "ROCK WINS"), kept until the next match
    // starts; null clears it. A player's win is gold like a player's turn.
    void setOutcome(const char* text, bool playerWon);

    // The turn's words: YOUR TURN / COMPUTER in single-player mode,
    // PLAYER 1 / PLAYER 2 with two players.
    static std::string turnText(GAMEMODE mode, bool turnP1, bool turnP2);

    engine::Label* getTurnLabel() const { return _turnValue; }
    engine::Label* getPointsLabel() const { return _pointsValue; }
    engine::Label* getBestLabel() const { return _bestValue; }
    // The panel's frame in the match's coordinates.
    engine::Rect getFrameRect() const;

private:
    MatchPanel() = default;
    bool initForSpace(float width, float freeTop, GAMEMODE mode);
    engine::Label* addText(const char* font, const std::string& text, float scale, float x,
                           float y);
    float fittedScale(engine::Label* label, float maxWidth) const;
    void paintTurn(bool turnP1, bool turnP2);
    void paintGold(bool gold);
    void popTurn(const std::string& text);

    GAMEMODE _mode = SINGLE;
    engine::NineSliceSprite* _frame = nullptr;
    engine::Label* _turnValue = nullptr;
    engine::Label* _pointsValue = nullptr;
    engine::Label* _bestValue = nullptr;
    float _valueScale = 1;
    float _valueWidth = 0;  // the widest a value may be in its column
    float _turnWidth = 0;
    int _points = -1;
    int _best = -1;
    const char* _outcome = nullptr;
    // A new turn's grow-back, made once and aimed at each new text's scale.
    engine::ScaleTo* _popScale = nullptr;
    std::shared_ptr<engine::Action> _pop;
};
