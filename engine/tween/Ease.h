#pragma once

namespace engine {

// Shapes of a tween's progress over time. Back and Elastic overshoot the end value on the way.
enum class Ease {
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
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// Eased progress for t in [0, 1] (clamped); exactly 0 at 0 and exactly 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
