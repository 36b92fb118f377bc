#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Runner.h"

namespace testsupport {

// A data folder of its own for one test run of `quor`: a build list of one scene, the scene file and a
// replay, written where the run reads them, and removed with the folder afterwards.
class HeadlessRun {
public:
    HeadlessRun(const std::string& name, const std::string& scene, const std::string& sceneText,
                const std::string& replayText)
        : _data(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        engine::Log::SetConsoleEnabled(false);
        std::filesystem::create_directories(_data / "scenes");
        std::ofstream(_data / "build.json") << R"({"scenes": [")" + scene + R"("]})";
        std::ofstream(_data / "scenes" / (scene + ".json")) << sceneText;
        std::ofstream(ReplayPath()) << replayText;
    }
    ~HeadlessRun()
    {
        std::filesystem::remove_all(_data);
        engine::Log::SetConsoleEnabled(true);
    }

    std::filesystem::path ReplayPath() const { return _data / "input.txt"; }

    // Runs the game headless for at most 600 frames with the replay; its exit code, -1 for options the
    // command line refused.
    int Run() const
    {
        std::string error;
        const auto options = engine::ParseCommandLine(
            {"--headless", "--no-render", "--frames", "600", "--data", _data.string(), "--replay",
             ReplayPath().string(), "--log-file", LogPath().string(), "--prefs", (_data / "prefs.sqlite").string()},
            error);
        EXPECT_TRUE(options) << error;
        return options ? engine::Run(*options) : -1;
    }

    // What the run wrote to its log file.
    std::string Log() const
    {
        std::ifstream in(LogPath());
        std::stringstream lines;
        lines << in.rdbuf();
        return lines.str();
    }

private:
    std::filesystem::path LogPath() const { return _data / "run.log"; }

    std::filesystem::path _data;
};

} // namespace testsupport
