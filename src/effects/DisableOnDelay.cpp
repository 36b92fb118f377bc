/*
 * Enabling starts a coroutine that waits out the delay, then deactivates the whole object rather
 * than this component alone.
 */
#include "effects/DisableOnDelay.h"

#include "engine/SceneObject.h"

namespace Quor::Framework {

QUOR_REGISTER(DisableOnDelay) { type.Field("_delay", &DisableOnDelay::_delay); }

void DisableOnDelay::OnEnable() { StartRoutine(DisableRoutine()); }

engine::Routine DisableOnDelay::DisableRoutine()
{
    co_await engine::WaitForSeconds(_delay);
    GetSceneObject().SetActive(false);
}

} // namespace Quor::Framework
