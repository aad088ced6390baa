/*
 * Maps a time fraction to eased progress, one formula per ease. EaseValue is the entry point: it
 * computes the polynomial, sine, exponential, circular and back curves in place and hands the
 * elastic, bounce and flash families to the helpers above it. The in-out forms are split at t =
 * 0.5 or shifted so that both halves meet at 0.5. Nothing is kept between calls, so a result
 * depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of equal steepness joined end to end. The first reaches 1 at t = 1/2.75, and the
// later ones dip to 0.75, 0.9375 and 0.984375 before returning to 1. At t = 0.2 the first gives
// 7.5625 * 0.04 = 0.3025.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(float t, float period, float amplitude, bool out) {
    // The ends are returned exactly, because the decaying sine is not quite at rest there: at t =
    // 1 its factor is still 2^-10.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // Zero, the default in EaseValue, selects a usable period; the formulas below divide by it.
    if (period == 0)
        period = 0.3f;
    float s;
    // The shift s makes the wave start from the right value. With amplitude 1 and s = period / 4
    // the sine at t = 0 is -1, so the out form starts at -1 + 1 = 0. For larger amplitudes asin
    // keeps amplitude times sine at -1. Raising small amplitudes to 1 also keeps the asin argument
    // within its domain.
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        s = period / kTwoPi * std::asin(1 / amplitude);
    }
    if (out)
        return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
    t -= 1;
    return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period));
}

float InOutElastic(float t, float period, float amplitude) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    if (period == 0)
        period = 0.3f * 1.5f;
    float s;
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        s = period / kTwoPi * std::asin(1 / amplitude);
    }
    // Stretches t to -1..1 so the first half swells and the second decays. At the middle t becomes
    // 0, the sine is -1, and both branches give 0.5.
    t = t * 2 - 1;
    if (t < 0)
        return -0.5f * (amplitude * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period));
    return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1;
}

// Flashes: the value goes up and down `steps` times, the amplitude of each
// swing decaying (period > 0) or growing (period < 0) towards the end.
float FlashValue(float t, float steps, float period, int mode) {
    // A fractional count is rounded up, so the default overshoot of 1.70158 gives 2 steps. At
    // least one step is kept, as the next line divides by the count.
    const int stepCount = std::max(1, static_cast<int>(std::ceil(steps)));
    const float stepDuration = 1.0f / static_cast<float>(stepCount);
    // A time on a boundary belongs to the step that ends there: with 2 steps, t = 0.5 is step 1 at
    // its peak. At t = 0 this yields 0, which the clamp below lifts to 1.
    int step = static_cast<int>(std::ceil(t / stepDuration));
    if (step < 1)
        step = 1;
    if (step > stepCount)
        step = stepCount;
    const float stepStart = stepDuration * static_cast<float>(step - 1);
    // Odd steps rise, even steps fall back.
    const float local = (t - stepStart) / stepDuration;
    float wave = (step % 2 == 1) ? local : 1 - local;
    switch (mode) {
        case 1:  // in
            wave = wave * wave;
            break;
        case 2:  // out
            wave = 1 - (1 - wave) * (1 - wave);
            break;
        case 3:  // in-out
            wave = wave < 0.5f ? 2 * wave * wave : 1 - 2 * (1 - wave) * (1 - wave);
            break;
        default:
            break;
    }
    const float decay = period == 0 ? 0 : std::clamp(period, -1.0f, 1.0f);
    const float progress = t;
    // With period 1 the scale is 1 - t, fading to 0 at the end; with -1 it is t, growing from 0 to
    // 1. A period of 0 leaves the swings at full height.
    const float scale = decay >= 0 ? 1 - decay * progress : 1 + decay * (1 - progress);
    return wave * scale;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period, float amplitude) {
    switch (ease) {
        case Ease::Linear:
        // Custom comes out linear here; no curve is passed in to apply.
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f)
                return 4 * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f)
                return 8 * t * t * t * t;
            const float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f)
                return 16 * t * t * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }
        case Ease::InExpo:
            // The end is forced because 2^-10 is about 0.001, not 0; the other exponential eases
            // do the same.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0)
                return 0;
            if (t >= 1)
                return 1;
            if (t < 0.5f)
                return 0.5f * std::pow(2.0f, 20 * t - 10);
            return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InCirc:
            // Clamping at 0 keeps sqrt from returning NaN when t strays slightly past 1.
            return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::OutCirc: {
            const float u = t - 1;
            return std::sqrt(std::max(0.0f, 1 - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f)
                return 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)));
            const float u = 2 * t - 2;
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - u * u)) + 1);
        }
        case Ease::InElastic:
            return Elastic(t, period, amplitude, false);
        case Ease::OutElastic:
            return Elastic(t, period, amplitude, true);
        case Ease::InOutElastic:
            return InOutElastic(t, period, amplitude);
        case Ease::InBack:
            // Negative until t = overshoot / (overshoot + 1), about 0.63 by default. At t = 0.3 it
            // is 0.09 * (0.8105 - 1.7016), about -0.08.
            return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would halve the dip as well. The larger factor
            // brings it back to about 0.1 at the default overshoot, the same depth as InBack.
            const float s = overshoot * 1.525f;
            float u = t * 2;
            if (u < 1)
                return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InBounce:
            // OutBounce run backwards and flipped: t = 0.8 gives 1 - OutBounce(0.2) = 0.6975.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f)
                return (1 - OutBounce(1 - 2 * t)) * 0.5f;
            return OutBounce(2 * t - 1) * 0.5f + 0.5f;
        case Ease::Flash:
            return FlashValue(t, overshoot, period, 0);
        case Ease::InFlash:
            return FlashValue(t, overshoot, period, 1);
        case Ease::OutFlash:
            return FlashValue(t, overshoot, period, 2);
        case Ease::InOutFlash:
            return FlashValue(t, overshoot, period, 3);
    }
    // Reached only when ease holds a number outside the enum; progress is then linear.
    return t;
}

}  // namespace engine
