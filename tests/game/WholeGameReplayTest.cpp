#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameReplay.h"
#include "engine/store/PersistentStore.h"

namespace gametest {
namespace {

using engine::LogLevel;

// The whole game in one run, from the start-up scene through both chapters and the credits back to the
// title, as a player meets it: each scene's end in the order of the story, every achievement of the way.
class WholeGameReplay : public GameReplay, public testing::WithParamInterface<Playthrough> {};

TEST_P(WholeGameReplay, PlaysBothChaptersAndTheCreditsInOrderAndTheTitleRemembersTheEnd)
{
    ASSERT_EQ(Play(GetParam()), 0) << "the replay ends with a quit";

    const std::vector<std::string> story = {
        "Chapter 1 finished", "Library solved", "Achievement unlocked: CgkQuorVt0Achv0001", "Orrery solved",
        "Roof: the stones are cleared", "Achievement unlocked: CgkQuorVt0Achv0002", "Finale: the star is free",
        "Achievement unlocked: CgkQuorVt0Achv0006", "Game finished", "Achievement unlocked: CgkQuorVt0Achv0005",
        "Title: the game was finished before"};
    EXPECT_EQ(InfoLinesAmong(story), story);
    const engine::PersistentStore store(_prefs.string());
    EXPECT_EQ(store.GetInt("Quor.Demo.Chapter1Finished"), 1);
    EXPECT_EQ(store.GetInt("Quor.Demo.GameFinished"), 1);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(DemoGame, WholeGameReplay,
                         testing::Values(Playthrough{"game-desktop.txt", "desktop", "1280x720", "96"},
                                         Playthrough{"game-phone.txt", "android", "1920x1080", "440"},
                                         Playthrough{"game-wide.txt", "android", "2400x1080", "440"}),
                         DescribePlaythrough);

} // namespace
} // namespace gametest
