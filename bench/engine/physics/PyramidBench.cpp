#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

// A pyramid of 40 rows of unit boxes (40 + 39 + ... + 1 = 820) on a wide static ground, as Box2D's
// testbed builds its pyramid, stepped for a few seconds of game time. Both runs use the same Box2D
// settings (density 1, friction 0.4, 8 and 3 solver iterations), so the difference is what the engine
// adds around the step: syncing moved objects, writing poses back, and sending contact callbacks.
namespace {

constexpr int Rows = 40;
constexpr int Steps = 300;
constexpr float Step = 1.0f / 60.0f;

template <class Place>
void EachBox(Place place, int rows = Rows)
{
    b2Vec2 row(-rows * 0.5625f, 0.5f);
    for (int i = 0; i < rows; ++i) {
        b2Vec2 at = row;
        for (int j = i; j < rows; ++j) {
            place(at);
            at += b2Vec2(1.125f, 0.0f);
        }
        row += b2Vec2(0.5625f, 1.0f);
    }
}

// The pyramid as scene objects, each box a body with a box collider, on a static ground.
std::unique_ptr<engine::World> EnginePyramid(int rows = Rows)
{
    // The clock and the fixed step agree exactly, so every tick runs one step.
    auto world = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(double(Step)));
    world->SetFixedDeltaTime(Step);
    engine::SceneObject& ground = world->CreateObject("Ground");
    ground.SetPosition({0.0f, -0.5f});
    ground.AddComponent<engine::BoxCollider2D>().SetSize({120.0f, 1.0f});
    EachBox(
        [&](b2Vec2 at) {
            engine::SceneObject& box = world->CreateObject("Box");
            box.SetPosition({at.x, at.y});
            box.AddComponent<engine::Rigidbody2D>();
            box.AddComponent<engine::BoxCollider2D>();
        },
        rows);
    return world;
}

// Box2D's solver takes its scratch for a pyramid this size from malloc every step (two blocks, about
// 400 KB), and whether glibc hands the top of the heap back to the system when they are freed, to
// fault the pages in again at the next step, depends on what else lies free at the top: a lottery of
// the process's heap that can make either case a tenth slower, and lets the one run second reuse what
// the first left. Both cases keep their heap here, so the figures compare the work of the steps.
void KeepHeap()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

double Seconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Wall time of `Steps` ticks of the engine's pyramid, after one tick to settle it in.
double TimeEngineSteps(benchmark::State& state)
{
    KeepHeap();
    auto world = EnginePyramid();
    const std::size_t boxes = world->FindComponents<engine::Rigidbody2D>().size();
    auto& physics = world->GetSystem<engine::Physics2D>();
    world->Tick();
    const long first = physics.StepCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Steps; ++i)
        world->Tick();
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    if (physics.StepCount() - first != Steps || boxes != 820)
        state.SkipWithError("the pyramid did not run one step per tick");
    return seconds;
}

// The same pyramid built in Box2D alone, the same way.
double TimeRawSteps()
{
    KeepHeap();
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(60.0f, 0.5f);
    b2FixtureDef groundFixture;
    groundFixture.shape = &groundShape;
    groundFixture.friction = 0.4f;
    world->CreateBody(&groundDef)->CreateFixture(&groundFixture);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef boxFixture;
    boxFixture.shape = &boxShape;
    boxFixture.density = 1.0f;
    boxFixture.friction = 0.4f;
    EachBox([&](b2Vec2 at) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        def.angularDamping = 0.05f;
        world->CreateBody(&def)->CreateFixture(&boxFixture);
    });
    world->Step(Step, 8, 3);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Steps; ++i)
        world->Step(Step, 8, 3);
    return Seconds(std::chrono::steady_clock::now() - start);
}

void CountPerStep(benchmark::State& state)
{
    state.counters["per_step"] =
        benchmark::Counter(double(state.iterations()) * Steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PyramidStepThroughTheEngine(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(TimeEngineSteps(state));
    CountPerStep(state);
}
BENCHMARK(PyramidStepThroughTheEngine)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void PyramidStepInRawBox2D(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(TimeRawSteps());
    CountPerStep(state);
}
BENCHMARK(PyramidStepInRawBox2D)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

// Both pyramids in turns, the one that goes first swapped every round, so both meet the same load on
// a shared machine: the two figures and their ratio (medians of the rounds) come from the same run.
void PyramidEngineAgainstRawBox2D(benchmark::State& state)
{
    std::vector<double> engine, raw;
    for (auto _ : state) {
        const bool engineFirst = engine.size() % 2 == 0;
        if (engineFirst)
            engine.push_back(TimeEngineSteps(state));
        raw.push_back(TimeRawSteps());
        if (!engineFirst)
            engine.push_back(TimeEngineSteps(state));
        state.SetIterationTime(engine.back() + raw.back());
    }
    const double engineMedian = Median(engine), rawMedian = Median(raw);
    state.counters["engine_ms"] = engineMedian * 1e3;
    state.counters["raw_ms"] = rawMedian * 1e3;
    state.counters["ratio"] = engineMedian / rawMedian;
}
BENCHMARK(PyramidEngineAgainstRawBox2D)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// Destroying a pyramid whose boxes all touch, as unloading its scene does: each collider's exits are
// found among the pairs it ends, so the time per box should not grow with the rows.
void TearDownTouchingPyramid(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = EnginePyramid(rows);
        world->Tick();
        state.ResumeTiming();
        world.reset();
    }
    const double boxes = rows * (rows + 1) / 2.0;
    state.counters["per_box"] = benchmark::Counter(double(state.iterations()) * boxes,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TearDownTouchingPyramid)->Arg(20)->Arg(Rows)->Unit(benchmark::kMillisecond);

} // namespace
