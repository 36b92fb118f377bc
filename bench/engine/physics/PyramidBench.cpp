#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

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

void PyramidStepThroughTheEngine(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto world = EnginePyramid();
        const std::size_t boxes = world->FindComponents<engine::Rigidbody2D>().size();
        auto& physics = world->GetSystem<engine::Physics2D>();
        world->Tick();
        const long first = physics.StepCount();
        state.ResumeTiming();

        for (int i = 0; i < Steps; ++i)
            world->Tick();

        state.PauseTiming();
        if (physics.StepCount() - first != Steps || boxes != 820)
            state.SkipWithError("the pyramid did not run one step per tick");
        world.reset();
        state.ResumeTiming();
    }
    state.counters["per_step"] =
        benchmark::Counter(double(state.iterations()) * Steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PyramidStepThroughTheEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

void PyramidStepInRawBox2D(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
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
        state.ResumeTiming();

        for (int i = 0; i < Steps; ++i)
            world->Step(Step, 8, 3);

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["per_step"] =
        benchmark::Counter(double(state.iterations()) * Steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PyramidStepInRawBox2D)->Unit(benchmark::kMillisecond)->Iterations(3);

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
