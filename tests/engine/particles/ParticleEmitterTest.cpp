/*
 * Drives particle emitters through whole game frames and checks how many particles are alive,
 * where they are and what gets drawn. The fixture adds emitters to one shared world, and every
 * test advances them by ticking that world. Most expectations are frame arithmetic: a tick is 1/60
 * s, so a time in seconds times 60 gives the frame at which a count must change. The last test
 * builds its emitter from scene text instead and checks which setting gets reported.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/particles/ParticleEmitter.h"

namespace rendertest {
namespace {

using engine::ParticleEmitter;

// 60 frames per second of game time.
class Particles : public RenderFixture {
protected:
    // A fixed seed makes the draws from engine::Random repeat from run to run.
    Particles() { engine::Random::Seed(7); }

    ParticleEmitter& AddEmitter(float rate, float lifetime, std::vector<engine::Vector2> bursts = {})
    {
        // Each call makes a new object, so a test can have several emitters in the one world.
        auto& emitter = world.CreateObject("Sparks").AddComponent<ParticleEmitter>();
        emitter.SetRate(rate);
        emitter.SetLifetime(lifetime);
        emitter.SetBursts(std::move(bursts));
        return emitter;
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world.Tick();
    }
};

TEST_F(Particles, ASteadyRateKeepsRateTimesLifetimeAlive)
{
    struct Case {
        float rate;
        float lifetime;
        int alive;
    };
    for (const Case& c : {Case{10.0f, 0.5f, 5}, Case{60.0f, 0.25f, 15}, Case{4.0f, 2.0f, 8}}) {
        ParticleEmitter& emitter = AddEmitter(c.rate, c.lifetime);
        // Runs one lifetime plus 30 spare frames, so that deaths have begun to balance births. For
        // 0.5 s that is 60 frames.
        Run(static_cast<int>(60 * c.lifetime) + 30);
        for (int frame = 0; frame < 60; ++frame) {
            world.Tick();
            // One particle of slack, because births and deaths land on whole frames.
            EXPECT_NEAR(emitter.ParticleCount(), c.alive, 1) << c.rate << "/s for " << c.lifetime << " s";
        }
        // The world outlives the loop pass, so this emitter must go before the next case adds its
        // own.
        world.Destroy(emitter.GetSceneObject());
    }
}

TEST_F(Particles, ABurstComesAtItsTimeAndIsGoneAfterItsLifetime)
{
    // A burst is a time and a count. With a rate of 0, these 20 are all that comes.
    ParticleEmitter& emitter = AddEmitter(0.0f, 0.5f, {{0.0f, 20.0f}});
    emitter.SetLooping(false);
    emitter.SetDuration(1.0f);
    world.Tick();
    EXPECT_EQ(emitter.ParticleCount(), 20);
    Run(29);
    EXPECT_EQ(emitter.ParticleCount(), 20) << "alive until half a second has passed";
    // 1 + 29 + 2 = 32 frames, just past the lifetime of 30.
    Run(2);
    EXPECT_EQ(emitter.ParticleCount(), 0);
    EXPECT_TRUE(emitter.IsAlive()) << "still playing through its duration";
    // Frame 62 is past the duration of 60 frames.
    Run(30);
    EXPECT_FALSE(emitter.IsAlive()) << "a one-shot emitter ends after its duration";
    emitter.Emit(3);
    EXPECT_EQ(emitter.ParticleCount(), 3) << "Emit works when stopped";
}

TEST_F(Particles, StopEndsEmissionAndClearRemovesTheLiveOnes)
{
    ParticleEmitter& emitter = AddEmitter(30.0f, 1.0f);
    Run(30);
    const int alive = emitter.ParticleCount();
    EXPECT_NEAR(alive, 15, 1);
    emitter.Stop();
    // At frame 70 only particles born in about the first 10 frames have lived their 60, so roughly
    // 5 of 15 are gone.
    Run(40);
    EXPECT_LT(emitter.ParticleCount(), alive) << "the oldest die, none come";
    EXPECT_GT(emitter.ParticleCount(), 0);
    EXPECT_TRUE(emitter.IsAlive());
    emitter.Clear();
    EXPECT_EQ(emitter.ParticleCount(), 0);
    EXPECT_FALSE(emitter.IsAlive());
    emitter.Play();
    Run(30);
    EXPECT_NEAR(emitter.ParticleCount(), 15, 1);
    emitter.SetMaxParticles(4);
    emitter.Clear();
    emitter.Emit(10);
    EXPECT_EQ(emitter.ParticleCount(), 4) << "never more than the maximum";
}

TEST_F(Particles, ParticlesFlyAlongTheirDirectionFallWithGravityAndDraw)
{
    AddCamera();
    ParticleEmitter& emitter = AddEmitter(0.0f, 10.0f);
    emitter.SetStartSpeed(2.0f);
    emitter.SetDirection(0.0f, 0.0f);
    emitter.SetStartSize(0.6f);
    emitter.SetStartColor({1, 0, 0, 1});
    emitter.Emit(1);
    Run(30);
    ASSERT_EQ(emitter.ParticleCount(), 1);
    EXPECT_NEAR(emitter.Particles()[0].position.x, 1.0f, 0.01f) << "2 units a second for half a second";
    EXPECT_EQ(At(Width / 2 + 10, Height / 2), Red) << "drawn as a sprite where it is";
    emitter.SetGravity({0.0f, -4.0f});
    // Half a second at -4 gives about -0.5, and the limit of -0.4 leaves room for the stepping.
    Run(30);
    EXPECT_LT(emitter.Particles()[0].position.y, -0.4f);
    world.SetTimeScale(0.0f);
    const engine::Vector3 frozen = emitter.Particles()[0].position;
    Run(10);
    EXPECT_EQ(emitter.Particles()[0].position, frozen) << "on game time";
}

TEST_F(RenderFixture, ScenesAuthorEmittersAndBadSettingsAreNamed)
{
    world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Dust", "components": [{"type": "ParticleEmitter",
        "settings": {"rate": 20, "lifetime": 0, "bursts": [[0, 5]], "startColor": [1, 0.5, 0], "fadeOut": true,
                     "gravity": [0, -9.8], "shape": "Rectangle", "sortingOrder": 3}}]}]})",
                                     "Dust", engine::LoadSceneMode::Single);
    world.Tick();
    auto* emitter = world.FindComponent<ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->SortingOrder(), 3);
    EXPECT_GE(emitter->ParticleCount(), 5);
    // Comparing the whole list also proves that no other setting was reported as an error.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"ParticleEmitter of 'Dust': lifetime must be above 0 seconds; 1 is used"});
}

} // namespace
} // namespace rendertest
