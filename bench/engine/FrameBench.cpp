#include <benchmark/benchmark.h>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace {

// Moves its object a little every frame: the cheapest component that still touches the scene graph.
class Drifter : public engine::Component {
    QUOR_OBJECT(Drifter, engine::Component)

public:
    void Update() override
    {
        engine::SceneObject& object = GetSceneObject();
        object.SetLocalPosition(object.LocalPosition() + engine::Vector3{0.001f, 0.0f, 0.0f});
    }
};

class Idle : public engine::Component {
    QUOR_OBJECT(Idle, engine::Component)
};

QUOR_REGISTER(Drifter) {}
QUOR_REGISTER(Idle) {}

engine::Routine Waiter()
{
    for (;;)
        co_await engine::WaitForSeconds(0.5f);
}

// One frame of a scene with `count` updating components, as many idle ones, and a routine on each.
void FrameWithUpdatingComponents(benchmark::State& state)
{
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = world.CreateObject("Object");
        object.AddComponent<Drifter>();
        object.AddComponent<Idle>().StartRoutine(Waiter());
    }
    world.Tick();
    for (auto _ : state)
        world.Tick();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithUpdatingComponents)->Arg(100)->Arg(1500)->Unit(benchmark::kMicrosecond);

// Creating and destroying objects through the table, flushed once per frame.
void CreateAndDestroyObjects(benchmark::State& state)
{
    engine::World world;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            world.Destroy(world.CreateObject("Spark"));
        world.Tick();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(CreateAndDestroyObjects)->Unit(benchmark::kMicrosecond);

} // namespace
