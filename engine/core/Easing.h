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

class EaseAction : public IntervalAction {
public:
    static EaseAction* create(IntervalAction* inner, EaseType type, float rate = 2.0f) {
        return new EaseAction(inner, type, rate);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    EaseAction(IntervalAction* inner, EaseType type, float rate);
    std::unique_ptr<IntervalAction> _inner;
    EaseType _type;
    float _rate;
};

// The curves the game names most.
inline EaseAction* EaseBounceOut(IntervalAction* inner) {
    return EaseAction::create(inner, EaseType::BounceOut);
}
inline EaseAction* EaseSineOut(IntervalAction* inner) {
    return EaseAction::create(inner, EaseType::SineOut);
}
inline EaseAction* EaseSineInOut(IntervalAction* inner) {
    return EaseAction::create(inner, EaseType::SineInOut);
}
inline EaseAction* EaseBackOut(IntervalAction* inner) {
    return EaseAction::create(inner, EaseType::BackOut);
}

}  // namespace engine
