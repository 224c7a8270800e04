#include "game/match/MatchPanel.h"

#include <algorithm>

#include "engine/core/IntervalActions.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "game/progress/Formatting.h"
#include "game/progress/QMColorManager.h"

namespace {
// Column shares of the panel's width: the turn's words are the longest.
constexpr float kTurnShare = 0.44f;
constexpr float kNumberShare = (1 - kTurnShare) / 2;
constexpr float kCaptionScale = 0.6f;
constexpr float kPop = 1.25f;  // a new turn grows for a moment
// The menus' panel and bold face, as copies packed in the match's own sheet so the
// panel draws with the rest of the match (the face's copy has the capitals only).
constexpr const char* kFrameArt = "qm_9s_square_match.png";
constexpr const char* kCaptionFont = "raleway_bold_match.fnt";
}  // namespace

MatchPanel* MatchPanel::createForSpace(float width, float freeTop, GAMEMODE mode) {
    if (!fits(freeTop)) return nullptr;
    return engine::makeFloating(new MatchPanel, [&](MatchPanel* p) {
        return p->initForSpace(width, freeTop, mode);
    });
}

std::string MatchPanel::turnText(GAMEMODE mode, bool turnP1, bool turnP2) {
    if (turnP1) return mode == SINGLE ? "YOUR TURN" : "PLAYER 1";
    if (turnP2) return mode == SINGLE ? "COMPUTER" : "PLAYER 2";
    return "GET READY";
}

engine::Label* MatchPanel::addText(const char* font, const std::string& text, float scale,
                                   float x, float y) {
    engine::Label* label = engine::Label::fromFont(font, text, engine::TextHAlignment::Center);
    label->setScale(scale);
    label->setPosition(x, y);
    QMColorManager::paint(label, QMCOLOR_TEXT);
    addChild(label, 10);
    return label;
}

bool MatchPanel::initForSpace(float width, float freeTop, GAMEMODE mode) {
    if (!engine::Layer::init()) return false;
    _mode = mode;
    setContentSize({0, 0});  // placed at the match's origin; it takes no room of its own

    const float w = width - 2 * kGap;
    const float h = std::min(kMaxHeight, freeTop - 2 * kGap);
    const float x0 = kGap, cy = freeTop * 0.5f;
    _frame = engine::NineSliceSprite::fromFrame(kFrameArt);
    if (!_frame) return false;
    _frame->setContentSize({w, h});
    _frame->setPosition(width * 0.5f, cy);
    QMColorManager::paint(_frame, QMCOLOR_TEXT_LIGHT);
    addChild(_frame, 1);

    // More room gives bigger values and more air between the two lines.
    const float extra = (h - kMinHeight) / (kMaxHeight - kMinHeight);  // 0 to 1
    const float valueScale = 1.0f + 0.4f * extra;
    const float captionY = cy + 9 + 6 * extra, valueY = cy - 8 - 6 * extra;

    const float turnX = x0 + w * kTurnShare * 0.5f;
    const float pointsX = x0 + w * (kTurnShare + kNumberShare * 0.5f);
    const float bestX = x0 + w * (kTurnShare + kNumberShare * 1.5f);
    _turnWidth = w * kTurnShare - 24;
    _valueWidth = w * kNumberShare - 14;

    addText(kCaptionFont, "TURN", kCaptionScale, turnX, captionY);
    addText(kCaptionFont, "POINTS", kCaptionScale, pointsX, captionY);
    addText(kCaptionFont, "BEST", kCaptionScale, bestX, captionY);
    _turnValue = addText("rujihand.fnt", turnText(mode, false, false), valueScale, turnX, valueY);
    _pointsValue = addText("rujihand.fnt", "0", valueScale, pointsX, valueY);
    _bestValue = addText("rujihand.fnt", "0", valueScale, bestX, valueY);
    // Laid out once with the longest number first, so a score that gains a digit in play
    // finds the room for it.
    for (engine::Label* value : {_pointsValue, _bestValue}) {
        value->setString("0000000000");
        value->setString("0");
    }
    _valueScale = valueScale;

    // Thin rules between the columns.
    for (float share : {kTurnShare, kTurnShare + kNumberShare}) {
        auto* rule = engine::ColorLayer::create(QMColorManager::getColor4B(QMCOLOR_PAGE_DOT_OFF),
                                                2, h * 0.56f);
        rule->setPosition(x0 + w * share - 1, cy - h * 0.28f);
        addChild(rule, 5);
    }
    _popScale = engine::ScaleTo::create(0.15, valueScale);
    _pop.reset(_popScale);
    paintTurn(false, false);
    _turnValue->setScale(fittedScale(_turnValue, _turnWidth));
    return true;
}

// The set scale, or less when the text would leave its column.
float MatchPanel::fittedScale(engine::Label* label, float maxWidth) const {
    const float w = label->getContentSize().width;
    return w * _valueScale > maxWidth && w > 0 ? maxWidth / w : _valueScale;
}

void MatchPanel::paintTurn(bool turnP1, bool turnP2) {
    // A player's own turn is gold with a dark rim, as the game's title is;
    // the computer's turn and the wait are plain text.
    const bool human = turnP1 || (turnP2 && _mode == TWO);
    paintGold(human);
}

void MatchPanel::paintGold(bool gold) {
    if (gold) {
        QMColorManager::paint(_turnValue, QMCOLOR_COINS);
        QMColorManager::rim(_turnValue);
    } else {
        QMColorManager::paint(_turnValue, QMCOLOR_TEXT);
        _turnValue->clearOutline();
    }
}

// A new text in the turn's place grows for a moment.
void MatchPanel::popTurn(const std::string& text) {
    _turnValue->setString(text);
    const float scale = fittedScale(_turnValue, _turnWidth);
    _turnValue->stopAllActions();
    _turnValue->setScale(scale * kPop);
    _popScale->retarget(0.15, scale, scale);
    _turnValue->run(_pop);
}

void MatchPanel::setOutcome(const char* text, bool playerWon) {
    _outcome = text;
    if (!text) return;  // the next show() puts the turn back
    if (text != _turnValue->getString()) {
        paintGold(playerWon);
        popTurn(text);
    }
}

void MatchPanel::show(bool turnP1, bool turnP2, int points, int best) {
    if (!_outcome) {
        const std::string turn = turnText(_mode, turnP1, turnP2);
        if (turn != _turnValue->getString()) {
            paintTurn(turnP1, turnP2);
            popTurn(turn);
        }
    }
    if (points != _points) {
        _points = points;
        _pointsValue->setString(Quillmoor::to_string(points));
        _pointsValue->setScale(fittedScale(_pointsValue, _valueWidth));
    }
    if (best != _best) {
        _best = best;
        _bestValue->setString(Quillmoor::to_string(best));
        _bestValue->setScale(fittedScale(_bestValue, _valueWidth));
    }
}

engine::Rect MatchPanel::getFrameRect() const {
    return _frame->getBoundingBox();
}
