/*
 * Maps a time fraction to an eased fraction by running one of Tweeny's curves from 0 to 1, and
 * gives each curve a name and number for the engine's enumeration data.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include "engine/Value.h"

// The numbers follow the order of declaration in Ease, which sets none itself, so a curve inserted
// midway there shifts the later ones here.
QUOR_ENUM(engine::Ease, {"Linear", 0}, {"InQuad", 1}, {"OutQuad", 2}, {"InOutQuad", 3}, {"InCubic", 4},
          {"OutCubic", 5}, {"InOutCubic", 6}, {"InSine", 7}, {"OutSine", 8}, {"InOutSine", 9}, {"OutBack", 10},
          {"OutBounce", 11})

namespace engine {

float Evaluate(Ease ease, float t)
{
    using E = tweeny::easing;
    // Tweeny's curves run from a start to an end value; over 0..1 they give the eased fraction itself.
    switch (ease) {
    case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    // Rises above 1 before settling, so a tweened value briefly passes its end.
    case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a number outside the enumeration, which eases linearly.
    return t;
}

} // namespace engine
