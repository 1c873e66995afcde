/*
 * Maps linear progress to eased progress. Evaluate settles the two ends itself and passes only
 * values strictly between 0 and 1 to the formulas, which share helpers for powers and bounces.
 * Most Out curves are their In curve mirrored in both time and value.
 */
#include "engine/math/Easing.h"

#include <cmath>
#include <numbers>

namespace floorbound {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
// The customary overshoot of Back (about 10 % of the distance) and its in-out variant.
constexpr float backOvershoot = 1.70158f;
constexpr float backInOutOvershoot = backOvershoot * 1.525f;
// Multiplied by 10 * t in the formulas, this gives one full swing for every 0.3 of progress; the
// in-out one below, with 20 * t, swings every 0.225.
constexpr float elasticFrequency = 2 * pi / 3;
constexpr float elasticInOutFrequency = 2 * pi / 4.5f;

float Power(float t, int exponent) {
    float result = 1;
    for (int step = 0; step < exponent; ++step) {
        result *= t;
    }
    return result;
}

float InPower(float t, int exponent) {
    return Power(t, exponent);
}
float OutPower(float t, int exponent) {
    return 1 - Power(1 - t, exponent);
}
// The factor makes the halves meet at 0.5: for exponent 3, 4 * 0.125 on the left and 1 - 1 / 2 on
// the right.
float InOutPower(float t, int exponent) {
    return t < 0.5f ? Power(2, exponent - 1) * Power(t, exponent) : 1 - Power(-2 * t + 2, exponent) / 2;
}

float OutBounce(float t) {
    // Four parabolic arcs, each a quarter of the height of the one before.
    constexpr float scale = 7.5625f;
    // The scale is this number squared, so the first arc reaches exactly 1 at t = 1 / 2.75.
    constexpr float arcs = 2.75f;
    if (t < 1 / arcs) {
        return scale * t * t;
    }
    if (t < 2 / arcs) {
        // Centres t on the arc's lowest point. At either end it is 0.5 / 2.75 away, which adds
        // 0.25 to 0.75, so the arc meets its neighbours at 1. The later arcs join the same way.
        t -= 1.5f / arcs;
        return scale * t * t + 0.75f;
    }
    if (t < 2.5f / arcs) {
        t -= 2.25f / arcs;
        return scale * t * t + 0.9375f;
    }
    t -= 2.625f / arcs;
    return scale * t * t + 0.984375f;
}

float Eased(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
        return std::sin(t * pi / 2);
    case Ease::InOutSine:
        return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // Gives about 0.001 near t = 0, not 0, which is one reason the ends are handled by the
        // caller.
        return std::exp2(10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc:
        // The circular formulas need t within [0, 1]; beyond it the root's argument can turn
        // negative and give NaN.
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
        // The subtracted square wins early on, so the curve first dips below 0: t = 0.5 gives
        // about -0.088.
        return (backOvershoot + 1) * t * t * t - backOvershoot * t * t;
    case Ease::OutBack:
        return 1 + (backOvershoot + 1) * Power(t - 1, 3) + backOvershoot * Power(t - 1, 2);
    case Ease::InOutBack:
        return t < 0.5f
                   ? Power(2 * t, 2) * ((backInOutOvershoot + 1) * 2 * t - backInOutOvershoot) / 2
                   : (Power(2 * t - 2, 2) * ((backInOutOvershoot + 1) * (2 * t - 2) + backInOutOvershoot) +
                      2) /
                         2;
    case Ease::InElastic:
        return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * elasticFrequency);
    case Ease::OutElastic:
        return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * elasticFrequency) + 1;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * elasticInOutFrequency)) / 2
                   : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * elasticInOutFrequency) / 2 + 1;
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Two half-size bounces, the first mirrored, that meet at 0.5.
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is none of the enumerators; it is treated as linear.
    return t;
}

} // namespace

float Evaluate(Ease ease, float t) {
    // The exact ends matter more than the formulas' rounding there: a tween must land on its target.
    if (!(t > 0)) {
        // The negated test also catches NaN, which `t <= 0` would let through.
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return Eased(ease, t);
}

} // namespace floorbound
