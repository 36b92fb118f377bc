#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace engine {

// The one random generator of the game. Seeded from the clock at start-up unless a seed is given.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An int in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // A point inside the circle of radius 1 about the origin, uniformly distributed.
    static Vector2 InsideUnitCircle();
    // A float in [0, 1].
    static float Value();
};

} // namespace engine
