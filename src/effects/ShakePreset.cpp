/*
 * Registers the starting intensity and decay rate of a shake as named fields.
 */
#include "effects/ShakePreset.h"

namespace Quor::Framework {

QUOR_REGISTER(ShakePreset)
{
    type.Field("screenShakeIntensity", &ShakePreset::screenShakeIntensity)
        .Field("screenShakeReductionInSpeed", &ShakePreset::screenShakeReductionInSpeed);
}

} // namespace Quor::Framework
