/*
 * Checks that a spawner reveals its hidden child glitches in random waves, with a sound and an
 * animation for each. GlitchScene writes the scene, and Glitches seeds the random numbers, loads
 * it and records which glitches appear in which frame. The tests call Spawn first and then let
 * Waves tick the world, so a wave shown inside the call is recorded as frame 0. A repeated seed
 * must give the same record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Frames.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioManager.h"
#include "puzzles/EndGlitchSpawner.h"

namespace puzzletest {
namespace {

using Quor::VantorJam::EndGlitchSpawner;

// A spawner with `count` inactive glitches below it, each a sprite with an animator that knows
// "GlitchFin" (the first `withoutAnimator` have none).
std::string GlitchScene(int count, const std::string& settings = "", int withoutAnimator = 0)
{
    std::string children;
    for (int k = 0; k < count; ++k) {
        children += std::string(k ? ",\n" : "") + R"({"name": "Glitch)" + std::to_string(k) +
                    R"(", "active": false, "components": [{"type": "SpriteRenderer"})" +
                    (k < withoutAnimator ? "" : R"(, {"type": "Animator", "settings": {"controller": {"ref": "glitch"}}})") +
                    "]}";
    }
    // The animator starts in "Idle", so finding it in "GlitchFin" later proves that the spawner
    // played that state. `settings` stands alone between its braces and therefore takes no leading
    // comma.
    return R"({"assets": [{"id": "glitch", "type": "AnimatorController", "controller": {
        "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "GlitchFin", "length": 10}]}}],
      "objects": [{"name": "Spawner", "components": [{"type": "EndGlitchSpawner", "settings": {)" +
           settings + R"(}}], "children": [)" + children + "]}]}";
}

struct Glitches {
    engine::World world;

    bool Load(const std::string& json, std::uint32_t seed)
    {
        // Seeding before loading makes draws during the load and the first frame part of the
        // repeatable sequence too.
        engine::Random::Seed(seed);
        // The namespace is needed because this method hides the free function of the same name.
        return puzzletest::Load(world, json, "glitch.json");
    }
    EndGlitchSpawner& Spawner() { return *world.FindObject("Spawner")->GetComponent<EndGlitchSpawner>(); }
    int Sounds() { return world.GetSystem<engine::AudioManager>().PlayRequests("Glitch"); }
    // Each frame in which glitches appear: "frame:Glitch3,Glitch0".
    std::vector<std::string> Waves(int count, int frames)
    {
        std::vector<std::string> waves;
        // Remembers glitches already recorded, so each one is listed in the frame it first appears
        // and not again.
        std::vector<bool> shown(static_cast<std::size_t>(count));
        for (int frame = 0; frame < frames; ++frame) {
            std::string wave;
            // An inactive glitch is not found by name, so a successful lookup means it has been
            // shown. Looking comes before ticking, which keeps the first wave at frame 0.
            for (int k = 0; k < count; ++k)
                if (!shown[k] && world.FindObject("Glitch" + std::to_string(k))) {
                    shown[k] = true;
                    wave += (wave.empty() ? "" : ",") + std::string("Glitch") + std::to_string(k);
                }
            if (!wave.empty())
                waves.push_back(std::to_string(frame) + ":" + wave);
            world.Tick();
        }
        return waves;
    }
};

TEST(GlitchWaves, OneSeedGivesTheSameWavesOfOneToThreeGlitchesOneToThreeSecondsApart)
{
    constexpr int count = 12;
    std::vector<std::vector<std::string>> runs;
    for (const std::uint32_t seed : {7u, 7u, 8u}) {
        Glitches run;
        ASSERT_TRUE(run.Load(GlitchScene(count), seed));
        run.Spawner().Spawn();
        // 2400 frames are enough for the slowest run: twelve waves of one glitch with eleven gaps
        // of 180 frames take 1980.
        runs.push_back(run.Waves(count, 60 * 40));
        EXPECT_EQ(run.Sounds(), count) << "one sound per glitch";
        int previous = -1;
        for (const std::string& wave : runs.back()) {
            // Reading the number stops at the colon, so "120:Glitch3,Glitch0" gives 120. Each name
            // has one capital G, so counting that letter gives 2 glitches.
            const int frame = std::stoi(wave);
            const auto glitches = std::count(wave.begin(), wave.end(), 'G');
            EXPECT_GE(glitches, 1) << wave;
            EXPECT_LE(glitches, 3) << wave;
            // The first wave has no earlier one to measure from, which the starting value -1
            // marks.
            if (previous >= 0) {
                // One to three seconds are 60 to 180 frames; a frame of slack on either side
                // allows for rounding when the delay is added up.
                EXPECT_GE(frame - previous, 60 - 1) << wave;
                EXPECT_LE(frame - previous, 180 + 1) << wave;
            }
            previous = frame;
        }
        for (int k = 0; k < count; ++k) {
            engine::Animator* animator = run.world.FindObject("Glitch" + std::to_string(k))->GetComponent<engine::Animator>();
            EXPECT_EQ(animator->CurrentStateName(), "GlitchFin");
            EXPECT_GE(animator->Speed(), 0.5f);
            EXPECT_LE(animator->Speed(), 1.0f);
        }
    }
    EXPECT_EQ(runs[0], runs[1]) << "the same seed repeats the waves";
    EXPECT_NE(runs[0], runs[2]);
}

TEST(GlitchWaves, EqualBoundsGiveWavesOfThatSizeAndTheLastHoldsTheRest)
{
    Glitches run;
    // Equal bounds take the chance out of size and delay, so five glitches must come as 2, 2 and
    // 1, one second apart.
    ASSERT_TRUE(run.Load(GlitchScene(5, R"("nbSpanwMin": 2, "nbSpawnMax": 2, "spawnDelayMin": 1, "spawnDelayMax": 1)"), 3));
    run.Spawner().Spawn();
    const std::vector<std::string> waves = run.Waves(5, 60 * 5);
    // Stops the test here if the count is wrong, since the lines below index three waves.
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_EQ(std::count(waves[0].begin(), waves[0].end(), 'G'), 2);
    EXPECT_EQ(std::count(waves[1].begin(), waves[1].end(), 'G'), 2);
    EXPECT_EQ(std::count(waves[2].begin(), waves[2].end(), 'G'), 1);
    EXPECT_EQ(std::stoi(waves[1]) - std::stoi(waves[0]), 60);

    run.Spawner().Spawn();
    // Over three seconds at a one-second delay, time enough for another wave to show itself if
    // glitches were revealed twice.
    Tick(run.world, 200);
    EXPECT_EQ(run.Sounds(), 5) << "a run after the last glitch shows nothing";
}

TEST(GlitchWaves, AGlitchWithoutAnAnimatorIsReportedAndStillShown)
{
    Glitches run;
    engine::LogCapture log;
    // Wave size 2 covers both glitches, and the last 1 in GlitchScene leaves the first without an
    // animator. No tick follows Spawn, so the whole wave must appear within the call.
    ASSERT_TRUE(run.Load(GlitchScene(2, R"("nbSpanwMin": 2, "nbSpawnMax": 2)", 1), 1));
    run.Spawner().Spawn();
    EXPECT_TRUE(run.world.FindObject("Glitch0"));
    EXPECT_TRUE(run.world.FindObject("Glitch1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "EndGlitchSpawner on \"Spawner\": the glitch \"Glitch0\" has "
                                                        "no Animator, so it shows without its animation"));
    // The glitch without an animator still gets its sound.
    EXPECT_EQ(run.Sounds(), 2);
}

} // namespace
} // namespace puzzletest
