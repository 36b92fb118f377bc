#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"

namespace effectstest {

// A world of fixed frames of `step` seconds that loads its scene from the text of a scene file.
class SceneWorld {
public:
    explicit SceneWorld(double step = 1.0 / 60.0) : world(std::make_unique<engine::FixedStepClock>(step)) {}

    void Load(const std::string& scene)
    {
        ASSERT_NE(world.Scenes().LoadSceneFromText(scene, "effects.json", engine::LoadSceneMode::Single), nullptr);
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world.Tick();
    }
    engine::SceneObject& Object(const std::string& name)
    {
        engine::SceneObject* object = world.FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    template <class T>
    T& Get(const std::string& name)
    {
        T* component = Object(name).GetComponent<T>();
        EXPECT_NE(component, nullptr) << name;
        return *component;
    }

    // The state machine on `name` and its current state.
    std::string StateOf(const std::string& name) { return Get<engine::StateMachine>(name).CurrentStateName(); }

    engine::LogCapture log;
    engine::World world;
};

} // namespace effectstest
