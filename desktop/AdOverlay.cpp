#include "desktop/AdOverlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"

namespace desktop {

namespace {

constexpr engine::Color4B kScreen{14, 16, 22, 255};  // the game is hidden, as by a video
constexpr engine::Color4B kVideo{44, 62, 96, 255};
constexpr engine::Color4B kTrack{70, 78, 96, 255};
constexpr engine::Color4B kFill{255, 214, 102, 255};
constexpr engine::Color4B kCloseFace{90, 96, 112, 255};
constexpr engine::Color3B kTitleColor{255, 214, 102};
constexpr engine::Color3B kTextColor{235, 235, 235};
constexpr engine::Color3B kHintColor{150, 156, 170};
constexpr float kMargin = 12;

bool isCloseKey(const std::string& key) {
    std::string k = key;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k == "escape";
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

}  // namespace

AdOverlay* AdOverlay::current() {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!scene) return nullptr;
    return dynamic_cast<AdOverlay*>(scene->getChildByName(kName));
}

AdOverlay* AdOverlay::show(const std::string& network, double seconds, CloseFn onClose) {
    engine::Scene* scene = engine::Stage::shared().getScene();
    if (!scene) {
        engine::log("ads: no scene is running to show the %s video on", network.c_str());
        return nullptr;
    }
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
    _seconds = seconds > 0 ? seconds : 0;
    _onClose = std::move(onClose);
    engine::Size screen = getContentSize();
    float cx = screen.width / 2, cy = screen.height / 2;

    // The "video": a panel with the network's name where the picture would play.
    float videoWidth = screen.width - 2 * kMargin, videoHeight = videoWidth * 9 / 16;
    auto* video = engine::ColorLayer::create(kVideo, videoWidth, videoHeight);
    video->setPosition(cx - videoWidth / 2, cy - videoHeight / 2 + 20);
    addChild(video);
    addText(upper(network), cx, cy + 50, 1.4f)->setColor(kTitleColor);
    addText("rewarded video", cx, cy + 22, 1.0f)->setColor(kTextColor);
    _countdown = addText("", cx, cy - 30, 1.0f);
    _countdown->setColor(kTextColor);

    _progressWidth = videoWidth - 2 * kMargin;
    float barY = cy - videoHeight / 2 + 20 - 18;
    auto* track = engine::ColorLayer::create(kTrack, _progressWidth, 6);
    track->setPosition(cx - _progressWidth / 2, barY);
    addChild(track);
    _progress = engine::ColorLayer::create(kFill, 0, 6);
    _progress->setPosition(cx - _progressWidth / 2, barY);
    addChild(_progress);
    addText("close now and there is no reward", cx, barY - 20, 0.8f)->setColor(kHintColor);

    _closeButton = engine::ColorLayer::create(kCloseFace, kCloseSize, kCloseSize);
    _closeButton->setPosition(screen.width - kMargin - kCloseSize,
                              screen.height - kMargin - kCloseSize);
    addChild(_closeButton);
    addText("X", _closeButton->getPositionX() + kCloseSize / 2,
            _closeButton->getPositionY() + kCloseSize / 2, 1.0f)
        ->setColor(kTextColor);
    setSecondsLeft(_seconds);

    engine::TouchListener listener;
    listener.began = [](const engine::Touch&) { return true; };  // the game gets nothing
    listener.ended = [this](const engine::Touch& touch) {
        // Both ends of the click on the button, as with the game's own buttons.
        engine::Rect button = getCloseButtonRect();
        if (button.containsPoint(touch.getStartLocation()) &&
            button.containsPoint(touch.getLocation()))
            askToClose();
    };
    engine::Stage::shared().touchDispatcher().addListener(this, listener);
    engine::Stage::shared().addKeyListener(this, [this](const std::string& key) {
        if (isCloseKey(key)) askToClose();
        return true;
    });
    return true;
}

void AdOverlay::askToClose() {
    // Whoever is asked usually closes this overlay, which may be its last owner: it and the
    // function stay alive until the call has returned.
    engine::Ref<AdOverlay> keep(this);
    CloseFn onClose = _onClose;
    if (onClose) onClose();
}

engine::Label* AdOverlay::addText(const std::string& text, float x, float y, float scale) {
    engine::Label* label = engine::Label::fromFont(JavaHalfOverlay::fontName(), text);
    label->setPosition(x, y);
    label->setScale(scale);
    addChild(label);
    return label;
}

void AdOverlay::setSecondsLeft(double seconds) {
    double left = std::clamp(seconds, 0.0, _seconds);
    int whole = static_cast<int>(std::ceil(left - 1e-9));
    _countdown->setString(whole > 0 ? "Reward in " + std::to_string(whole) + " s"
                                    : "Reward earned");
    float done = _seconds > 0 ? static_cast<float>(1.0 - left / _seconds) : 1.0f;
    _progress->setContentSize({_progressWidth * done, _progress->getContentSize().height});
}

std::string AdOverlay::getCountdownText() const {
    return _countdown->getString();
}

engine::Rect AdOverlay::getCloseButtonRect() const {
    // The overlay covers the screen from the origin, so its space is world space.
    engine::Vec2 p = _closeButton->getPosition() + getPosition();
    return {p.x, p.y, kCloseSize, kCloseSize};
}

void AdOverlay::close() {
    _onClose = nullptr;
    if (getParent()) removeFromParent();
}

}  // namespace desktop
