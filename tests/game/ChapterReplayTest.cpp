#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Runner.h"
#include "engine/store/PersistentStore.h"
#include "localization/LocalizationManager.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

constexpr const char* FinishedFlag = "Quor.Demo.Chapter1Finished";

struct Playthrough {
    const char* replay;
    const char* platform;
    const char* screen;
    const char* dpi;
};

void PrintTo(const Playthrough& run, std::ostream* out) { *out << run.replay << " on " << run.platform; }

std::string Describe(const testing::TestParamInfo<Playthrough>& info)
{
    std::string name = fs::path(info.param.replay).stem().string() + "_on_" + info.param.platform;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

// Plays a committed replay of the demo game through the real game data, headless, from the start-up
// scene on, as `quor --replay` would.
class GameReplay : public testing::Test {
protected:
    GameReplay()
    {
        engine::Log::SetConsoleEnabled(false);
        Quor::Framework::LocalizationManager::Unload();
        _prefs = fs::temp_directory_path() / ("quor-chapter-" + std::to_string(::getpid()) + ".sqlite");
        fs::remove(_prefs);
    }
    ~GameReplay() override
    {
        Quor::Framework::LocalizationManager::Unload();
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(_prefs.string() + suffix);
    }

    int Play(const Playthrough& run)
    {
        const std::vector<std::string> arguments = {
            "--data", QUOR_GAME_DATA, "--headless", "--no-render", "--frames", "20000",
            "--replay", std::string(QUOR_GAME_REPLAYS) + "/" + run.replay, "--platform", run.platform,
            "--screen", run.screen, "--dpi", run.dpi, "--prefs", _prefs.string()};
        std::string error;
        const auto options = engine::ParseCommandLine(arguments, error);
        EXPECT_TRUE(options) << error;
        return options ? engine::Run(*options) : -1;
    }

    // The information lines among `wanted`, in the order the run wrote them.
    std::vector<std::string> InfoLinesAmong(const std::vector<std::string>& wanted) const
    {
        std::vector<std::string> seen;
        for (const std::string& text : log.Texts(LogLevel::Info))
            if (std::find(wanted.begin(), wanted.end(), text) != wanted.end())
                seen.push_back(text);
        return seen;
    }

    engine::LogCapture log;
    fs::path _prefs;
};

// Chapter one, from the title to its end and back to the title.
class ChapterReplay : public GameReplay, public testing::WithParamInterface<Playthrough> {};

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
                         Describe);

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
    EXPECT_EQ(InfoLinesAmong(wanted), wanted);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{});
}

// The brick escape earns achievement_breakout_master; GAVE, spelled on the way, achievement_bad_student.
const std::vector<std::string> BadStudent = {"Library: GAVE spelled", "Achievement unlocked: CgkQuorVt0Achv0003"};
const std::vector<std::string> LibraryAndOrrery = {
    "Library: VEGA spelled", "Library solved", "Orrery: the star is launched", "Orrery: the star reached the sun",
    "Achievement unlocked: CgkQuorVt0Achv0001", "Orrery solved"};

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
        return Describe(testing::TestParamInfo<Playthrough>(info.param.run, info.index));
    });

} // namespace
} // namespace gametest
