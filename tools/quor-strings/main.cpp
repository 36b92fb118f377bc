#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "QuorStrings.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const int code = Quor::Tools::RunQuorStrings(arguments, std::cout, std::cerr);
    // The answer is out: the process ends without taking the table it read apart piece by piece,
    // which the system does at once.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(code);
}
