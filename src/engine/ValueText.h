#pragma once

#include <string>

#include "engine/Value.h"

namespace engine {

// A value as a log line shows it: 3, 0.5, true, "Door", (1, 2), Locked, 'Lamp' for a scene object,
// Hotspot on 'Door' for a component, [1, 2] for an array; none for no value or no object, and
// "a destroyed <type>" for a reference whose object is gone.
std::string ValueText(const Value& value);

} // namespace engine
