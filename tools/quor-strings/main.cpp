#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "QuorStrings.h"
#include "engine/Log.h"

int main(int argc, char** argv)
{
    // The tool reports on its own streams; the engine's log stays quiet.
    engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const int code = Quor::Tools::RunQuorStrings(arguments, std::cout, std::cerr);
    // The answer is out: the process ends without taking a large table apart piece by piece, or
    // running the exit handlers of every library the engine links, which the system does at once.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(code);
}
