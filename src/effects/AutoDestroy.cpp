/*
 * Compares the platform the application reports with the one set on the component and destroys the
 * whole object on a mismatch.
 */
#include "effects/AutoDestroy.h"

#include "engine/World.h"

QUOR_ENUM(Quor::Framework::AutoDestroy::Platform, {"STANDALONE", 0}, {"MOBILE", 1})

namespace Quor::Framework {

QUOR_REGISTER(AutoDestroy) { type.Field("runningPlatform", &AutoDestroy::runningPlatform); }

void AutoDestroy::Awake()
{
    engine::World& world = engine::World::Current();
    if (world.App().isEditor)
        return;
    const bool mobile = world.App().IsMobilePlatform();
    // An object meant for the running platform matches neither half and stays.
    if ((runningPlatform == Platform::MOBILE && !mobile) || (runningPlatform == Platform::STANDALONE && mobile))
        world.Destroy(GetSceneObject());
}

} // namespace Quor::Framework
