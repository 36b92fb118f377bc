#include "actions/AchievementActions.h"

#include "services/MobileAchievemements.h"

namespace Quor::Framework {

QUOR_REGISTER(UnlockSteamAchievement) { type.Field("_achievementId", &UnlockSteamAchievement::_achievementId); }

void UnlockSteamAchievement::OnEnter()
{
    if (auto* achievements = Mobile::MobileAchievemements::Instance())
        achievements->UnlockAchievement(_achievementId.Get());
    Finish();
}

} // namespace Quor::Framework
