#pragma once

#include "engine/CommandLine.h"

namespace engine {

// The `quor` executable's main: reads the options, builds the world, opens the start scene and runs
// frames until the frame count is reached or the game quits. Returns the process exit code.
int RunMain(int argc, char** argv);
int Run(const RunOptions& options);

} // namespace engine
