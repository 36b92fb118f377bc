#include <benchmark/benchmark.h>

#include <coroutine>
#include <functional>
#include <vector>

#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

constexpr int Routines = 1000;

// Time per item of an iteration of `count` items, printed in seconds with its prefix ("4.1ns").
benchmark::Counter PerItem(int count)
{
    return benchmark::Counter(static_cast<double>(count),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

engine::Routine EveryFrame(long* steps)
{
    for (;;) {
        ++*steps;
        co_await engine::NextFrame();
    }
}

// One resume of a routine waiting for the next frame: the scheduler's pass over what is due, the
// resume itself and the wait it sets again. Per routine resumed.
void ResumeWaitingRoutine(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    engine::Time time;
    engine::RoutineScheduler scheduler(time);
    long steps = 0;
    for (int i = 0; i < count; ++i)
        scheduler.Start(engine::ObjectId{static_cast<std::uint32_t>(i + 1), 1}, EveryFrame(&steps));
    for (auto _ : state) {
        ++time.frameCount;
        scheduler.Run(engine::RoutineScheduler::Phase::AfterUpdate);
    }
    benchmark::DoNotOptimize(steps);
    state.counters["per resume"] = PerItem(count);
}
BENCHMARK(ResumeWaitingRoutine)->Arg(100)->Arg(Routines);

// The peer: calling a std::function that does the routine's work, once per routine.
void StdFunctionCall(benchmark::State& state)
{
    long steps = 0;
    std::vector<std::function<void()>> calls(Routines, [&steps] { ++steps; });
    for (auto _ : state)
        for (const std::function<void()>& call : calls)
            call();
    benchmark::DoNotOptimize(steps);
    state.counters["per call"] = PerItem(Routines);
}
BENCHMARK(StdFunctionCall);

// The other peer: the least a scheduler can do, a plain loop resuming bare coroutines that do the
// routine's work and suspend again.
struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> frame;
};

BareCoroutine BareEveryFrame(long* steps)
{
    for (;;) {
        ++*steps;
        co_await std::suspend_always{};
    }
}

void BareCoroutineLoop(benchmark::State& state)
{
    long steps = 0;
    std::vector<std::coroutine_handle<>> frames;
    for (int i = 0; i < Routines; ++i)
        frames.push_back(BareEveryFrame(&steps).frame);
    for (auto _ : state)
        for (std::coroutine_handle<> frame : frames)
            frame.resume();
    benchmark::DoNotOptimize(steps);
    for (std::coroutine_handle<> frame : frames)
        frame.destroy();
    state.counters["per resume"] = PerItem(Routines);
}
BENCHMARK(BareCoroutineLoop);

class Walker : public engine::Component {
    QUOR_OBJECT(Walker, engine::Component)
};
QUOR_REGISTER(Walker) {}

engine::Routine Wander()
{
    for (;;)
        co_await engine::WaitForSeconds(0.5f);
}

// Stopping the routines of `count` owners one owner at a time, as a scene's teardown does: the time
// per owner should not grow with the count.
void StopRoutinesOwnerByOwner(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    engine::Time time;
    engine::RoutineScheduler scheduler(time);
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            scheduler.Start(engine::ObjectId{static_cast<std::uint32_t>(i + 1), 1}, EveryFrame(&steps));
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
            scheduler.StopAllOwnedBy(engine::ObjectId{static_cast<std::uint32_t>(i + 1), 1});
    }
    benchmark::DoNotOptimize(steps);
    state.counters["per owner"] = PerItem(count);
}
BENCHMARK(StopRoutinesOwnerByOwner)->Arg(1500)->Arg(6000)->Unit(benchmark::kMicrosecond);

// Destroying `count` objects whose component runs a routine, and the frame that flushes them: each
// component's routines end with it. What grows with the count here is the world's own bookkeeping.
void TearDownObjectsWithRoutines(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::World world;
            std::vector<engine::SceneObject*> objects;
            for (int i = 0; i < count; ++i) {
                engine::SceneObject& object = world.CreateObject("Walker");
                object.AddComponent<Walker>().StartRoutine(Wander());
                objects.push_back(&object);
            }
            world.Tick();
            state.ResumeTiming();
            for (engine::SceneObject* object : objects)
                world.Destroy(*object);
            world.Tick();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["per object"] = PerItem(count);
}
BENCHMARK(TearDownObjectsWithRoutines)->Arg(1500)->Arg(6000)->Unit(benchmark::kMillisecond);

} // namespace
