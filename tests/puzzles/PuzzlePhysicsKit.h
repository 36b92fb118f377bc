#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"

namespace puzzletest {

// Loads a scene file's text and runs one frame, so every Start has run.
inline engine::Scene* Load(engine::World& world, const std::string& text)
{
    engine::Scene* scene = world.Scenes().LoadSceneFromText(text, "puzzle.json", engine::LoadSceneMode::Single);
    world.Tick();
    return scene;
}

// Ticks real frames until `steps` more physics steps have run (at 60 frames a second and 0.02 s steps,
// one at most per frame).
inline void RunSteps(engine::World& world, int steps)
{
    auto& physics = world.GetSystem<engine::Physics2D>();
    const long target = physics.StepCount() + steps;
    while (physics.StepCount() < target)
        world.Tick();
}

// Calls a registered operation without arguments by name, as scene data does.
inline void Call(engine::Object& target, const std::string& operation)
{
    const engine::MethodInfo* method = target.GetType().FindMethod(operation, {});
    ASSERT_NE(method, nullptr) << operation;
    method->invoke(&target, {});
}

} // namespace puzzletest
