#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameReplay.h"
#include "engine/store/PersistentStore.h"

namespace gametest {
namespace {

using engine::LogLevel;

constexpr const char* FinishedFlag = "Quor.Demo.Chapter1Finished";

// Plays a committed replay of the demo chapter from the start-up scene to the title it returns to.
class ChapterReplay : public GameReplay {};

TEST_P(ChapterReplay, PlaysFromTheTitleToTheEndOfTheChapterAndTheTitleRemembersIt)
{
    ASSERT_EQ(Play(GetParam()), 0) << "the replay ends with a quit";

    EXPECT_TRUE(log.Contains(LogLevel::Info, "Chapter 1 finished"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Title: chapter 1 was finished before"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Title: quit"));
    EXPECT_EQ(engine::PersistentStore(_prefs.string()).GetInt(FinishedFlag), 1);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(DemoGame, ChapterReplay,
                         testing::Values(Playthrough{"chapter1-desktop.txt", "desktop", "1280x720", "96"},
                                         Playthrough{"chapter1-phone.txt", "android", "1920x1080", "440"}),
                         DescribePlaythrough);

} // namespace
} // namespace gametest
