/*
 * Copies the world's fixed step once on waking; the getter returns 0 before that and ignores later
 * changes.
 */
#include "effects/DebugSpeed.h"

#include "engine/World.h"

namespace Quor::Framework {

QUOR_REGISTER(DebugSpeed)
{
    type.Field("speed", &DebugSpeed::speed);
    type.Method("DefaultFixedDeltaTime", &DebugSpeed::DefaultFixedDeltaTime);
}

void DebugSpeed::Awake() { _defaultFixedDeltatime = engine::World::Current().GetTime().fixedDeltaTime; }

} // namespace Quor::Framework
