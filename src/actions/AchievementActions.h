#pragma once

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Unlocks an achievement through MobileAchievemements; where there is none (a desktop build removes
// it) the request is dropped. Finishes at once.
class UnlockSteamAchievement final : public engine::StateAction {
    QUOR_OBJECT(UnlockSteamAchievement, engine::StateAction)

public:
    engine::FsmValue<std::string> _achievementId;

    void OnEnter() override;
};

} // namespace Quor::Framework
