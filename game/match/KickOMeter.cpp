/*
 * Builds one shared gauge on first request and turns the leg's rotation into a needle angle.
 */
#include "game/match/KickOMeter.h"

KickOMeter* KickOMeter::_instance = nullptr;

KickOMeter* KickOMeter::getInstance() {
    if (!_instance) {
        _instance = engine::makeFloating(new KickOMeter, [](KickOMeter* m) { return m->init(); });
    }
    return _instance;
}

KickOMeter::~KickOMeter() {
    // Forgets the dead gauge, so the next getInstance builds a new one instead of returning a
    // dangling pointer.
    if (_instance == this) _instance = nullptr;
}

bool KickOMeter::init() {
    if (!engine::Layer::init()) return false;
    setPlacedByCorner(false);
    setAnchorPoint({0, 0});
    _background = engine::Sprite::fromFrame("meter_bg.png");
    _background->setAnchorPoint({0, 0.5f});
    _background->setPosition(0, 0);
    addChild(_background, 1);
    _needle = engine::Sprite::fromFrame("meter_line.png");
    _needle->setAnchorPoint({0, 0.5f});
    _needle->setPosition(0, 0);
    _needle->setRotation(-80);
    addChild(_needle, 2);
    setContentSize(_background->getContentSize());
    return true;
}

void KickOMeter::setLeft(bool left) { setScaleX(left ? 1.0f : -1.0f); }

void KickOMeter::setRotationFromLeg(float legRotation) {
    // A leg rotation of 0 gives -80, 30 gives 0 and 60 gives 80.
    _needle->setRotation((_maxAngle - _minAngle) / 60 * legRotation - 80);
}
