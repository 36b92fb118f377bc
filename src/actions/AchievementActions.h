#pragma once

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Scene logic names an achievement by its identifier or by the name of its constant in AchievementIds
// ("achievement_bad_student").

// Unlocks an achievement through MobileAchievemements on a phone, or DesktopAchievements elsewhere;
// where neither is alive the request is skipped with a warning. Finishes at once.
class UnlockSteamAchievement final : public engine::StateAction {
    QUOR_OBJECT(UnlockSteamAchievement, engine::StateAction)

public:
    engine::FsmValue<std::string> _achievementId;

    void OnEnter() override;
};

// Whether an achievement was unlocked, in this run or an earlier one, as the game services recorded it:
// writes the answer to `storeResult` when that is set, sends isTrueEvent or isFalseEvent, and finishes.
class CheckAchievement final : public engine::StateAction {
    QUOR_OBJECT(CheckAchievement, engine::StateAction)

public:
    engine::FsmValue<std::string> _achievementId;
    engine::FsmEvent isTrueEvent;
    engine::FsmEvent isFalseEvent;
    engine::FsmValue<bool> storeResult{engine::FsmNone};

    void OnEnter() override;
};

} // namespace Quor::Framework
