#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameReplay.h"
#include "engine/store/PersistentStore.h"

namespace gametest {
namespace {

using engine::LogLevel;

// Plays a committed replay of the end of chapter two, from the roof through the finale and the credits to
// the title, with the seed its push-back area needs to kick the bomb where the replay picks it up again.
class ChapterTwoEndReplay : public GameReplay, public testing::WithParamInterface<Playthrough> {};

TEST_P(ChapterTwoEndReplay, SolvesTheRoofAndTheFinaleRollsTheCreditsAndTheTitleRemembersTheEnd)
{
    ASSERT_EQ(Play(GetParam()), 0) << "the replay ends with a quit";

    for (const char* line : {"Roof: the bomb was dropped over the steam vent", "Roof: the bomb is by the stones",
                             "Roof: the stones are cleared", "LoadLevelAsync: Finale", "Finale: the cage cracks",
                             "Finale: the cage cracks again", "Finale: the cage bursts", "Finale: the star is free",
                             "LoadLevelAsync: Credits", "Game finished", "LoadLevelAsync: Title",
                             "Title: the game was finished before",
                             // sharpshooter, ready for the circus, let's be friends
                             "Achievement unlocked: CgkQuorVt0Achv0002", "Achievement unlocked: CgkQuorVt0Achv0006",
                             "Achievement unlocked: CgkQuorVt0Achv0005"})
        EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
    EXPECT_EQ(engine::PersistentStore(_prefs.string()).GetInt("Quor.Demo.GameFinished"), 1);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    DemoGame, ChapterTwoEndReplay,
    testing::Values(Playthrough{"chapter2-end-desktop.txt", "desktop", "1280x720", "96", "Roof", "1"},
                    Playthrough{"chapter2-end-phone.txt", "android", "1920x1080", "440", "Roof", "1"},
                    Playthrough{"chapter2-end-wide.txt", "android", "2400x1080", "440", "Roof", "1"}),
    DescribePlaythrough);

} // namespace
} // namespace gametest
