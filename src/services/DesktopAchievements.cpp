/*
 * Starts the game services on a desktop and passes unlock requests on to them, keeping one
 * instance alive across scene loads.
 */
#include "services/DesktopAchievements.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/services/GameServices.h"

namespace Quor::Framework {

QUOR_REGISTER(DesktopAchievements)
{
    type.Method("UnlockAchievement", &DesktopAchievements::UnlockAchievement);
}

namespace {
engine::GameServices& Services() { return engine::World::Current().GetSystem<engine::GameServices>(); }
} // namespace

void DesktopAchievements::Awake()
{
    engine::World& world = engine::World::Current();
    // Covers both a mobile platform and a duplicate brought in by a later scene; returning here
    // keeps the doomed object from initialising the services or being kept across loads.
    if (world.App().IsMobilePlatform() || AnotherSurvivesSceneLoads()) {
        world.Destroy(GetSceneObject());
        return;
    }
    Services().Initialize();
    GetSceneObject().SurviveSceneLoads();
}

void DesktopAchievements::UnlockAchievement(std::string achievementId)
{
    if (achievementId.empty()) {
        engine::Log::Warning("DesktopAchievements: no achievement identifier given; nothing is unlocked");
        return;
    }
    Services().UnlockAchievement(achievementId);
}

} // namespace Quor::Framework
