#pragma once

namespace engine {

// Easing curves of a tween: how the fraction of its time maps to the fraction of its change.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    OutBounce,
};

// The eased fraction for a time fraction in [0, 1]; 0 and 1 map to themselves.
float Evaluate(Ease ease, float t);

} // namespace engine
