#pragma once

#include <string_view>

namespace Quor::Framework::Mobile {

// The identifiers the game-services registration issued for the game's seven achievements, the values
// MobileAchievemements::UnlockAchievement expects. Each is 18 characters long.
struct AchievementIds {
    AchievementIds() = delete;
    static constexpr std::string_view achievement_breakout_master = "CgkQuorVt0Achv0001";
    static constexpr std::string_view achievement_sharpshooter = "CgkQuorVt0Achv0002";
    static constexpr std::string_view achievement_bad_student = "CgkQuorVt0Achv0003";
    static constexpr std::string_view achievement_not_nice_at_all = "CgkQuorVt0Achv0004";
    static constexpr std::string_view achievement_lets_be_friends = "CgkQuorVt0Achv0005";
    static constexpr std::string_view achievement_ready_for_the_circus = "CgkQuorVt0Achv0006";
    static constexpr std::string_view achievement_animal_cruelty = "CgkQuorVt0Achv0007";

    static constexpr std::string_view All[] = {
        achievement_breakout_master, achievement_sharpshooter,        achievement_bad_student,
        achievement_not_nice_at_all, achievement_lets_be_friends,      achievement_ready_for_the_circus,
        achievement_animal_cruelty,
    };
};

} // namespace Quor::Framework::Mobile
