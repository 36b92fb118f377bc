/*
 * Each Apply turns the two intensities into a reach in pixels, draws one offset per axis within it
 * and copies the viewport moved by that offset. No offset is kept, so one frame's shake does not
 * build on the last.
 */
#include "engine/render/EarthquakeEffect.h"

#include <cmath>

#include "engine/Random.h"

namespace engine {

QUOR_REGISTER(EarthquakeEffect)
{
    type.Field("horizontalIntensity", &EarthquakeEffect::_horizontalIntensity)
        .Field("verticalIntensity", &EarthquakeEffect::_verticalIntensity);
    type.Method("HorizontalIntensity", &EarthquakeEffect::HorizontalIntensity)
        .Method("SetHorizontalIntensity", &EarthquakeEffect::SetHorizontalIntensity)
        .Method("VerticalIntensity", &EarthquakeEffect::VerticalIntensity)
        .Method("SetVerticalIntensity", &EarthquakeEffect::SetVerticalIntensity);
}

void EarthquakeEffect::Apply(const PostEffectPass& pass)
{
    // The absolute value keeps the range's ends in order for a negative intensity. At 0.3 on a
    // viewport 800 wide the reach is 0.3 * 0.05 * 800 = 12 pixels.
    const float reachX = std::abs(_horizontalIntensity) * ViewportShare * static_cast<float>(pass.width);
    const float reachY = std::abs(_verticalIntensity) * ViewportShare * static_cast<float>(pass.height);
    // Both draws every frame, so the random sequence does not depend on the intensities being zero.
    const float dx = Random::Range(-reachX, reachX);
    const float dy = Random::Range(-reachY, reachY);
    CopyViewport(pass, static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
}

} // namespace engine
