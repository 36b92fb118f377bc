#pragma once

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
#include "localization/LocalizationManager.h"

namespace gametest {

// One committed replay of the demo game and the device it is played on, as `quor --replay` takes them.
struct Playthrough {
    const char* replay;
    const char* platform;
    const char* screen;
    const char* dpi;
    const char* scene = nullptr; // the scene the run starts in; none: the start-up scene
    const char* seed = nullptr;  // the random seed, for replays whose physics draws from it; none: the clock's
};

inline void PrintTo(const Playthrough& run, std::ostream* out)
{
    *out << run.replay << " on " << run.platform << " " << run.screen;
}

inline std::string DescribePlaythrough(const testing::TestParamInfo<Playthrough>& info)
{
    std::string name = std::filesystem::path(info.param.replay).stem().string() + "_on_" + info.param.platform;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

// Plays a replay through the real game data, headless, with a persistent store of its own, and keeps
// the log of the run.
class GameReplay : public testing::Test {
protected:
    GameReplay()
    {
        engine::Log::SetConsoleEnabled(false);
        Quor::Framework::LocalizationManager::Unload();
        _prefs = std::filesystem::temp_directory_path() / ("quor-replay-" + std::to_string(::getpid()) + ".sqlite");
        std::filesystem::remove(_prefs);
    }
    ~GameReplay() override
    {
        Quor::Framework::LocalizationManager::Unload();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(_prefs.string() + suffix);
    }

    int Play(const Playthrough& run)
    {
        std::vector<std::string> arguments = {
            "--data", QUOR_GAME_DATA, "--headless", "--no-render", "--frames", "20000",
            "--replay", std::string(QUOR_GAME_REPLAYS) + "/" + run.replay, "--platform", run.platform,
            "--screen", run.screen, "--dpi", run.dpi, "--prefs", _prefs.string()};
        if (run.scene)
            arguments.insert(arguments.end(), {"--scene", run.scene});
        if (run.seed)
            arguments.insert(arguments.end(), {"--seed", run.seed});
        std::string error;
        const auto options = engine::ParseCommandLine(arguments, error);
        EXPECT_TRUE(options) << error;
        return options ? engine::Run(*options) : -1;
    }

    // The information lines among `wanted`, in the order the run wrote them.
    std::vector<std::string> InfoLinesAmong(const std::vector<std::string>& wanted) const
    {
        std::vector<std::string> seen;
        for (const std::string& text : log.Texts(engine::LogLevel::Info))
            if (std::find(wanted.begin(), wanted.end(), text) != wanted.end())
                seen.push_back(text);
        return seen;
    }

    engine::LogCapture log;
    std::filesystem::path _prefs;
};

} // namespace gametest
