/*
 * Replays recorded input through the real game and judges the run by its log and its saved flags.
 * Play returns once the game has quit, and only then are the captured lines and the store read.
 * Chapter one is checked for single lines and for its finished flag, while chapter two is checked
 * for a list of milestones in story order. Both require a run free of errors and warnings.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameReplay.h"
#include "engine/store/PersistentStore.h"

namespace gametest {
namespace {

using engine::LogLevel;

constexpr const char* FinishedFlag = "Quor.Demo.Chapter1Finished";

// Chapter one, from the title to its end and back to the title.
class ChapterReplay : public GameReplay, public testing::WithParamInterface<Playthrough> {};

TEST_P(ChapterReplay, PlaysFromTheTitleToTheEndOfTheChapterAndTheTitleRemembersIt)
{
    ASSERT_EQ(Play(GetParam()), 0) << "the replay ends with a quit";

    EXPECT_TRUE(log.Contains(LogLevel::Info, "Chapter 1 finished"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Title: chapter 1 was finished before"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Title: quit"));
    // Opens the store's file anew after the run, so the flag must have been written to disk and
    // not just kept in memory.
    EXPECT_EQ(engine::PersistentStore(_prefs.string()).GetInt(FinishedFlag), 1);
    // Comparing with an empty list, rather than counting, makes a failure print the offending
    // lines.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(DemoGame, ChapterReplay,
                         testing::Values(Playthrough{"chapter1-desktop.txt", "desktop", "1280x720", "96"},
                                         Playthrough{"chapter1-phone.txt", "android", "1920x1080", "440"}),
                         DescribePlaythrough);

// Chapter two's library and orrery, reached by playing chapter one to its end: each puzzle is solved, in
// the order of the story.
struct ChapterTwoPlaythrough {
    Playthrough run;
    std::vector<std::string> milestones;
};

void PrintTo(const ChapterTwoPlaythrough& run, std::ostream* out) { PrintTo(run.run, out); }

class ChapterTwoReplay : public GameReplay, public testing::WithParamInterface<ChapterTwoPlaythrough> {};

TEST_P(ChapterTwoReplay, SolvesTheLibraryThenTheOrreryAfterChapterOne)
{
    const ChapterTwoPlaythrough& run = GetParam();
    ASSERT_EQ(Play(run.run), 0) << "the replay ends with a quit";

    std::vector<std::string> wanted = run.milestones;
    wanted.insert(wanted.begin(), "Chapter 1 finished");
    // The log is filtered down to the wanted lines, so equality fails on a missing, repeated or
    // misplaced one, while other information lines do not matter.
    EXPECT_EQ(InfoLinesAmong(wanted), wanted);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});
}

// The brick escape earns achievement_breakout_master; GAVE, spelled on the way, achievement_bad_student.
const std::vector<std::string> BadStudent = {"Library: GAVE spelled", "Achievement unlocked: CgkQuorVt0Achv0003"};
// In the order the game logs them; moving an entry breaks the comparison.
const std::vector<std::string> LibraryAndOrrery = {
    "Library: VEGA spelled", "Library solved", "Orrery: the star is launched", "Orrery: the star reached the sun",
    "Achievement unlocked: CgkQuorVt0Achv0001", "Orrery solved"};

// Takes copies, so the shared constants stay as they are. The desktop run gets 2 + 6 = 8
// milestones, and the test puts the end of chapter one before them.
std::vector<std::string> After(std::vector<std::string> first, std::vector<std::string> rest)
{
    rest.insert(rest.begin(), first.begin(), first.end());
    return rest;
}

INSTANTIATE_TEST_SUITE_P(
    DemoGame, ChapterTwoReplay,
    testing::Values(ChapterTwoPlaythrough{{"chapter2-desktop.txt", "desktop", "1280x720", "96"},
                                          After(BadStudent, LibraryAndOrrery)},
                    ChapterTwoPlaythrough{{"chapter2-phone.txt", "android", "1920x1080", "440"}, LibraryAndOrrery}),
    [](const testing::TestParamInfo<ChapterTwoPlaythrough>& info) {
        // Wraps the inner playthrough so that both suites name tests alike, here
        // "chapter2_desktop_on_desktop".
        return DescribePlaythrough(testing::TestParamInfo<Playthrough>(info.param.run, info.index));
    });

} // namespace
} // namespace gametest
