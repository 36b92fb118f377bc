/*
 * Copies a camera's layer mask into a variable, or asks the engine to collect memory, once on
 * entry.
 */
#include "actions/PlatformActions.h"

#include "engine/services/Memory.h"

namespace Quor::Framework {

QUOR_REGISTER(GetCameraCullingMask)
{
    type.Field("camera", &GetCameraCullingMask::camera).Field("cullingMask", &GetCameraCullingMask::cullingMask);
}

void GetCameraCullingMask::OnEnter()
{
    // The first Get reads the variable, the second resolves the handle; without a camera
    // cullingMask keeps its value.
    if (const engine::Camera* found = camera.Get().Get())
        cullingMask.Set(static_cast<int>(found->CullingMask().bits));
    Finish();
}

QUOR_REGISTER(GarbageCollect) {}

void GarbageCollect::OnEnter()
{
    engine::CollectMemory();
    Finish();
}

} // namespace Quor::Framework
