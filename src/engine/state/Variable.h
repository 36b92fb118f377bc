#pragma once

#include <string>

#include "engine/Value.h"

namespace engine {

// A named, typed variable of a state machine. Its kind is fixed when it is declared; writes of another
// kind are refused by the machine's setters.
struct Variable {
    std::string name;
    Value value;
};

} // namespace engine
