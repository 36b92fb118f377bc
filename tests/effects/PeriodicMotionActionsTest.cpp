/*
 * Checks the actions that move, fade or turn an object in a steady rhythm: MoveSinus,
 * OpacitySinus, RotateSinus and RotateSteadily. Each test puts one or more of them into the "Run"
 * state through MotionScene, ticks a SceneWorld and compares the star with a value worked out from
 * the scene clock. The actions have no end of their own, so "Run" lasts until LEAVE is sent; a
 * missing or destroyed target is what makes the state finish. Several tests use quarter-second
 * frames to land exactly on the peaks of the wave.
 */
#include "EffectsScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "effects/PeriodicMotionActions.h"
#include "engine/render/SpriteRenderer.h"

namespace effectstest {
namespace {

// A bobbing star at (2, 3, 1) and a machine on "Logic" that runs `action` in its state "Run" from the
// start, going to "Done" when that state finishes and to "Still" on LEAVE.
std::string MotionScene(const std::string& action)
{
    // The star's authored values are the centres of its swings: position (2, 3, 1) and an angle of
    // 10 degrees. Its opacity of 1 is different, since OpacitySinus swings about its own
    // amplitude.
    return R"({"objects": [
      {"id": "star", "name": "Star", "position": [2, 3, 1], "rotation": 10,
       "components": [{"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "color": [0.2, 0.4, 0.6, 1]}}]},
      {"name": "Logic", "components": [{"type": "StateMachine", "machine": {"start": "Run", "states": [
        {"name": "Run", "transitions": {"FINISHED": "Done", "LEAVE": "Still"}, "actions": [)" +
           action + R"(]},
        {"name": "Done"}, {"name": "Still"}]}}]}
    ]})";
}

// The wave at the scene's time now.
float Wave(SceneWorld& scene, float period)
{
    // Reads the clock as it stands, so it has to be called after the frame being checked. Time
    // counts from the scene's load, not from entry into the state. With a period of 2, the wave is
    // 1 at 0.5 s and -1 at 1.5 s.
    const auto sinceLoad = static_cast<float>(scene.world.GetTime().TimeSinceSceneLoad());
    return std::sin(sinceLoad / period * std::numbers::pi_v<float> * 2.0f);
}

TEST(MoveSinus, BobsAboutTheStartOnTheAxesWithAnAmplitudeAndLeavesTheOthers)
{
    SceneWorld scene;
    scene.Load(MotionScene(R"({"type": "MoveSinus", "settings": {"objectToMove": {"ref": "star"}, "amplitudeX": 0.5,
                                                                  "periodX": 2, "amplitudeY": 0, "periodY": 1}})"));
    // Both start outside the star's range, so the first frame replaces them.
    float lowest = 10.0f, highest = -10.0f;
    // 150 frames are 2.5 s, longer than the 2 s period, so the swing passes its top at frame 30
    // and its bottom at frame 90.
    for (int frame = 0; frame < 150; ++frame) {
        scene.Run(1);
        const engine::Vector3 at = scene.Object("Star").Position();
        EXPECT_NEAR(at.x, 2.0f + 0.5f * Wave(scene, 2.0f), 1e-5f);
        // Exact equality, because an axis with an amplitude of 0 must keep its value and not
        // merely come close.
        EXPECT_EQ(at.y, 3.0f);
        EXPECT_EQ(at.z, 1.0f);
        lowest = std::min(lowest, at.x);
        highest = std::max(highest, at.x);
    }
    EXPECT_NEAR(lowest, 1.5f, 1e-3f);
    EXPECT_NEAR(highest, 2.5f, 1e-3f);
    EXPECT_EQ(scene.StateOf("Logic"), "Run") << "a periodic action runs until its state is left";

    scene.Get<engine::StateMachine>("Logic").SendEvent("LEAVE");
    // The position is read one frame after LEAVE and again ten frames later; any motion still
    // running would show as a difference.
    scene.Run(1);
    const engine::Vector3 left = scene.Object("Star").Position();
    scene.Run(10);
    EXPECT_EQ(scene.Object("Star").Position(), left) << "leaving the state leaves the object where it was";
}

TEST(MoveSinus, InLocalSpaceItBobsAboutTheLocalStart)
{
    SceneWorld scene;
    scene.Load(MotionScene(R"({"type": "MoveSinus", "settings": {"objectToMove": {"ref": "star"}, "useLocal": true,
                                                                  "amplitudeY": 1, "periodY": 1}})"));
    // 15 frames are 0.25 s, a quarter of the period, so the wave is at its peak and y is about 4.
    scene.Run(15);
    EXPECT_NEAR(scene.Object("Star").LocalPosition().y, 3.0f + Wave(scene, 1.0f), 1e-5f);
    EXPECT_EQ(scene.Object("Star").LocalPosition().x, 2.0f);
}

TEST(OpacitySinus, PulsesTheOpacityFromZeroToTwiceTheAmplitudeKeepingTheColour)
{
    // With steps of a quarter second and a period of 1, frames fall on the wave's peak and trough:
    // 0.5 + 0.5 * 1 = 1 at 0.25 s, and 0.5 - 0.5 = 0 at 0.75 s.
    SceneWorld scene(1.0 / 4.0);
    scene.Load(MotionScene(R"({"type": "OpacitySinus", "settings": {"objectToMove": {"ref": "star"}, "amplitude": 0.5, "period": 1}})"));
    scene.Run(1);
    ASSERT_NEAR(scene.world.GetTime().TimeSinceSceneLoad(), 0.25, 1e-9);
    const engine::Color at25 = scene.Get<engine::SpriteRenderer>("Star").GetColor();
    EXPECT_NEAR(at25.a, 1.0f, 1e-5f);
    // Both colours are rebuilt from red, green and blue alone, which keeps the changing opacity
    // out of the comparison.
    EXPECT_EQ((engine::Color{at25.r, at25.g, at25.b}), (engine::Color{0.2f, 0.4f, 0.6f}));
    scene.Run(2);
    EXPECT_NEAR(scene.Get<engine::SpriteRenderer>("Star").GetColor().a, 0.0f, 1e-5f) << "at 0.75 s";
}

TEST(RotateSinus, RocksAboutZAroundTheStartAngleAndAnAmplitudeOfZeroLeavesItAlone)
{
    SceneWorld scene;
    scene.Load(MotionScene(R"({"type": "RotateSinus", "settings": {"objectToMove": {"ref": "star"}, "amplitude": 30, "period": 1}})"));
    for (int frame = 0; frame < 40; ++frame) {
        scene.Run(1);
        // The angle swings between -20 and 40 degrees. Comparing rotations by the angle between
        // them avoids trouble with negative angles being reported as their equivalent near 360.
        const float expected = 10.0f + 30.0f * Wave(scene, 1.0f);
        EXPECT_NEAR(engine::Quaternion::Angle(scene.Object("Star").LocalRotation(), engine::Quaternion::AngleZ(expected)), 0.0f, 0.02f)
            << "frame " << frame;
    }

    SceneWorld still;
    still.Load(MotionScene(R"({"type": "RotateSinus", "settings": {"objectToMove": {"ref": "star"}, "amplitude": 0, "period": 1}})"));
    // Read before the first tick, so it is the authored rotation; an amplitude of 0 must leave it
    // exactly as it was.
    const engine::Quaternion before = still.Object("Star").LocalRotation();
    still.Run(20);
    EXPECT_EQ(still.Object("Star").LocalRotation(), before);
}

TEST(RotateSteadily, TurnsAtItsRateFromTheStartAngleSmoothlyOrInWholeSteps)
{
    struct Case {
        const char* name;
        float step;
        float expectedAt2Point5; // degrees turned after 2.5 s at -6 degrees a second
    };
    // Smooth turning gives 2.5 * -6 = -15 degrees. With one-second steps just the 2 whole seconds
    // count, giving 2 * -6 = -12. A step of 0 selects smooth turning.
    const Case cases[] = {{"smooth", 0.0f, -15.0f}, {"ticking each second", 1.0f, -12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneWorld scene(1.0 / 4.0);
        scene.Load(MotionScene(R"({"type": "RotateSteadily", "settings": {"objectToMove": {"ref": "star"},
                                   "degreesPerSecond": -6, "stepSeconds": )" + std::to_string(c.step) + "}}"));
        // The small slack keeps a clock that is a rounding error short of 2.5 from running one
        // frame too many.
        while (scene.world.GetTime().TimeSinceSceneLoad() < 2.5 - 1e-9)
            scene.Run(1);
        EXPECT_NEAR(engine::Quaternion::Angle(scene.Object("Star").LocalRotation(),
                                              engine::Quaternion::AngleZ(10.0f + c.expectedAt2Point5)),
                    0.0f, 0.02f);
        EXPECT_EQ(scene.StateOf("Logic"), "Run");
    }
}

TEST(PeriodicMotion, APeriodOfZeroHoldsTheStartInsteadOfGivingNoNumber)
{
    SceneWorld scene;
    // All three run together on one star without clashing, since they change its position,
    // rotation and colour. Dividing time by a period of 0 would give infinity, whose sine is not a
    // number; the wave has to count as 0 instead, which leaves the opacity at 0.5 + 0.
    scene.Load(MotionScene(R"({"type": "MoveSinus", "settings": {"objectToMove": {"ref": "star"}, "amplitudeX": 1, "periodX": 0}},
                              {"type": "RotateSinus", "settings": {"objectToMove": {"ref": "star"}, "amplitude": 20, "period": 0}},
                              {"type": "OpacitySinus", "settings": {"objectToMove": {"ref": "star"}, "amplitude": 0.5, "period": 0}})"));
    scene.Run(10);
    EXPECT_EQ(scene.Object("Star").Position(), engine::Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_NEAR(scene.Object("Star").LocalZAngle(), 10.0f, 1e-3f);
    EXPECT_EQ(scene.Get<engine::SpriteRenderer>("Star").GetColor().a, 0.5f) << "the middle of the swing";
    EXPECT_TRUE(scene.log.Contains(engine::LogLevel::Warning,
                                   "MoveSinus in state 'Run' of state machine 'FSM' on 'Logic': periodX is 0, so the "
                                   "motion stays at its start; give it a length in seconds"));
}

TEST(PeriodicMotion, AMissingTargetIsReportedAndDoesNotHoldItsStateForever)
{
    const char* actions[] = {"MoveSinus", "OpacitySinus", "RotateSinus", "RotateSteadily"};
    for (const char* action : actions) {
        // A new scene for each action, so that the state and the warning belong to that action.
        SceneWorld scene;
        scene.Load(MotionScene(std::string(R"({"type": ")") + action +
                               R"(", "settings": {"objectToMove": null}})"));
        scene.Run(2);
        EXPECT_EQ(scene.StateOf("Logic"), "Done") << action;
        EXPECT_TRUE(scene.log.Contains(engine::LogLevel::Warning,
                                       std::string(action) + " in state 'Run' of state machine 'FSM' on 'Logic': objectToMove "
                                                             "names no object; the action finishes without moving anything"))
            << action;
    }

    SceneWorld scene;
    scene.Load(MotionScene(R"({"type": "MoveSinus", "settings": {"objectToMove": {"ref": "star"}, "amplitudeX": 1, "periodX": 1}})"));
    scene.Run(2);
    // Here the target exists on entry and vanishes two frames later, so the action must look for
    // it again during its updates and not just at the start.
    scene.world.Destroy(scene.Object("Star"));
    scene.Run(2);
    EXPECT_EQ(scene.StateOf("Logic"), "Done") << "a target destroyed while it moves";
}

} // namespace
} // namespace effectstest
