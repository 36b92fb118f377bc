/*
 * Connects a mobile game's achievements and sign-in messages to the engine's game services. Awake
 * decides whether the object stays, and for one that stays makes sure the services run and keeps
 * it across scene loads. While enabled, it holds two listeners whose ids are the only state
 * declared here; disabling or destroying it removes them. UnlockAchievement works apart from the
 * listeners and needs only initialised services.
 */
#include "services/MobileAchievemements.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/services/Alert.h"

namespace Quor::Framework::Mobile {

QUOR_REGISTER(MobileAchievemements)
{
    type.Method("OnUserLoginSucceeded", &MobileAchievemements::OnUserLoginSucceeded)
        .Method("OnUserLoginFailed", &MobileAchievemements::OnUserLoginFailed)
        .Method("UnlockAchievement", &MobileAchievemements::UnlockAchievement);
}

namespace {
engine::GameServices& Services() { return engine::World::Current().GetSystem<engine::GameServices>(); }
} // namespace

void MobileAchievemements::Awake()
{
    engine::World& world = engine::World::Current();
    if (!world.App().IsMobilePlatform() || AnotherSurvivesSceneLoads()) {
        world.Destroy(GetSceneObject());
        return;
    }
    // A second start is avoided if something else has already initialised them.
    if (!Services().IsInitialized())
        Services().Initialize();
    GetSceneObject().SurviveSceneLoads();
}

void MobileAchievemements::OnEnable()
{
    // Drops listeners still held, so enabling twice cannot log one sign-in twice.
    Unsubscribe();
    // The handle, not `this`: the services outlive every object.
    const engine::Handle<MobileAchievemements> self(this);
    _succeeded = Services().OnSignInSucceeded([self] {
        if (MobileAchievemements* alive = self.Get())
            alive->OnUserLoginSucceeded();
    });
    _failed = Services().OnSignInFailed([self] {
        if (MobileAchievemements* alive = self.Get())
            alive->OnUserLoginFailed();
    });
}

void MobileAchievemements::OnDisable() { Unsubscribe(); }

void MobileAchievemements::OnDestroy()
{
    Unsubscribe();
    Singleton::OnDestroy();
}

void MobileAchievemements::Unsubscribe()
{
    if (_succeeded)
        Services().RemoveListener(_succeeded);
    if (_failed)
        Services().RemoveListener(_failed);
    // Zero means no listener, which makes a second call harmless, as when OnDestroy follows
    // OnDisable.
    _succeeded = _failed = 0;
}

void MobileAchievemements::OnUserLoginSucceeded() { engine::Log::Info("User logged in successfully."); }

void MobileAchievemements::OnUserLoginFailed() { engine::Log::Info("User login failed."); }

void MobileAchievemements::UnlockAchievement(std::string achievementId)
{
    // Checked before the empty identifier, so no alert appears until the services are initialised.
    if (!Services().IsInitialized())
        return;
    if (achievementId.empty()) {
        engine::ShowAlert(engine::World::Current(), "Alert", "Please select an achievement to unlock.");
        return;
    }
    Services().UnlockAchievement(achievementId);
}

} // namespace Quor::Framework::Mobile
