#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzles/SquaresExplosion.h"

// The finale's wall of 2,000 squares (40 rows of 50 half-unit squares on kinematic bodies, a little
// apart) blown up by SquaresExplosion with its defaults: each square released at a random moment of
// 2.5 s with an impulse of (0, 5) and a gravity scale from 3 to 6, the rows switched off at the end.
// The engine run ticks whole frames (physics, routines, a particle emitter, no drawing); the raw run
// steps Box2D with the same bodies, releases and impulses, so the difference is what the engine and
// the explosion's routines add.
namespace {

constexpr int Rows = 40;
constexpr int Columns = 50;
constexpr float Side = 0.5f;
constexpr float Spacing = 0.55f;
constexpr float Step = 1.0f / 60.0f;
// The explosion's 2.5 s, and a few frames more with the rows switched off.
constexpr int Frames = 160;
constexpr float Duration = 2.5f;
constexpr float ImpulseY = 5.0f;

b2Vec2 SquareAt(int row, int column)
{
    return {(static_cast<float>(column) - Columns * 0.5f) * Spacing, static_cast<float>(row) * Spacing};
}

void SquaresExplosionThroughTheEngine(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        engine::Random::Seed(1);
        auto world = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(double(Step)));
        world->SetFixedDeltaTime(Step);
        engine::SceneObject& explosionObject = world->CreateObject("Explosion");
        auto& explosion = explosionObject.AddComponent<Quor::VantorJam::SquaresExplosion>();
        for (int row = 0; row < Rows; ++row) {
            engine::SceneObject& parent = world->CreateObject("Row");
            explosion._squaresParents.emplace_back(&parent);
            for (int column = 0; column < Columns; ++column) {
                engine::SceneObject& square = world->CreateObject("Square");
                square.SetParent(engine::Handle<engine::SceneObject>(&parent));
                const b2Vec2 at = SquareAt(row, column);
                square.SetPosition({at.x, at.y});
                auto& body = square.AddComponent<engine::Rigidbody2D>();
                body.SetBodyType(engine::RigidbodyType2D::Kinematic);
                square.AddComponent<engine::BoxCollider2D>().SetSize({Side, Side});
                explosion._squares.emplace_back(&body);
            }
        }
        engine::SceneObject& sparks = world->CreateObject("Sparks");
        sparks.AddComponent<engine::ParticleEmitter>().SetRate(200.0f);
        auto& physics = world->GetSystem<engine::Physics2D>();
        world->Tick();
        const long first = physics.StepCount();
        state.ResumeTiming();

        explosion.Explode();
        for (int i = 0; i < Frames; ++i)
            world->Tick();

        state.PauseTiming();
        if (physics.StepCount() - first != Frames || world->FindObject("Row"))
            state.SkipWithError("the explosion did not run one step per frame and switch the rows off");
        world.reset();
        state.ResumeTiming();
    }
    state.counters["per_frame"] =
        benchmark::Counter(double(state.iterations()) * Frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SquaresExplosionThroughTheEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

void SquaresExplosionInRawBox2D(benchmark::State& state)
{
    struct Square {
        b2Body* body;
        int releaseFrame;
        float gravityScale;
    };
    for (auto _ : state) {
        state.PauseTiming();
        engine::Random::Seed(1);
        auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
        b2PolygonShape shape;
        shape.SetAsBox(Side * 0.5f, Side * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        // A mass of 1, as the engine's bodies have.
        fixture.density = 1.0f / (Side * Side);
        fixture.friction = 0.4f;
        std::vector<Square> squares;
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column) {
                b2BodyDef def;
                def.type = b2_kinematicBody;
                def.position = SquareAt(row, column);
                def.angularDamping = 0.05f;
                b2Body* body = world->CreateBody(&def);
                body->CreateFixture(&fixture);
                const float wait = engine::Random::Range(0.0f, Duration);
                squares.push_back({body, static_cast<int>(std::ceil(wait / Step)), engine::Random::Range(3.0f, 6.0f)});
            }
        world->Step(Step, 8, 3);
        state.ResumeTiming();

        const int endFrame = static_cast<int>(std::ceil(Duration / Step));
        for (int frame = 0; frame < Frames; ++frame) {
            for (const Square& square : squares) {
                if (square.releaseFrame == frame) {
                    square.body->SetType(b2_dynamicBody);
                    square.body->SetGravityScale(square.gravityScale);
                    square.body->ApplyLinearImpulseToCenter({0.0f, ImpulseY}, true);
                }
                if (frame == endFrame)
                    square.body->SetEnabled(false);
            }
            world->Step(Step, 8, 3);
        }

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["per_frame"] =
        benchmark::Counter(double(state.iterations()) * Frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SquaresExplosionInRawBox2D)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
