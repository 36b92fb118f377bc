#pragma once

#include <string>

#include <benchmark/benchmark.h>

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

namespace stress {

// 1,000 pickables (0.8-unit boxes on kinematic bodies) and 500 hotspots (1.5-unit trigger boxes, each
// with its own state machine) scattered over 40 x 20 units, and the dragged pickable at the origin.
std::string StressScene();

// The stress scene loaded and started, with the pointer's path: a smooth curve over most of the view.
struct StressRun {
    engine::World world;
    const engine::Camera* camera = nullptr;

    explicit StressRun(benchmark::State& state);
    engine::Vector2 Pointer(float t) const;
    // Presses on the dragged pickable; false (and the run skipped with an error) when no drag began.
    bool StartDrag(benchmark::State& state);
};

} // namespace stress
