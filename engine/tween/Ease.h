#pragma once

namespace engine {

// The standard eases of the tween library. Unset takes the library default
// (OutQuad); Custom uses the tween's own curve.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Custom,
};

// Eased progress for a time fraction t in [0, 1]. Back overshoots by
// `overshoot`; elastic uses `amplitude` and `period`; the flash eases use
// `overshoot` as the number of flashes and `period` as their decay (-1..1).
float EaseValue(Ease ease, float t, float overshoot = 1.70158f, float period = 0.0f, float amplitude = 0.0f);

}  // namespace engine
