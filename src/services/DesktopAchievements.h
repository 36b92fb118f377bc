#pragma once

#include <string>

#include "core/Singleton.h"

namespace Quor::Framework {

// Achievements off the phone: starts the local game services on a desktop (they record each unlock in
// the persistent store, log it and show a notice) and unlocks achievements for scene logic.
// Lives for the whole run there; on a mobile platform, where MobileAchievemements does this job, it
// removes its object as soon as it is created. Keep it on an object of its own: the other removes
// its object on a desktop.
class DesktopAchievements : public Singleton<DesktopAchievements> {
    QUOR_OBJECT(DesktopAchievements, Singleton<DesktopAchievements>)

public:
    void Awake() override;

    // Fire and forget; an empty identifier is reported and nothing is unlocked.
    void UnlockAchievement(std::string achievementId);
};

} // namespace Quor::Framework
