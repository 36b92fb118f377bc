#pragma once

#include <string>

#include "engine/SceneManager.h"
#include "engine/World.h"

namespace puzzletest {

inline void Tick(engine::World& world, int frames)
{
    for (int i = 0; i < frames; ++i)
        world.Tick();
}

// Loads the scene and runs one frame, so every Start has run.
inline bool Load(engine::World& world, const std::string& json, const std::string& file)
{
    if (!world.Scenes().LoadSceneFromText(json, file, engine::LoadSceneMode::Single))
        return false;
    world.Tick();
    return true;
}

} // namespace puzzletest
