// One kicker: trousers hanging from the top of the screen with a standing
// leg and a kicking leg. On its turn the kicking lower leg swings like a
// pendulum; a kick turns the swing's rotation into a force. Strong kicks
// hurt the leg, which shows it with worn socks and boots and at last a cast.
#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"
#include "game/match/Hittable.h"
#include "game/match/Pausable.h"

class Boom;
class Boot;
class Pants;
class Rock;
class Sock;

class Leg : public engine::Layer, public Hittable, public Pausable {
public:
    static Leg* createLeft();
    static Leg* createRight();
    virtual bool initWithSide(bool left);

    // Adds 3 to 7 hairs down a leg sprite.
    void hairify(engine::Sprite* sprite, float xFraction, float heightFraction);

    // The turn starts: the lower leg swings at a random speed.
    void waitForKick();
    bool isWaitingForKick() const { return _waitingForKick; }
    float getKickingLegRotation() const { return _kickingLegRotation; }
    void touched() { _touched = true; }
    bool isTouched() const { return _touched; }
    // Freezes the swing and kicks; the rock takes the returned force 0.5 s
    // later, and the leg is free again 0.25 s after that.
    float kick(Rock* rock);
    bool isKicking() const { return _kicking; }
    // The force of a kick from the swing's rotation, and whether it hurts.
    float forceForRotation(float rotation, bool* hurts) const;

    void hitLife(float damage);
    void updateState();
    void pauseAll();
    void resumeAll();
    using Pausable::isPaused;

    void update(float dt) override;

    bool isLeft() const { return _isLeft; }
    Sock* getKickSock() const { return _kickSock; }
    Boot* getKickBoot() const { return _kickBoot; }
    Sock* getStandSock() const { return _standSock; }
    Boot* getStandBoot() const { return _standBoot; }
    Pants* getPants() const { return _pants; }
    engine::Sprite* getCast() const { return _cast; }
    engine::Layer* getSwing() const { return _swing; }
    Boom* getBoom() const { return _boom; }
    int getHairType() const { return _hairType; }

    ~Leg() override;

private:
    Leg() = default;
    void setKickTarget(Rock* rock);

    int _hairType = 0;
    bool _isLeft = true;
    Pants* _pants = nullptr;
    engine::Layer* _swing = nullptr;
    engine::Sprite* _lowerKickLeg = nullptr;
    engine::Sprite* _upperKickLeg = nullptr;
    engine::Sprite* _lowerStandLeg = nullptr;
    engine::Sprite* _upperStandLeg = nullptr;
    engine::Sprite* _cast = nullptr;
    Sock* _kickSock = nullptr;
    Boot* _kickBoot = nullptr;
    Sock* _standSock = nullptr;
    Boot* _standBoot = nullptr;
    float _kickingLegRotation = 0;
    float _maxRotation = 60;
    float _hurtThreshold = 20;
    float _swingTimeMin = 0.3f;
    float _swingTimeMax = 1.0f;
    bool _waitingForKick = false;
    bool _kicking = false;
    bool _touched = false;
    Boom* _boom = nullptr;
    // A kick's swing and a hit's pause are made once and run again; the rock a kick lands on
    // is held until it lands (or the next kick replaces it).
    std::shared_ptr<engine::Action> _kickSwing, _hitPause;
    // The swing to and fro while waiting for a kick, its two halves given a new pace each time.
    std::shared_ptr<engine::Action> _waitSwing;
    engine::Tween* _swingUp = nullptr;
    engine::Tween* _swingDown = nullptr;
    Rock* _kickTarget = nullptr;
    float _kickForce = 0;
    bool _kickHurts = false;
};
