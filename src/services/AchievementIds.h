#pragma once

#include <string_view>
#include <utility>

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

    // Each identifier beside the name of its constant, the name scene files may use instead.
    static constexpr std::pair<std::string_view, std::string_view> Named[] = {
        {"achievement_breakout_master", achievement_breakout_master},
        {"achievement_sharpshooter", achievement_sharpshooter},
        {"achievement_bad_student", achievement_bad_student},
        {"achievement_not_nice_at_all", achievement_not_nice_at_all},
        {"achievement_lets_be_friends", achievement_lets_be_friends},
        {"achievement_ready_for_the_circus", achievement_ready_for_the_circus},
        {"achievement_animal_cruelty", achievement_animal_cruelty},
    };

    // The identifier of the constant named `text` ("achievement_bad_student"); any other text is taken
    // as an identifier already and comes back as it is.
    static constexpr std::string_view Resolve(std::string_view text)
    {
        for (const auto& [name, id] : Named)
            if (name == text)
                return id;
        return text;
    }
};

} // namespace Quor::Framework::Mobile
