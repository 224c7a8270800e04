/*
 * Covers the running scene with an imitation of a rewarded video: an opaque screen and a card with
 * the network's name, a spinning coin, a ring of dots, a countdown and a close button. show()
 * replaces an overlay already up, builds the new one and hands it to the scene. setSecondsLeft()
 * draws the text and the dots from one figure, first at the end of building and then whenever it
 * is called. A click on the button or the escape key only asks, through askToClose(); the callback
 * decides what happens. close() removes the overlay without asking.
 */
#include "desktop/AdOverlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sheets.h"
#include "engine/render/Sprite.h"
#include "game/progress/QMColorManager.h"

namespace desktop {

namespace {

constexpr engine::Color4B kScreen{14, 16, 22, 255};  // the game is hidden, as by a video
constexpr engine::Color3B kHintColor{105, 105, 105};   // 4:1 on the card
constexpr engine::Color3B kSpentDot{200, 200, 200};
// Sizes in points for a card of full height; the layout multiplies its offsets and picture sizes
// by the card's actual share of that height.
constexpr float kCardWidth = 240, kCardHeight = 220;
constexpr float kRingRadius = 38, kDotSize = 6, kCoinSize = 40;
constexpr const char* kCardFrame = "qm_9s_square.png";

// Compared in lower case, so "Escape" matches too. The lambda takes unsigned char because tolower
// is undefined for negative char values.
bool isCloseKey(const std::string& key) {
    std::string k = key;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k == "escape";
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

bool hasFrame(const char* name) { return engine::Sheets::shared().has(name); }

// A sprite from the sheets scaled so its longer side is `side` points.
engine::Sprite* pictureOf(const char* name, float side) {
    auto* sprite = engine::Sprite::fromFrame(name);
    engine::Size s = sprite->getContentSize();
    // A picture of 80 x 40 with side 40 gets scale 0.5 and shows as 40 x 20. One without a size
    // keeps its scale instead of dividing by zero. Callers ask hasFrame() for the name first.
    float longer = std::max(s.width, s.height);
    if (longer > 0) sprite->setScale(side / longer);
    return sprite;
}

}  // namespace

// Looks the overlay up by name among the scene's children, so no separate pointer can outlive it.
// Null without a scene, without such a child, or when the child of that name is of another type.
AdOverlay* AdOverlay::current() {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!scene) return nullptr;
    return dynamic_cast<AdOverlay*>(scene->getChildByName(kName));
}

// Null when no scene is running or the overlay could not be built. Without a scene onClose is
// dropped uncalled.
AdOverlay* AdOverlay::show(const std::string& network, double seconds, CloseFn onClose) {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!scene) {
        engine::log("ads: no scene is running to show the %s video on", network.c_str());
        return nullptr;
    }
    // The old overlay goes first, so current() finds one child of that name. Its callback is not
    // run, as close() clears it.
    if (AdOverlay* old = current()) old->close();
    auto* overlay = engine::makeFloating(new AdOverlay, [&](AdOverlay* o) {
        return o->initWithNetwork(network, seconds, std::move(onClose));
    });
    if (overlay) scene->addChild(overlay, kZOrder);
    return overlay;
}

bool AdOverlay::initWithNetwork(const std::string& network, double seconds, CloseFn onClose) {
    if (!initWithColor(kScreen)) return false;
    setName(kName);
    _network = network;
    // Negative and NaN lengths become 0. setSecondsLeft() clamps to this value, and std::clamp
    // needs an upper bound that is not below the lower one.
    _seconds = seconds > 0 ? seconds : 0;
    _onClose = std::move(onClose);
    engine::Size screen = getContentSize();
    float cx = screen.width / 2, cy = screen.height / 2;
    const engine::Color3B text = QMColorManager::getColor3B(QMCOLOR_TEXT);

    // The card: the frame of the game's pop-ups, or a plain light box without the sheets.
    float cardWidth = std::min(kCardWidth, screen.width - 2 * kCloseSize);
    // Leaves half of kCloseSize free above and below, room for the close button, which sticks out
    // past the card's corner.
    float cardHeight = std::min(kCardHeight, screen.height - kCloseSize);
    _cardRect = {cx - cardWidth / 2, cy - cardHeight / 2, cardWidth, cardHeight};
    engine::Node* card = nullptr;
    if (hasFrame(kCardFrame)) {
        auto* frame = engine::NineSliceSprite::fromFrame(kCardFrame);
        frame->setContentSize({cardWidth, cardHeight});
        frame->setPosition(cx, cy);
        card = frame;
    } else {
        card = engine::ColorLayer::create(QMColorManager::getColor4B(QMCOLOR_BACKGROUND),
                                          cardWidth, cardHeight);
        // A colour layer is placed by its lower left corner and the nine-slice by its middle; both
        // end up covering _cardRect.
        card->setPosition(_cardRect.origin.x, _cardRect.origin.y);
    }
    QMColorManager::paint(card, QMCOLOR_BACKGROUND);
    addChild(card);

    // Everything is placed from the card's middle; a short window squeezes the spacing.
    const float k = cardHeight / kCardHeight;
    // A card 165 points high gives k = 0.75, so this line sits 63 points above the middle instead
    // of 84.
    addText(upper(network), cx, cy + 84 * k, 0.9f * k, true)->setColor(text);
    addText("rewarded video", cx, cy + 64 * k, 0.6f * k, false)->setColor(text);

    // The "video": a coin spinning inside the ring of dots that counts the seconds down.
    float ringY = cy + 6 * k;
    if (hasFrame("qm_coin.png")) {
        auto* coin = pictureOf("qm_coin.png", kCoinSize * k);
        coin->setPosition(cx, ringY);
        QMColorManager::paint(coin, QMCOLOR_COINS);
        // ScaleTo goes to absolute scales, so both steps are built from the scale that fitted the
        // coin. Only the width shrinks, to a twentieth and back in 0.7 s, which looks like a turn
        // about the upright axis.
        float s = coin->getScale();
        coin->run(engine::Forever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.35, 0.05f * s, s), engine::ScaleTo::create(0.35, s, s))));
        addChild(coin);
    }
    for (int i = 0; i < kRingDots; ++i) {
        // Clockwise from the top, as a clock's hand goes.
        double a = M_PI / 2 - 2 * M_PI * i / kRingDots;
        // Dot 0 has the angle pi/2, the top; a quarter of the ring further the angle is 0, the
        // right-hand side.
        float x = cx + kRingRadius * k * static_cast<float>(std::cos(a));
        float y = ringY + kRingRadius * k * static_cast<float>(std::sin(a));
        engine::Node* dot = nullptr;
        if (hasFrame("qm_dot_1.png")) {
            dot = pictureOf("qm_dot_1.png", kDotSize * k);
            dot->setPosition(x, y);
        } else {
            dot = engine::ColorLayer::create({255, 255, 255, 255}, kDotSize * k, kDotSize * k);
            // Moved by half a dot, because the layer's position is its corner and the ring's
            // points are dot middles.
            dot->setPosition(x - kDotSize * k / 2, y - kDotSize * k / 2);
        }
        addChild(dot);
        // Kept in clock order: setSecondsLeft() picks the spent dots by index.
        _dots.push_back(dot);
    }
    // Empty for now; setSecondsLeft() fills it in below.
    _countdown = addText("", cx, cy - 52 * k, 0.7f * k, true);
    _countdown->setColor(text);
    addText("close now and there is no reward", cx, cy - 80 * k, 0.62f * k, false)
        ->setColor(kHintColor);

    // The game's round close button on the card's top right corner.
    _closeButton = engine::Node::create();
    // The middle lies a quarter of the button inside the corner, so the button reaches a quarter
    // of its size beyond the card's edges.
    _closeButton->setPosition(_cardRect.maxX() - kCloseSize / 4, _cardRect.maxY() - kCloseSize / 4);
    addChild(_closeButton);
    if (hasFrame("qm_btn_bg_0.png") && hasFrame("qm_btn_close.png")) {
        const std::pair<const char*, QMColor> layers[] = {{"qm_btn_bg_0.png", QMCOLOR_BUTTON_FACE},
                                                          {"qm_btn_close.png", QMCOLOR_BUTTON_TEXT},
                                                          {"qm_btn_br_0.png", QMCOLOR_BUTTON_OUTLINE}};
        float side = 0;
        for (const auto& [name, color] : layers) {
            auto* sprite = engine::Sprite::fromFrame(name);
            // The first layer's width sets the scale for all, so a smaller cross keeps its
            // proportion to the face. The minimum of 1 avoids a division by zero.
            if (side == 0) side = std::max(sprite->getContentSize().width, 1.0f);
            sprite->setScale(kCloseSize / side);  // one scale for the three, as they are drawn
            QMColorManager::paint(sprite, color);
            _closeButton->addChild(sprite);
        }
    } else {
        auto* face = engine::ColorLayer::create(QMColorManager::getColor4B(QMCOLOR_BUTTON_FACE),
                                                kCloseSize, kCloseSize);
        face->setPosition(-kCloseSize / 2, -kCloseSize / 2);
        _closeButton->addChild(face);
        auto* x = engine::Label::fromFont(JavaHalfOverlay::boldFontName(), "X");
        x->setColor(text);
        _closeButton->addChild(x);
    }
    // Has to come after the countdown label and all the dots exist, as it writes to them.
    setSecondsLeft(_seconds);

    engine::TouchListener listener;
    listener.began = [](const engine::Touch&) { return true; };  // the game gets nothing
    listener.ended = [this](const engine::Touch& touch) {
        // Both ends of the click on the button, as with the game's own buttons.
        engine::Rect button = getCloseButtonRect();
        // A drag that starts elsewhere and ends on the button does not close, nor does a press
        // that slides off it.
        if (button.containsPoint(touch.getStartLocation()) &&
            button.containsPoint(touch.getLocation()))
            askToClose();
    };
    engine::Stage::shared().touchDispatcher().addListener(this, listener);
    engine::Stage::shared().addKeyListener(this, [this](const std::string& key) {
        if (isCloseKey(key)) askToClose();
        // True for every key, not just escape, in line with the touches above.
        return true;
    });
    return true;
}

void AdOverlay::askToClose() {
    // Whoever is asked usually closes this overlay, which may be its last owner: it and the
    // function stay alive until the call has returned.
    engine::Ref<AdOverlay> keep(this);
    // A copy, because close() sets _onClose to null, which would destroy the function while it
    // runs. Without a callback the request does nothing and the overlay stays.
    CloseFn onClose = _onClose;
    if (onClose) onClose();
}

engine::Label* AdOverlay::addText(const std::string& text, float x, float y, float scale,
                                  bool bold) {
    engine::Label* label = engine::Label::fromFont(
        bold ? JavaHalfOverlay::boldFontName() : JavaHalfOverlay::fontName(), text);
    label->setPosition(x, y);
    label->setScale(scale);
    addChild(label);
    return label;
}

// Values outside 0 to the full length are clamped, so a late or early call cannot index outside
// the ring.
void AdOverlay::setSecondsLeft(double seconds) {
    double left = std::clamp(seconds, 0.0, _seconds);
    // Rounded up, so 12.3 s left reads 13 and the text changes to "Reward earned" only at the end.
    // The small subtraction absorbs rounding noise: 5.0000000001 reads 5, not 6.
    int whole = static_cast<int>(std::ceil(left - 1e-9));
    _countdown->setString(whole > 0 ? "Reward in " + std::to_string(whole) + " s"
                                    : "Reward earned");
    // A video of no length counts as finished from the start, which also avoids 0 / 0.
    double share = _seconds > 0 ? left / _seconds : 0.0;
    // Also rounded up, so the last dot stays lit until the time is up; at half time half the ring
    // is lit.
    _dotsLeft = static_cast<int>(std::ceil(share * kRingDots - 1e-9));
    const engine::Color3B lit = QMColorManager::getColor3B(QMCOLOR_TEXT);
    // Dots go out from index 0, the top, clockwise.
    for (int i = 0; i < kRingDots; ++i) _dots[i]->setColor(i < kRingDots - _dotsLeft ? kSpentDot : lit);
}

std::string AdOverlay::getCountdownText() const {
    return _countdown->getString();
}

engine::Rect AdOverlay::getCloseButtonRect() const {
    // The overlay covers the screen from the origin, so its space is world space.
    engine::Vec2 p = _closeButton->getPosition() + getPosition();
    return {p.x - kCloseSize / 2, p.y - kCloseSize / 2, kCloseSize, kCloseSize};
}

// The callback is cleared before the removal, so it cannot be asked again. A second call finds no
// parent and does nothing. Removal may release the last owner, so no member is used after it.
void AdOverlay::close() {
    _onClose = nullptr;
    if (getParent()) removeFromParent();
}

}  // namespace desktop
