#include "game/progress/Share.h"

#include <cstdio>
#include <new>

#include "engine/assets/Files.h"
#include "engine/assets/Image.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/Label.h"
#include "game/progress/QMColorManager.h"
#include "game/bridge/SYSTEM.h"
#include "game/progress/Formatting.h"
#include "game/progress/Params.h"
#include "game/progress/Points.h"

namespace Quillmoor {

namespace {

constexpr const char* kBackgroundFrame = "qm_share_bg.png";
constexpr const char* kBadgeFrame = "qm_share_badge_google.png";
constexpr const char* kCoinFrame = "qm_coin.png";
constexpr const char* kTextFont = "rujihand.fnt";
constexpr const char* kNumberFont = "rujihand_bignum.fnt";

engine::Label* label(const char* font, const std::string& text, QMColor color, float x, float y,
                     float scale = 1) {
    engine::Label* l = engine::Label::fromFont(font, text);
    l->setScale(scale);
    QMColorManager::paint(l, color);
    l->setPosition(x, y);
    return l;
}

}  // namespace

Share* Share::_instance = nullptr;

Share* Share::getInstance() {
    if (_instance) return _instance;
    Share* share = new (std::nothrow) Share();
    if (!share) return nullptr;
    _instance = share;
    share->sharingReset();
    return _instance;
}

void Share::destroyInstance() {
    delete _instance;
}

void Share::clearLeftovers() {
    std::string unfinished =
        engine::Files::shared().getDataDir() + kFileName + engine::Image::kUnfinishedSuffix;
    if (std::remove(unfinished.c_str()) == 0)
        engine::log("share: removed %s, left unfinished by an earlier run", unfinished.c_str());
}

Share::~Share() {
    if (_instance == this) _instance = nullptr;
}

void Share::sharingReset() {
    _shareAllowed = false;
    _filePath.clear();
    _text.clear();
}

void Share::shareStart() {
    sharingReset();
    makeBackground();
}

void Share::makeBackground() {
    // Every composition draws the same background and badge: made once, while the art is
    // there (a missing frame gives an empty sprite, tried again next time).
    if (!_background || _background->getContentSize().width <= 0) {
        _background = engine::Sprite::fromFrame(kBackgroundFrame);
        engine::Size size = _background->getContentSize();
        // Centred on half its own size, it covers exactly a canvas of that size.
        _background->setPosition(size.width / 2, size.height / 2);
        _badge = engine::Sprite::fromFrame(kBadgeFrame);
        _badge->setPosition(_background->getPosition());
    }
}

void Share::getReady() {
    // Nothing is reset: a share prepared earlier stays what share() hands over.
    makeBackground();
    // Where the picture will go, worked out now rather than when the match ends.
    _savePath = engine::Files::shared().getDataDir() + _fileName;
    const float cx = _background->getPositionX(), cy = _background->getPositionY();
    // Made with their longest texts, so later texts fit in what they hold.
    keptLabel(_scoreTitle, kTextFont, "NEW BEST SCORE", cx, cy);
    keptLabel(_scoreValue, kNumberFont, "0000000000", cx, cy);
    keptLabel(_bestCaption, kTextFont, "BEST SCORE", cx, cy);
    keptLabel(_bestValue, kTextFont, "0000000000", cx, cy);
    _text.reserve(256);
    _elements.reserve(8);
    engine::Size size = _background->getContentSize();
    if (_renderTexture || size.width <= 0 || size.height <= 0) return;
    _renderTexture =
        engine::Canvas::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!_renderTexture) return;
    // One drawing now readies the canvas's target and the renderer's room for it (and, where
    // pictures decode when first drawn, the art); every composition clears it first.
    _renderTexture->begin();
    for (engine::Node* n : {static_cast<engine::Node*>(_background.get()),
                            static_cast<engine::Node*>(_badge.get()),
                            static_cast<engine::Node*>(_scoreTitle.get()),
                            static_cast<engine::Node*>(_scoreValue.get()),
                            static_cast<engine::Node*>(_bestCaption.get()),
                            static_cast<engine::Node*>(_bestValue.get())})
        _renderTexture->drawNode(n);
    _renderTexture->end();
}

engine::Label* Share::keptLabel(engine::Ref<engine::Label>& slot, const char* font,
                                const std::string& text, float x, float y) {
    if (!slot) slot = label(font, text, QMCOLOR_TEXT, x, y);
    slot->setString(text);
    slot->setPosition(x, y);
    return slot.get();
}

void Share::shareMiddle() {
    _elements.clear();
    _elements.push_back(_background.get());
    _elements.push_back(_badge.get());
}

void Share::drawElement(engine::Node* node) {
    if (node) _elements.push_back(node);
}

void Share::shareEnd() {
    const unsigned composition = ++_composition;
    engine::Stage::shared().post([composition] {
        if (_instance) _instance->compose(composition);
    });
}

void Share::compose(unsigned composition) {
    if (composition != _composition || _elements.empty()) return;  // a later one is coming
    engine::Size size = _background->getContentSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    // The last composition's canvas is drawn again unless its picture is still being saved
    // (that save reads it) or it has another size. A missing background frame gives a zero
    // size, which no canvas can have: create() logs it and the share stays disallowed.
    const bool reusable = _renderTexture && _renderTexture.get() != _saveInFlight.get() &&
                          static_cast<int>(_renderTexture->getContentSize().width) == w &&
                          static_cast<int>(_renderTexture->getContentSize().height) == h;
    if (!reusable) _renderTexture = engine::Canvas::create(w, h);
    if (!_renderTexture) {
        engine::log("share: no canvas for a %gx%g share picture; sharing stays off",
                    static_cast<double>(size.width), static_cast<double>(size.height));
        _elements.clear();
        return;
    }
    _renderTexture->begin();
    for (const engine::Ref<engine::Node>& node : _elements) _renderTexture->drawNode(node.get());
    _elements.clear();  // kept room: the next composition makes no list
    _renderTexture->end();
    if (_saveInFlight) {
        _saveQueued = true;  // written when the save in flight completes
        return;
    }
    startSave();
}

void Share::startSave() {
    _saveQueued = false;
    if (_savePath.empty()) _savePath = engine::Files::shared().getDataDir() + _fileName;
    // The last picture goes first: a save that fails must leave no file, or the old picture
    // would be shared with the new text.
    std::remove(_savePath.c_str());
    bool started = _renderTexture->save(
        _savePath, true, [](engine::Canvas* texture, const std::string& fullPath) {
            if (_instance) _instance->prepareSharingCallback(texture, fullPath);
        });
    if (started)
        _saveInFlight = _renderTexture;
    else
        engine::log("share: the share picture could not be saved; sharing stays off");
}

void Share::prepareSharingCallback(engine::Canvas* texture, const std::string& path) {
    if (!texture || texture != _saveInFlight.get()) return;  // not a save of ours
    _saveInFlight.reset();
    if (texture != _renderTexture.get()) {
        // An earlier composition's save: its picture is not the one of the current text.
        if (_saveQueued && _renderTexture) startSave();
        return;
    }
    if (!engine::Files::shared().exists(path)) return;
    _filePath = path;
    _shareAllowed = true;
}

void Share::share() {
    if (!_shareAllowed) return;
    VESPER::SYSTEM::Share(_text, _filePath);
}

void Share::prepareSharingPrize(QMPrizeName prize) {
    shareStart();
    float cx = _background->getPositionX(), cy = _background->getPositionY();
    engine::Sprite* coin = engine::Sprite::fromFrame(kCoinFrame);
    QMColorManager::paint(coin, QMCOLOR_COINS);
    coin->setPosition(cx, cy + 15);
    std::string amount = QMPrizeShareAmount(prize);
    engine::Label* amountLabel = label(kNumberFont, amount, QMCOLOR_COINS, cx, cy - 15, 0.6f);
    QMColorManager::rim(amountLabel, QMCOLOR_TEXT, 1.5f);  // gold on the white card
    _text = "Yay! I just won " + amount + " coins in #Marrowdale! " + Params::getSHARELINK();
    shareMiddle();
    drawElement(coin);
    drawElement(amountLabel);
    shareEnd();
}

void Share::prepareSharingScore(int score, bool newBest) {
    shareStart();
    float cx = _background->getPositionX(), cy = _background->getPositionY();
    const std::string scoreText = to_string(score);
    engine::Label* title = keptLabel(_scoreTitle, kTextFont, newBest ? "NEW BEST SCORE" : "SCORE",
                                     cx, newBest ? cy + 30 : cy + 45);
    engine::Label* value = keptLabel(_scoreValue, kNumberFont, scoreText, cx, newBest ? cy : cy + 15);
    engine::Label* bestCaption = nullptr;
    engine::Label* bestValue = nullptr;
    if (!newBest) {
        bestCaption = keptLabel(_bestCaption, kTextFont, "BEST SCORE", cx, cy - 30);
        bestValue = keptLabel(_bestValue, kTextFont, to_string(Points::getBest()), cx, cy - 50);
    }
    // Written in place: the text keeps the room of the last one.
    _text = newBest ? "Awesome! My new best score is " : "I scored ";
    _text += scoreText;
    _text += " in #Marrowdale! ";
    _text += Params::getSHARELINK();
    shareMiddle();
    drawElement(title);
    drawElement(value);
    if (bestCaption) drawElement(bestCaption);
    if (bestValue) drawElement(bestValue);
    shareEnd();
}

void Share::prepareSharingStore(RockType rock) {
    shareStart();
    float cx = _background->getPositionX(), cy = _background->getPositionY();
    engine::Sprite* picture = engine::Sprite::fromFrame(
        "qm_share_rock_" + to_string(static_cast<int>(rock)) + ".png");
    picture->setPosition(cx, cy + 10);
    std::string name = rockTypeName(rock);
    engine::Label* nameLabel = label(kTextFont, name, QMCOLOR_TEXT, cx, cy - 45);
    _text = "I unlocked " + name + " in #Marrowdale! " + Params::getSHARELINK();
    shareMiddle();
    drawElement(picture);
    drawElement(nameLabel);
    shareEnd();
}

}  // namespace Quillmoor
