#include <iostream>
#include <string>
#include <vector>

#include "QuorScene.h"
#include "engine/Log.h"

int main(int argc, char** argv)
{
    // The tool reports on its own streams; the engine's log stays quiet.
    engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return Quor::Tools::RunQuorScene(arguments, std::cout, std::cerr);
}
