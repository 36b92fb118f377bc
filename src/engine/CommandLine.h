#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"

namespace engine {

// What the `quor` executable was asked to do.
struct RunOptions {
    bool headless = false;
    bool render = true;
    long frames = -1;          // -1: until the game quits
    double fixedDeltaTime = 0; // 0: real time (headless runs default to 1/60 s)
    std::string dataPath;      // empty: the first data folder FindDataFolder finds
    std::string scene;         // a name or a build index; empty: build index 0
    Platform platform = Platform::Desktop;
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 96.0f;
    std::optional<std::uint32_t> seed;
    std::string logFile;
    std::string replayFile;
    std::string prefsPath;
    std::string screenshotPath; // empty: none
    bool inspector = false;     // open the inspector from the first frame (F1 toggles it in any run)
    bool watch = false;         // reload the running scene and the string table when their files change
    std::string profilePath;    // empty: none
    bool help = false;
};

std::string Usage();
// Reads the arguments after the program name; on a bad option or value `error` says which.
std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);

} // namespace engine
