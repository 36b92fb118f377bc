/*
 * Registers a camera effect whose pass copies the picture unchanged; the material name and started
 * flag are stored and reported but do not affect the copy.
 */
#include "effects/ShakePostEffectCamera.h"

namespace Quor::Framework {

QUOR_REGISTER(ShakePostEffectCamera)
{
    type.Field("mat", &ShakePostEffectCamera::mat);
    type.Method("ShakeEffectMaterial", &ShakePostEffectCamera::ShakeEffectMaterial)
        .Method("Started", &ShakePostEffectCamera::Started)
        .Method("SetStarted", &ShakePostEffectCamera::SetStarted);
}

void ShakePostEffectCamera::Apply(const engine::PostEffectPass& pass) { CopyViewport(pass, 0, 0); }

} // namespace Quor::Framework
