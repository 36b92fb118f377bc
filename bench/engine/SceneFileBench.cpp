/*
 * Times scene loading on generated JSON text, first parsing alone, then parsing plus building the
 * objects in a world and ticking it, so the two figures can be compared.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace {

// A scene of `count` objects, each with a child: the size of a busy puzzle room.
std::string SceneText(int count)
{
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        // JSON allows no trailing comma, so the separator goes before every object but the first;
        // a count of 0 gives an empty array.
        if (i)
            text += ",";
        text += R"({"id": "o)" + std::to_string(i) + R"(", "name": "Prop", "tag": "Ground", "layer": 3,
                   "position": [1.5, 2.5, 0], "rotation": 30, "scale": [1, 1, 1],
                   "children": [{"name": "Shadow", "position": [0, -0.2]}]})";
    }
    return text + "]}";
}

void ParseScene(benchmark::State& state)
{
    const std::string text = SceneText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ParseSceneText(text, "bench.json"));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(ParseScene)->Arg(1000)->Unit(benchmark::kMillisecond);

void ParseAndInstantiateScene(benchmark::State& state)
{
    const std::string text = SceneText(static_cast<int>(state.range(0)));
    // One world serves all iterations, so its construction stays out of the timing.
    engine::World world;
    for (auto _ : state) {
        world.Scenes().LoadSceneFromText(text, "bench", engine::LoadSceneMode::Single);
        world.Tick();
    }
    // Each object brings one child, so an argument of 1000 counts 2000 items per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(ParseAndInstantiateScene)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
