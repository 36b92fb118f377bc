#pragma once

#include "engine/CommandLine.h"

namespace engine {

// The `quor` executable's main: reads the options, builds the world, opens the start scene and runs
// frames until the frame count is reached or the game quits. Returns the process exit code.
// `builtFromData` is the data folder of the game's source tree, tried last when `--data` is not given.
int RunMain(int argc, char** argv, const std::string& builtFromData = {});
int Run(const RunOptions& options);

} // namespace engine
