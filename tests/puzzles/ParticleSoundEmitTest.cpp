/*
 * Checks that a rise of an emitter's live particle count to a new highest value plays one sound,
 * and shakes the screen when the scene asks for it. Each test builds a scene from JSON text, and
 * the first two send particles by hand and then tick the world, because the component's reaction
 * is read after a frame. Sounds are counted as play requests at the AudioManager, and the shake is
 * read from the controller's single instance. The last test covers an object that has no emitter.
 */
#include <gtest/gtest.h>

#include <string>

#include "effects/ShakePostEffectController.h"
#include "Frames.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/particles/ParticleEmitter.h"

namespace puzzletest {
namespace {

using Quor::Framework::ShakePostEffectController;

// An emitter that sends particles only when told to, living 0.5 s, with the sound component on it,
// and a screen-shake controller on the main camera.
std::string EmitterScene(bool shake)
{
    // The flag is spliced in as a bare JSON true or false. The preset is referenced in both
    // variants, so the flag alone decides whether the screen shakes.
    return R"({"assets": [{"id": "thud", "type": "ShakePreset", "settings": {"screenShakeIntensity": 10, "screenShakeReductionInSpeed": 20}}],
      "objects": [
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Shaker", "components": [{"type": "ShakePostEffectController"}]},
        {"name": "Sparks", "components": [
          {"type": "ParticleEmitter", "settings": {"playOnAwake": false, "rate": 0, "lifetime": 0.5}},
          {"type": "ParticleSoundEmit", "settings": {"_soundToEmit": "Spark", "_shakePreset": {"ref": "thud"},
                                                     "_shakeOnEmit": )" +
           std::string(shake ? "true" : "false") + "}}]}]}";
}

struct Sparks {
    engine::World world;

    bool Load(bool shake)
    {
        // The qualifier is needed: inside this member the plain name finds the struct's own
        // one-argument Load first.
        return puzzletest::Load(world, EmitterScene(shake), "sparks.json");
    }
    engine::ParticleEmitter& Emitter() { return *world.FindObject("Sparks")->GetComponent<engine::ParticleEmitter>(); }
    int Sounds() { return world.GetSystem<engine::AudioManager>().PlayRequests("Spark"); }
};

TEST(ParticleSounds, OneSoundPlaysPerFrameThatReachesANewHighestCount)
{
    Sparks sparks;
    ASSERT_TRUE(sparks.Load(false));
    sparks.Emitter().Emit(3);
    sparks.world.Tick();
    EXPECT_EQ(sparks.Sounds(), 1) << "three particles in one frame: one sound";
    sparks.world.Tick();
    EXPECT_EQ(sparks.Sounds(), 1);
    // The three die; two come back, below the highest count.
    Tick(sparks.world, 40);
    // Forty frames at 60 a second are about 0.67 s, past the 0.5 s lifetime.
    ASSERT_EQ(sparks.Emitter().ParticleCount(), 0);
    sparks.Emitter().Emit(2);
    sparks.world.Tick();
    EXPECT_EQ(sparks.Sounds(), 1) << "no new highest count";
    // Only one frame has passed, so the first two still live and the count becomes 2 + 2 = 4.
    sparks.Emitter().Emit(2);
    sparks.world.Tick();
    EXPECT_EQ(sparks.Sounds(), 2) << "four beats three";
    EXPECT_EQ(ShakePostEffectController::Instance()->Intensity(), 0.0f) << "only the sound without _shakeOnEmit";
}

TEST(ParticleSounds, ARiseAlsoShakesTheScreenWithThePreset)
{
    Sparks sparks;
    ASSERT_TRUE(sparks.Load(true));
    // The zero before the emission shows that the later intensity comes from the particle.
    EXPECT_EQ(ShakePostEffectController::Instance()->Intensity(), 0.0f);
    sparks.Emitter().Emit(1);
    sparks.world.Tick();
    EXPECT_EQ(sparks.Sounds(), 1);
    EXPECT_GT(ShakePostEffectController::Instance()->Intensity(), 0.0f);
}

TEST(ParticleSounds, AnObjectWithoutAnEmitterIsReported)
{
    engine::World world;
    engine::LogCapture log;
    ASSERT_TRUE(Load(world,
        R"({"objects": [{"name": "Mute", "components": [{"type": "ParticleSoundEmit", "settings": {"_soundToEmit": "Spark"}}]}]})",
        "mute.json"));
    world.Tick();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "ParticleSoundEmit on \"Mute\" finds no ParticleEmitter on its object, so it plays nothing"));
}

} // namespace
} // namespace puzzletest
