/*
 * Checks game start-up: the resolution chosen for a phone, the order of the start-up steps, and
 * what happens when the text table cannot be read. The StartUp tests send a command line through
 * the parser and the runner, then judge the run by the captured log and the localization table.
 * The last test drives a World by hand to see the state between scene load and first frame. The
 * table is static state shared by these tests, so they unload it before and after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Runner.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "localization/LocalizationManager.h"
#include "scene_flow/Bootstrap.h"

namespace sceneflowtest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using Quor::Framework::Bootstrap;
using Quor::Framework::LocalizationManager;

TEST(MobileResolution, SixteenByNineAndNarrowerAre1280WideAndWiderScreensAre720High)
{
    struct Case {
        int width, height, setWidth, setHeight;
    };
    // Above 16:9 the height is fixed at 720, otherwise the width at 1280, and the other side is
    // scaled and rounded to nearest. 2560x1080 gives 720 * 2560 / 1080 = 1706.67, so 1707; upright
    // 1080x1920 gives 1280 * 1920 / 1080 = 2275.56, so 2276.
    const Case cases[] = {
        {1920, 1080, 1280, 720}, {2048, 1536, 1280, 960}, {2340, 1080, 1560, 720},
        {2560, 1080, 1707, 720}, {1080, 1920, 1280, 2276},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto chosen = Bootstrap::MobileResolutionFor(c.width, c.height);
        EXPECT_EQ(chosen.width, c.setWidth);
        EXPECT_EQ(chosen.height, c.setHeight);
    }
}

// A headless run of the runner, as `quor --headless --no-render --frames N` would make it.
class StartUp : public testing::Test {
protected:
    StartUp()
    {
        engine::Log::SetConsoleEnabled(false);
        LocalizationManager::Unload();
        // The process id keeps test processes that run side by side out of each other's
        // preferences folder.
        _prefs = fs::temp_directory_path() / ("quor-startup-" + std::to_string(::getpid()));
    }
    ~StartUp() override
    {
        LocalizationManager::Unload();
        fs::remove_all(_prefs);
    }
    // Returns the runner's exit code, or -1 when the arguments do not parse, so a caller that
    // expects 0 fails in both cases. The frame limit is what ends the run.
    int Run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.end(), {"--headless", "--no-render", "--frames", "300", "--prefs", _prefs.string()});
        std::string error;
        const auto options = engine::ParseCommandLine(arguments, error);
        EXPECT_TRUE(options) << error;
        return options ? engine::Run(*options) : -1;
    }

    fs::path _prefs;
    engine::LogCapture log;
};

TEST_F(StartUp, AnAndroidPhoneGetsItsResolutionReadsTheTableThroughTheWebRequestAndOpensBuildIndexOne)
{
    ASSERT_EQ(Run({"--data", QUOR_SCENE_FLOW_DATA "/startup", "--platform", "android", "--screen", "2340x1080",
                   "--dpi", "400"}),
              0);
    const auto lines = log.Texts(LogLevel::Info);
    // Gives the line's index, or the number of lines when the text is absent. The chain of
    // comparisons below ends with "less than the size", which also proves that each of the three
    // lines was logged.
    const auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    EXPECT_LT(at("StartRes : 2340 | 1080"), at("CurrentRes : 1560 | 720")) << "the resolution is set before the table is read";
    EXPECT_LT(at("CurrentRes : 1560 | 720"), at("first playable scene"));
    EXPECT_LT(at("first playable scene"), static_cast<long>(lines.size()));
    EXPECT_EQ(LocalizationManager::GetLocalizedText("title").value_or(""), "Quor");
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(StartUp, OnDesktopTheResolutionStaysAndTheTableIsReadFromItsPath)
{
    ASSERT_EQ(Run({"--data", QUOR_SCENE_FLOW_DATA "/startup", "--screen", "2340x1080"}), 0);
    for (const std::string& line : log.Texts(LogLevel::Info)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        EXPECT_EQ(line.rfind("StartRes : ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("CurrentRes : ", 0), std::string::npos) << line;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "first playable scene"));
    EXPECT_EQ(LocalizationManager::GetLocalizedText("title").value_or(""), "Quor");
}

TEST_F(StartUp, AnAndroidTableThatCannotBeReadIsAWarningAndTheGameStillOpens)
{
    ASSERT_EQ(Run({"--data", QUOR_SCENE_FLOW_DATA "/startup-no-table", "--platform", "android", "--screen",
                   "2048x1536"}),
              0);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "CurrentRes : 1280 | 960"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "first playable scene"));
    EXPECT_FALSE(LocalizationManager::GetIsReady());
}

TEST(StartUpScene, BeforeItsFirstFrameAnalyticsAreOffAndThenTheFrameRateAndSleepAreSet)
{
    engine::Log::SetConsoleEnabled(false);
    LocalizationManager::Unload();
    engine::World world;
    world.App().headless = true;
    world.App().dataPath = QUOR_SCENE_FLOW_DATA "/startup";
    world.Scenes().SetBuildList({{"Startup", "scenes/Startup.json"}, {"FirstPlayable", "scenes/FirstPlayable.json"}},
                                QUOR_SCENE_FLOW_DATA "/startup");
    ASSERT_TRUE(world.Scenes().LoadScene(0));
    // Brings the scene in without running a frame, so the checks up to the tick see only what
    // loading itself has set.
    world.Scenes().Poll();
    // A reference, so the checks after the tick read the updated values.
    const engine::Application& app = world.App();
    EXPECT_FALSE(app.analyticsEnabled);
    EXPECT_FALSE(app.deviceStatsEnabled);
    EXPECT_FALSE(app.initializeAnalyticsOnStartup);
    EXPECT_TRUE(app.limitUserTracking);
    EXPECT_FALSE(app.performanceReportingEnabled);
    EXPECT_EQ(app.targetFrameRate, -1) << "the start-up routine has not run yet";

    world.Tick();
    EXPECT_EQ(app.targetFrameRate, 60);
    EXPECT_EQ(world.GetScreen().sleepTimeout, engine::NeverSleep);
    EXPECT_EQ(world.GetScreen().width, 1280) << "a desktop keeps its resolution";
    LocalizationManager::Unload();
}

} // namespace
} // namespace sceneflowtest
