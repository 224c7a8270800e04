/*
 * Turns a tween's linear progress into a curved one. ease() maps a fraction from 0 to 1 through
 * the chosen curve, with bounceOut() serving the three bounce types. Eased wraps an inner tween:
 * it takes over the inner's duration, starts it on the same target, and passes it the curved
 * fraction in place of the plain one.
 */
#include "engine/core/Easing.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;

float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

constexpr float kBack = 1.70158f;
}  // namespace

float ease(EaseType type, float t, float rate) {
    // The ends are returned exactly, as some formulas only come near them: ExponentialIn at 0
    // would give 2^-10, about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::In: return std::pow(t, rate);
        case EaseType::Out: return 1 - std::pow(1 - t, rate);
        // Each half is a curve squeezed into half the time and height. With rate 2, t = 0.25 gives
        // 0.125 and t = 0.75 gives 0.875.
        case EaseType::InOut:
            return t < 0.5f ? 0.5f * std::pow(2 * t, rate)
                            : 1 - 0.5f * std::pow(2 * (1 - t), rate);
        case EaseType::SineIn: return 1 - std::cos(t * kPi / 2);
        case EaseType::SineOut: return std::sin(t * kPi / 2);
        case EaseType::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
        case EaseType::ExponentialIn: return std::pow(2.0f, 10 * (t - 1));
        case EaseType::ExponentialOut: return 1 - std::pow(2.0f, -10 * t);
        case EaseType::ExponentialInOut:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1))
                            : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
        // Dips below 0 first: t = 0.5 gives about -0.088.
        case EaseType::BackIn: return t * t * ((kBack + 1) * t - kBack);
        case EaseType::BackOut: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case EaseType::BackInOut: {
            // The larger factor makes up for each half being scaled by 0.5, which would shrink the
            // overshoot.
            float s = kBack * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case EaseType::ElasticIn: {
            float period = 0.3f;
            float u = t - 1;
            // The quarter-period shift puts the sine at -1 when u is 0, so the curve arrives at
            // exactly 1.
            return -std::pow(2.0f, 10 * u) * std::sin((u - period / 4) * 2 * kPi / period);
        }
        case EaseType::ElasticOut: {
            float period = 0.3f;
            return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
        }
        case EaseType::BounceIn: return 1 - bounceOut(1 - t);
        case EaseType::BounceOut: return bounceOut(t);
        case EaseType::BounceInOut:
            return t < 0.5f ? 0.5f * (1 - bounceOut(1 - 2 * t)) : 0.5f * bounceOut(2 * t - 1) + 0.5f;
    }
    return t;
}

// The base is initialised before the members, so the duration is read before claim() marks the
// inner tween. A null or already claimed inner leaves a tween of duration 0 that drives nothing.
Eased::Eased(Tween* inner, EaseType type, float rate)
    : Tween(inner && !inner->isClaimed() ? inner->getDuration() : 0),
      _inner(inner && inner->claim() ? inner : nullptr),
      _type(type),
      _rate(rate) {}

void Eased::start(Node* target) {
    Tween::start(target);
    if (_inner) _inner->start(target);
}

// Back and elastic curves hand the inner tween fractions below 0 or above 1, so its update must
// cope with them.
void Eased::update(float t) {
    if (_inner) _inner->update(ease(_type, t, _rate));
}

}  // namespace engine
