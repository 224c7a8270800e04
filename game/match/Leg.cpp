/*
 * Builds a kicker from trousers, legs, socks and boots, then plays its turns with actions made
 * once in initWithSide. waitForKick starts the swing, update copies its rotation, and kick turns
 * the latest copy into a force. The impact call inside the kick sequence later applies that force
 * to the rock and, if the kick hurts, to the leg as well. Damage to the leg goes through hitLife,
 * which redraws the wear, shows the burst and raises the just-hit flag after a pause.
 */
#include "game/match/Leg.h"

#include <string>

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/progress/QMColorManager.h"
#include "game/bridge/Achievements.h"
#include "game/match/Boom.h"
#include "game/match/Boot.h"
#include "game/match/Pants.h"
#include "game/match/Rock.h"
#include "game/match/Sock.h"
#include "game/progress/Params.h"
#include "game/progress/QMSoundManager.h"

using engine::Sprite;

Leg* Leg::createLeft() {
    return engine::makeFloating(new Leg, [](Leg* l) { return l->initWithSide(true); });
}

Leg* Leg::createRight() {
    return engine::makeFloating(new Leg, [](Leg* l) { return l->initWithSide(false); });
}

bool Leg::initWithSide(bool left) {
    if (!engine::Layer::init()) return false;
    setPlacedByCorner(false);
    setAnchorPoint({0.5f, 0});
    _isLeft = left;
    // Flipping the whole layer lets the layout below serve both sides without a second set of
    // offsets.
    if (!left) setScaleX(-1);

    _pants = Pants::createRandom();
    engine::Size pants = _pants->getContentSize();
    _pants->setPosition(pants.width * 0.5f, -(pants.height * 0.5f));
    addChild(_pants, 100);

    auto skin = static_cast<QMColor>(engine::Random::integer(QMCOLOR_SKIN_1, QMCOLOR_SKIN_4));
    engine::Color4B skinColor = QMColorManager::getColor4B(skin);
    auto makeSkin = [&](const char* frame) {
        Sprite* s = Sprite::fromFrame(frame);
        s->setColor(skinColor.rgb());
        s->setOpacity(skinColor.a);
        return s;
    };

    engine::Vec2 p = _pants->getPosition();
    // The thighs start 120 above the trousers' lower edge and are drawn beneath them, which hides
    // the joint. Trousers 300 high put the thigh tops at -180.
    float thighY = p.y - pants.height * 0.5f + 120;
    _upperKickLeg = makeSkin("leg_up.png");
    _upperKickLeg->setAnchorPoint({0.5f, 1});
    _upperKickLeg->setPosition(p.x - 19, thighY);
    addChild(_upperKickLeg, 90);

    _upperStandLeg = makeSkin("leg_up.png");
    _upperStandLeg->setAnchorPoint({0.5f, 1});
    _upperStandLeg->setPosition(p.x + 23, thighY);
    addChild(_upperStandLeg, 70);

    // The knee: the swing turns about it.
    _swing = engine::Layer::create();
    // Shin, sock, boot and cast all hang under this node, so one rotation moves them together.
    _swing->setPlacedByCorner(false);
    _swing->setAnchorPoint({0, 0});
    _swing->setPosition(_upperKickLeg->getPositionX() - 8,
                        _upperKickLeg->getPositionY() - _upperKickLeg->getContentSize().height + 10);
    addChild(_swing, 91);

    _lowerKickLeg = makeSkin("leg_down.png");
    _lowerKickLeg->setAnchorPoint({0.1f, 0.95f});
    _lowerKickLeg->setPosition(0, 0);
    _lowerKickLeg->setRotation(0);
    _swing->addChild(_lowerKickLeg, 91);
    _swing->setContentSize(_lowerKickLeg->getContentSize());

    _lowerStandLeg = makeSkin("leg_down.png");
    _lowerStandLeg->setAnchorPoint({0.1f, 0.95f});
    _lowerStandLeg->setPosition(
        _upperStandLeg->getPositionX() - 8,
        _upperStandLeg->getPositionY() - _upperStandLeg->getContentSize().height + 10);
    _lowerStandLeg->setRotation(0);
    addChild(_lowerStandLeg, 71);

    _standSock = Sock::createRandom();
    _standSock->setPosition(
        _lowerStandLeg->getPositionX() + 23,
        _lowerStandLeg->getPositionY() - _lowerStandLeg->getContentSize().height + 34);
    addChild(_standSock, 72);
    // The second sock and boot copy the look of the first, since another random draw could give an
    // unmatched pair.
    _kickSock = Sock::createWithColor(_standSock->getSockColor());
    _kickSock->setPosition(
        _lowerKickLeg->getPositionX() + 23,
        _lowerKickLeg->getPositionY() - _lowerKickLeg->getContentSize().height + 34);
    _swing->addChild(_kickSock, 92);

    _standBoot = Boot::createRandom();
    _standBoot->setPosition(_standSock->getPositionX() - 1, _standSock->getPositionY());
    addChild(_standBoot, 73);
    _kickBoot = Boot::createWithTypeAndColor(_standBoot->getBootType(), _standBoot->getBootColor());
    _kickBoot->setPosition(_kickSock->getPositionX() - 1, _kickSock->getPositionY());
    _swing->addChild(_kickBoot, 93);

    _cast = Sprite::fromFrame("leg_cast.png");
    _cast->setPosition(_kickSock->getPositionX(), _kickSock->getPositionY() + 16);
    _cast->setVisible(false);
    _swing->addChild(_cast, 100);

    // Drawn before the hairify calls, which build their frame name from it, so all four leg parts
    // grow the same kind of hair.
    _hairType = engine::Random::integer(0, 4);
    hairify(_upperStandLeg, 0.85f, 1.0f);
    hairify(_lowerStandLeg, 0.25f, 0.7f);
    hairify(_upperKickLeg, 0.85f, 1.0f);
    hairify(_lowerKickLeg, 0.25f, 0.7f);

    setLife(100);

    _boom = Boom::create();
    if (_boom) {
        _boom->setPosition(_standSock->getPositionX() - 50, _standSock->getPositionY() + 30);
        addChild(_boom, 150);
    }
    setContentSize({pants.width, Quillmoor::Params::VISIBLE_SIZE.height});
    // A kick's swing and a hit's pause are made here, so play makes nothing.
    using namespace engine;
    auto impact = Call::create(this, [this] {
        QMSoundManager::getInstance()->playSoundFX(KICK);
        Rock* target = _kickTarget;
        // Cleared before any damage is dealt, so that a kick or destructor running meanwhile
        // cannot release the same hold twice. The release itself comes last, because the rock is
        // still used until then.
        _kickTarget = nullptr;  // this kick's hold on it is handed to this call
        if (target) target->hitLife(_kickForce);
        if (_kickHurts) hitLife(_kickForce);
        _kicking = false;
        if (target) target->release();
    });
    // The two flags end at different times: _kicking falls at the impact, 0.5 s in, but
    // _waitingForKick only when the leg is back at rest, at 0.75 s.
    _kickSwing.reset(Sequence::create(
        Wait::create(0.2), RotateTo::create(0.1, -10), Wait::create(0.2), impact,
        Wait::create(0.2), RotateTo::create(0.05, 0),
        Call::create(this, [this] { _waitingForKick = false; })));
    _hitPause.reset(Sequence::create(Wait::create(0.2),
                                     Call::create(this, [this] { setJustHitted(true); })));
    // The zero durations are placeholders that waitForKick replaces before each run.
    _swingUp = RotateTo::create(0, _maxRotation);
    _swingDown = RotateTo::create(0, 0);
    _waitSwing.reset(Forever::create(Sequence::create(_swingUp, _swingDown)));
    return true;
}

void Leg::hairify(Sprite* sprite, float xFraction, float heightFraction) {
    int n = engine::Random::integer(3, 7);
    engine::Size size = sprite->getContentSize();
    float step = size.height * heightFraction / n;
    engine::Vec2 anchor = sprite->getAnchorPointInPoints();
    std::string frame = "leg_hair_" + std::to_string(_hairType) + ".png";
    for (int i = 0; i < n; ++i) {
        Sprite* hair = Sprite::fromFrame(frame);
        hair->setAnchorPoint({0, 0});
        hair->setRotation(static_cast<float>(engine::Random::integer(0, 359)));
        float x = -anchor.x + size.width * xFraction + engine::Random::real(-3, 3);
        // The first hair is always 30 below the anchor, as the jitter scales only the steps after
        // it. With a step of 28, the third lies 69.2 to 86 below.
        float y = anchor.y - 30 - i * step * engine::Random::real(0.7f, 1.0f);
        hair->setPosition(x, y);
        sprite->addChild(hair, 1);
    }
}

void Leg::waitForKick() {
    _touched = false;
    _waitingForKick = true;
    // Both halves share one duration, so a full swing to and fro takes 0.6 to 2 seconds.
    double d = engine::Random::real(_swingTimeMin, _swingTimeMax);
    _swingUp->setDuration(d);
    _swingDown->setDuration(d);
    _swing->run(_waitSwing);
    startUpdates();
}

// kick and getKickingLegRotation read this copy, so the force matches the rotation last reported.
void Leg::update(float) { _kickingLegRotation = _swing->getRotation(); }

float Leg::forceForRotation(float r, bool* hurts) const {
    if (r > _hurtThreshold) {
        float over = r - _hurtThreshold;
        // The part above the threshold counts for more the further it goes, up to one and a half
        // times. A rotation of 40 gives a factor of 1.25 and a force of 45; 60 gives 80. Exactly
        // 20 does not hurt.
        float factor = over * (0.5f / (_maxRotation - _hurtThreshold)) + 1;
        if (hurts) *hurts = true;
        return _hurtThreshold + over * factor;
    }
    if (hurts) *hurts = false;
    return r;
}

float Leg::kick(Rock* rock) {
    touched();
    _kicking = true;
    // The waiting swing repeats forever and would fight the kick over the same rotation if it were
    // left running.
    _swing->stopAllActions();
    float r = _kickingLegRotation;
    engine::log("FORCE: %f", r);
    bool hurts = false;
    float force = forceForRotation(r, &hurts);
    if (hurts) {
        float over = r - _hurtThreshold;
        float factor = over * (0.5f / (_maxRotation - _hurtThreshold)) + 1;
        engine::log("TOTAL FORCE = %f, FPR: %f, DF: %f, TDF: %f", force, factor, over,
                    over * factor);
    }
    engine::log("TOTAL FORCE = %f", force);

    using namespace engine;
    // The rock is kept alive until the kick lands, whatever happens to the
    // scene in between.
    setKickTarget(rock);
    _kickForce = force;
    _kickHurts = hurts;
    _swing->run(_kickSwing);
    return force;
}

// Gives up the hold on the rock if the leg goes before its kick has landed.
Leg::~Leg() { setKickTarget(nullptr); }

void Leg::setKickTarget(Rock* rock) {
    // Retaining first matters when the same rock is set again: releasing first could drop its last
    // reference.
    if (rock) rock->retain();
    if (_kickTarget) _kickTarget->release();
    _kickTarget = rock;
}

// This hides the base method, which is not virtual, so a call through a Hittable pointer lowers
// life without any of the effects here.
void Leg::hitLife(float damage) {
    Hittable::hitLife(damage);
    updateState();
    if (_boom) _boom->showRandom(_isLeft);
    // A second hit within 0.2 s restarts the pause. It runs on the trousers because kick stops
    // everything running on the swing node.
    _pants->stopAllActions();
    using namespace engine;
    _pants->run(_hitPause);
}

void Leg::updateState() {
    float p = getPercentLifeLeft();
    struct Row {
        float above;  // the row applies when p is above this (and at most the previous)
        BootState boot;
        bool bootShown;
        SockState sock;
        bool sockShown;
        bool cast;
        int achievement;  // -1 for none
    };
    // Rows must stay in falling order, as the first match wins. A life of exactly 40 fails the 40
    // row and takes the 25 one; 0 matches none and leaves the cast row.
    static constexpr Row kRows[] = {
        {80, BOOT_STATE_0, true, SOCK_STATE_0, true, false, -1},
        {60, BOOT_STATE_1, true, SOCK_STATE_0, true, false, -1},
        {40, BOOT_STATE_2, true, SOCK_STATE_0, true, false, VESPER::ACH_01},
        {25, BOOT_STATE_2, false, SOCK_STATE_0, true, false, -1},
        {15, BOOT_STATE_2, false, SOCK_STATE_1, true, false, -1},
        {5, BOOT_STATE_2, false, SOCK_STATE_2, true, false, VESPER::ACH_02},
        {0, BOOT_STATE_2, false, SOCK_STATE_2, false, false, -1},
    };
    static constexpr Row kNoLife = {0, BOOT_STATE_2, false, SOCK_STATE_2, false, true,
                                    VESPER::ACH_03};
    const Row* row = &kNoLife;
    for (const Row& r : kRows)
        if (p > r.above) {
            row = &r;
            break;
        }
    // Only the kicking leg shows wear; the standing sock and boot are left as they were.
    _kickBoot->setBootState(row->boot);
    _kickBoot->setVisible(row->bootShown);
    _kickSock->setSockState(row->sock);
    _kickSock->setVisible(row->sockShown);
    _cast->setVisible(row->cast);
    if (row->achievement >= 0)
        VESPER::Achievements::unlockAchievement(static_cast<VESPER::AchievementName>(row->achievement));
}

// The kick runs on the swing node and the hit pause on the trousers, so both must stop for their
// delays to freeze.
void Leg::pauseAll() {
    Pausable::pauseAll();
    _swing->pause();
    _pants->pause();
}

void Leg::resumeAll() {
    Pausable::resumeAll();
    _swing->resume();
    _pants->resume();
}
