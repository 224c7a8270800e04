// The gauge beside the kicking leg: a needle sweeping over a half-dial as
// the lower leg swings, from -80 degrees at rest to +80 at the strongest
// kick. One per scene; the instance goes with its scene.
#pragma once

#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"

class KickOMeter : public engine::Layer {
public:
    static KickOMeter* getInstance();
    ~KickOMeter() override;
    bool init() override;

    // Mirrored for the right leg.
    void setLeft(bool left);
    // Needle = 160 / 60 * legRotation - 80 degrees.
    void setRotationFromLeg(float legRotation);

    float getNeedleRotation() const { return _needle ? _needle->getRotation() : 0; }

private:
    KickOMeter() = default;
    static KickOMeter* _instance;

    float _maxAngle = 80;
    float _minAngle = -80;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _needle = nullptr;
};
