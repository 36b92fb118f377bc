#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Runner.h"

namespace statetest {
namespace {

namespace fs = std::filesystem;

// One machine quits a tenth of a second in; another would log half a second in, if the run went on.
constexpr const char* QuitScene = R"({"objects": [
  {"name": "Menu", "components": [{"type": "StateMachine", "machine": {"states": [
    {"name": "Showing", "transitions": {"FINISHED": "Leaving"}, "actions": [{"type": "Wait", "settings": {"time": 0.1}}]},
    {"name": "Leaving", "actions": [{"type": "WriteLog", "settings": {"text": "quitting"}}, {"type": "QuitApplication"}]}]}}]},
  {"name": "Clock", "components": [{"type": "StateMachine", "machine": {"states": [
    {"name": "Ticking", "transitions": {"FINISHED": "Late"}, "actions": [{"type": "Wait", "settings": {"time": 0.5}}]},
    {"name": "Late", "actions": [{"type": "WriteLog", "settings": {"text": "still running"}}]}]}}]}
]})";

TEST(QuitApplication, AQuitFromAMachineEndsAHeadlessReplayRunAfterItsFrameWithExitCodeZero)
{
    engine::Log::SetConsoleEnabled(false);
    const fs::path data = fs::temp_directory_path() / ("quor-state-quit-" + std::to_string(::getpid()));
    fs::create_directories(data / "scenes");
    std::ofstream(data / "build.json") << R"({"scenes": ["Menu"]})";
    std::ofstream(data / "scenes" / "Menu.json") << QuitScene;
    std::ofstream(data / "input.txt") << "2 move 10 10\n3 down 10 10\n4 up 10 10\n200 move 20 20\n";
    const fs::path logFile = data / "run.log";

    std::string error;
    auto options = engine::ParseCommandLine({"--headless", "--no-render", "--frames", "600", "--data", data.string(),
                                             "--replay", (data / "input.txt").string(), "--log-file",
                                             logFile.string(), "--prefs", (data / "prefs.sqlite").string()},
                                            error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(engine::Run(*options), 0);

    std::ifstream in(logFile);
    std::stringstream lines;
    lines << in.rdbuf();
    // The wait, a float a hair above 0.1 s, ends in frame 8 (7 frames after the start); the run ends
    // with that frame, long before the other machine's half second or the replay's frame 200.
    EXPECT_EQ(lines.str(), "8 info quitting\n");
    fs::remove_all(data);
    engine::Log::SetConsoleEnabled(true);
}

} // namespace
} // namespace statetest
