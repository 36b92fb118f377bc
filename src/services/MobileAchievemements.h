#pragma once

#include <string>

#include "core/Singleton.h"
#include "engine/services/GameServices.h"

namespace Quor::Framework::Mobile {

// The phone platform's game services: starts their runtime, logs the sign-in outcome, and unlocks
// achievements for scene logic. Lives for the whole run on a mobile platform; elsewhere it removes
// its object as soon as it is created. (The class name is spelled so: scenes name it.)
class MobileAchievemements : public Singleton<MobileAchievemements> {
    QUOR_OBJECT(MobileAchievemements, Singleton<MobileAchievemements>)

public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnUserLoginSucceeded();
    void OnUserLoginFailed();
    // Fire and forget: dropped silently before the services are initialised; an empty identifier
    // shows the native alert instead.
    void UnlockAchievement(std::string achievementId);

private:
    void Unsubscribe();

    engine::GameServices::ListenerId _succeeded = 0;
    engine::GameServices::ListenerId _failed = 0;
};

} // namespace Quor::Framework::Mobile
