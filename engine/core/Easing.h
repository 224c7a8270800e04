// Easing curves and the action that applies one to a timed action.
// Every curve maps 0 to 0 and 1 to 1; back and elastic curves overshoot in
// between.
#pragma once

#include <memory>

#include "engine/core/Action.h"

namespace engine {

enum class EaseType {
    Linear,
    In,           // t^rate
    Out,          // 1 - (1 - t)^rate
    InOut,
    SineIn, SineOut, SineInOut,
    ExponentialIn, ExponentialOut, ExponentialInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut,
    BounceIn, BounceOut, BounceInOut,
};

// rate only matters for In, Out, InOut (default 2) and the elastic period.
float ease(EaseType type, float t, float rate = 2.0f);

class Eased : public Tween {
public:
    static Eased* create(Tween* inner, EaseType type, float rate = 2.0f) {
        return new Eased(inner, type, rate);
    }
    void start(Node* target) override;
    void update(float t) override;

private:
    Eased(Tween* inner, EaseType type, float rate);
    std::unique_ptr<Tween> _inner;
    EaseType _type;
    float _rate;
};

// The curves the game names most.
inline Eased* bounceOut(Tween* inner) {
    return Eased::create(inner, EaseType::BounceOut);
}
inline Eased* sineOut(Tween* inner) {
    return Eased::create(inner, EaseType::SineOut);
}
inline Eased* sineInOut(Tween* inner) {
    return Eased::create(inner, EaseType::SineInOut);
}
inline Eased* backOut(Tween* inner) {
    return Eased::create(inner, EaseType::BackOut);
}

}  // namespace engine
