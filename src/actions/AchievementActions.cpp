/*
 * Turns an authored achievement name into a service identifier and either asks a platform
 * component to unlock it or reads whether it is recorded as unlocked. Both actions go through
 * IdentifierOf, so one name leads to the same identifier in either. Unlocking needs a live
 * component, while the check asks engine::GameServices directly.
 */
#include "actions/AchievementActions.h"

#include "actions/SkippedRequest.h"

#include "engine/World.h"
#include "engine/services/GameServices.h"
#include "services/AchievementIds.h"
#include "services/DesktopAchievements.h"
#include "services/MobileAchievemements.h"

namespace Quor::Framework {
namespace {
std::string IdentifierOf(const engine::FsmValue<std::string>& achievement)
{
    return std::string(Mobile::AchievementIds::Resolve(achievement.Get()));
}
} // namespace

QUOR_REGISTER(UnlockSteamAchievement) { type.Field("_achievementId", &UnlockSteamAchievement::_achievementId); }

void UnlockSteamAchievement::OnEnter()
{
    const std::string id = IdentifierOf(_achievementId);
    // The mobile component is asked first and the desktop one only when there is no mobile
    // instance, so a request never reaches both.
    if (auto* mobile = Mobile::MobileAchievemements::Instance())
        mobile->UnlockAchievement(id);
    else if (auto* desktop = DesktopAchievements::Instance())
        desktop->UnlockAchievement(id);
    else
        WarnSkippedRequest(*this, "no MobileAchievemements or DesktopAchievements component alive to unlock '" +
                                      _achievementId.Get() + "'");
    Finish();
}

QUOR_REGISTER(CheckAchievement)
{
    type.Field("_achievementId", &CheckAchievement::_achievementId)
        .Field("isTrueEvent", &CheckAchievement::isTrueEvent)
        .Field("isFalseEvent", &CheckAchievement::isFalseEvent)
        .Field("storeResult", &CheckAchievement::storeResult);
}

void CheckAchievement::OnEnter()
{
    // An empty identifier counts as not unlocked, without asking the services.
    const std::string id = IdentifierOf(_achievementId);
    // The record is the services' own, kept across runs, so the answer needs no component and no sign-in.
    const bool unlocked = !id.empty() && engine::World::Current().GetSystem<engine::GameServices>().IsUnlocked(id);
    // Stored before the event goes out, so whatever reacts to the event finds the answer already
    // written.
    if (!storeResult.IsNone())
        storeResult.Set(unlocked);
    Finish();
    Send(unlocked ? isTrueEvent : isFalseEvent);
}

} // namespace Quor::Framework
