#include <benchmark/benchmark.h>

#include "engine/World.h"
#include "engine/audio/AudioManager.h"

// Opening and closing the audio of a world without a sound device, as every silent run and test does
// once: SDL's dummy driver, whose close waits for its mixing thread to drain.
namespace {

void SilentAudioOpenAndClose(benchmark::State& state)
{
    for (auto _ : state) {
        engine::World world;
        world.App().headless = true;
        world.App().dataPath = "no-such-data-folder";
        benchmark::DoNotOptimize(world.GetSystem<engine::AudioManager>().IsOpen());
    }
}
BENCHMARK(SilentAudioOpenAndClose)->Unit(benchmark::kMillisecond);

} // namespace
