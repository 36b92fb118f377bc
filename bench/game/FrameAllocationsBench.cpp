/*
 * Replaces this binary's global allocation operators with malloc-based ones that bump one shared
 * atomic counter, then runs whole-world frames against it. Each benchmark first builds and checks
 * its world, then hands CountFrames a callable that runs one frame. Set-up and warm-up finish
 * before the counter is first read, so their allocations stay out of the result. Memory that code
 * takes from malloc directly is not counted.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "StressScene.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"

// Heap allocations of steady frames: every operator new of this binary is counted, and each benchmark
// reports the allocations of its timed frames divided by their number (`allocs_per_frame`).
namespace {
std::atomic<long> allocations{0};

void* Allocate(std::size_t size)
{
    // Relaxed order is enough: only the total matters, and no other data is published through the
    // counter.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 40 bytes at alignment 32 become (40 + 31) / 32 * 32 = 64.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // Counts for itself instead of calling Allocate, because this form must report failure as null
    // and not throw.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// free takes back memory from both malloc and aligned_alloc, so the delete forms below can ignore
// the size and alignment they are given.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

namespace {

constexpr int WarmUpFrames = 120;

// Runs the timed frames and reports their allocations; `frame(t)` runs one frame at time t.
template <class Frame>
void CountFrames(benchmark::State& state, Frame frame)
{
    // Time runs on from the warm-up into the timed frames, so the pointer's path has no jump where
    // counting starts: the first timed frame is at 121/60 s.
    float t = 0.0f;
    for (int i = 0; i < WarmUpFrames; ++i)
        frame(t += 1.0f / 60.0f);
    const long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state)
        frame(t += 1.0f / 60.0f);
    const long counted = allocations.load(std::memory_order_relaxed) - before;
    // 600 allocations over 200 timed frames give 3.
    state.counters["allocs_per_frame"] = double(counted) / double(state.iterations());
}

void StressDrag(benchmark::State& state, bool drawing)
{
    // A failed load has already marked the run as skipped; the null camera is the sign to stop.
    stress::StressRun run(state);
    if (!run.camera)
        return;
    // This step is the only difference between the two stress benchmarks.
    if (drawing && !run.world.GetSystem<engine::Renderer>().Open({.headless = true})) {
        state.SkipWithError("no headless renderer");
        return;
    }
    if (!run.StartDrag(state))
        return;
    CountFrames(state, [&](float t) {
        run.world.GetInput().Push({engine::PointerEvent::Kind::Move, 0, run.Pointer(t)});
        run.world.Tick();
    });
}

// The stress scene's drag with hover (1,000 pickables, 500 hotspots), without drawing and drawn.
void StressFrameWithoutDrawing(benchmark::State& state) { StressDrag(state, false); }
BENCHMARK(StressFrameWithoutDrawing)->Unit(benchmark::kMillisecond);
void StressFrameDrawn(benchmark::State& state) { StressDrag(state, true); }
BENCHMARK(StressFrameDrawn)->Unit(benchmark::kMillisecond);

// The demo's workshop, drawn headless, with nobody touching it.
void WorkshopFrame(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    world.App().dataPath = QUOR_GAME_DATA;
    world.GetScreen().width = world.GetScreen().nativeWidth = 1280;
    world.GetScreen().height = world.GetScreen().nativeHeight = 720;
    if (!world.GetSystem<engine::Renderer>().Open({.headless = true})) {
        state.SkipWithError("no headless renderer");
        return;
    }
    engine::SceneManager& scenes = world.Scenes();
    // The build list goes first; if it fails, the scene load is not tried.
    if (!scenes.LoadBuildList(QUOR_GAME_DATA) || !scenes.LoadScene("Workshop")) {
        state.SkipWithError("the workshop scene did not load");
        return;
    }
    scenes.Poll();
    CountFrames(state, [&](float) { world.Tick(); });
}
BENCHMARK(WorkshopFrame)->Unit(benchmark::kMillisecond);

} // namespace
