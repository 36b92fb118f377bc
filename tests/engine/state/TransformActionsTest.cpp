/*
 * Loads a small scene from JSON and checks the actions that copy an object's position, rotation
 * and velocity into variables of a state machine. A test sends one of the machine's global events
 * to enter the state under test, ticks the world where the action runs over several frames, and
 * reads the variables back. The machine sits on a turned child of a turned parent, so that world
 * and parent space give different numbers. Variables keep their values between states, and some
 * checks rely on that.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"

namespace statetest {
namespace {

using engine::StateMachine;
using engine::Vector3;

// Arm is turned a quarter turn at (2, 1); Hand sits one unit along it, turned 45 degrees more. The
// machine on Hand reads itself in each space, or follows Mover every frame.
constexpr const char* ArmScene = R"({"objects": [
  {"name": "Arm", "position": [2, 1], "rotation": 90, "children": [
    {"name": "Hand", "position": [1, 0, 0.5], "rotation": 45, "components": [
      {"type": "StateMachine", "settings": {"name": "Reader"}, "machine": {
        "variables": [
          {"name": "position", "type": "Vector3"}, {"name": "x", "type": "float"}, {"name": "y", "type": "float"},
          {"name": "z", "type": "float"}, {"name": "angle", "type": "float"}],
        "globalTransitions": {"WORLD": "World", "SELF": "Self", "FOLLOW": "Follow", "NOBODY": "Nobody",
                              "SPEED": "Speed"},
        "states": [
          {"name": "Idle"},
          {"name": "Done"},
          {"name": "World", "transitions": {"FINISHED": "Done"}, "actions": [
            {"type": "GetPosition", "settings": {"vector": {"var": "position"}, "x": {"var": "x"}, "y": {"var": "y"},
                                                 "z": {"var": "z"}}},
            {"type": "GetRotation", "settings": {"zAngle": {"var": "angle"}}}]},
          {"name": "Self", "transitions": {"FINISHED": "Done"}, "actions": [
            {"type": "GetPosition", "settings": {"target": "owner", "space": "Self", "vector": {"var": "position"}}},
            {"type": "GetRotation", "settings": {"space": "Self", "zAngle": {"var": "angle"}}}]},
          {"name": "Nobody", "transitions": {"FINISHED": "Done"}, "actions": [
            {"type": "GetPosition", "settings": {"target": null, "space": "Self", "x": {"var": "x"}}}]},
          {"name": "Follow", "transitions": {"FINISHED": "Done"}, "actions": [
            {"type": "GetPosition", "settings": {"target": {"ref": "mover"}, "x": {"var": "x"}, "everyFrame": true}},
            {"type": "GetRotation", "settings": {"target": {"ref": "mover"}, "zAngle": {"var": "angle"},
                                                 "everyFrame": true}}]},
          {"name": "Speed", "actions": [
            {"type": "GetVelocity", "settings": {"target": {"ref": "mover"}, "vector": {"var": "position"},
                                                 "x": {"var": "x"}}}]}
        ]}}]}]},
  {"id": "mover", "name": "Mover"}
]})";

// The log is captured from before the scene is loaded, because members are built before the
// constructor body runs.
class TransformActions : public ::testing::Test {
protected:
    TransformActions()
    {
        // A plain expectation, since the fatal ASSERT form cannot be used in a constructor.
        EXPECT_NE(world.Scenes().LoadSceneFromText(ArmScene, "arm.json", engine::LoadSceneMode::Single), nullptr);
        // Enters the start state Idle, so that the events the tests send find a running machine.
        world.Tick();
    }
    // Looks the machine up on each call and dereferences both results unchecked, so the names must
    // match the scene text.
    StateMachine& Reader() { return *StateMachine::Find(*world.FindObject("Hand"), "Reader"); }
    // The variable must exist in the scene; a misspelled name would dereference null.
    float Float(const char* name) { return Reader().FindVariable(name)->value.AsFloat(); }
    Vector3 Position() { return Reader().FindVariable("position")->value.AsVector3(); }

    engine::World world;
    engine::LogCapture log;
};

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(TransformActions, GetPositionAndGetRotationReadTheWorldOrTheParentsSpaceAndFinish)
{
    // Both actions finish on entry and FINISHED leads on to Done, all inside SendEvent, so no tick
    // is needed before reading.
    Reader().SendEvent("WORLD");
    EXPECT_EQ(Reader().CurrentStateName(), "Done") << "both finish after entry";
    // Arm's quarter turn takes Hand's offset (1, 0) to (0, 1). Added to Arm's (2, 1) that gives
    // (2, 2), with z kept at 0.5. The angles add up to 90 + 45 = 135.
    ExpectNear(Position(), {2, 2, 0.5f});
    EXPECT_NEAR(Float("x"), 2.0f, 1e-5f);
    EXPECT_NEAR(Float("y"), 2.0f, 1e-5f);
    EXPECT_NEAR(Float("z"), 0.5f, 1e-5f);
    EXPECT_NEAR(Float("angle"), 135.0f, 1e-4f);

    // In the parent's space the values are those written in the scene for Hand. This state stores
    // the vector but not x, so x still holds 2 from WORLD.
    Reader().SendEvent("SELF");
    ExpectNear(Position(), {1, 0, 0.5f});
    EXPECT_NEAR(Float("angle"), 45.0f, 1e-4f);

    // Hand's own x in this space is 1, so an action that fell back to its owner would overwrite
    // the 2. Without a target it still finishes, and logs no error.
    Reader().SendEvent("NOBODY");
    EXPECT_EQ(Reader().CurrentStateName(), "Done");
    EXPECT_NEAR(Float("x"), 2.0f, 1e-5f) << "a target of null is no object, not the owner";
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(TransformActions, WithEveryFrameTheyFollowTheTargetAndTheAngleStaysInTheEditorsRange)
{
    // Both actions run every frame and so do not finish. That is why the machine stays in Follow
    // although the state has a FINISHED transition.
    Reader().SendEvent("FOLLOW");
    engine::SceneObject& mover = *world.FindObject("Mover");
    // Holds the x and the degrees given to Mover, then the angle expected back.
    struct Case {
        float x;
        float degrees;
        float angle;
    };
    // Angles are expected from 0 up to but not including 360, so -90 becomes 270. The last case is
    // a rounding trap: -0.00001 + 360 is nearer to 360 than to the next lower float, so simply
    // adding a turn would give 360 where 0 is wanted.
    const Case cases[] = {{1, -90, 270}, {-3, 0, 0}, {0.5f, 180, 180}, {2, 359.5f, 359.5f}, {4, -0.00001f, 0}};
    for (const Case& c : cases) {
        // Mover is changed before the tick, and the variables must show the new values after that
        // same tick.
        mover.SetPosition({c.x, 0});
        mover.SetZAngle(c.degrees);
        world.Tick();
        EXPECT_EQ(Reader().CurrentStateName(), "Follow") << c.degrees;
        EXPECT_FLOAT_EQ(Float("x"), c.x) << c.degrees;
        EXPECT_NEAR(Float("angle"), c.angle, 1e-3f) << c.degrees;
        EXPECT_GE(Float("angle"), 0.0f) << c.degrees;
        EXPECT_LT(Float("angle"), 360.0f) << c.degrees;
    }
    // The machine outlives its target and keeps running; x must stay at the 4 of the last case.
    world.Destroy(mover);
    world.Tick();
    EXPECT_FLOAT_EQ(Float("x"), 4.0f) << "a destroyed target writes nothing";
}

TEST_F(TransformActions, GetVelocityMeasuresTheTargetsMovementPerSecondOfGameTime)
{
    engine::SceneObject& mover = *world.FindObject("Mover");
    // Moved before the state is entered, so the jump to 5 must not count as speed. Measuring
    // starts from where the target is on entry.
    mover.SetPosition({5, 0});
    Reader().SendEvent("SPEED");
    EXPECT_FLOAT_EQ(Float("x"), 0.0f) << "nothing has moved yet";
    // The final 0 checks that a target standing still reads as 0 and not as its last speed.
    const float steps[] = {0.5f, -1.0f, 0.0f};
    for (float dx : steps) {
        mover.SetPosition(mover.Position() + Vector3{dx, 2 * dx, 0});
        world.Tick();
        // Read after the tick, so it is the length of the frame just measured. At a sixtieth of a
        // second, a step of 0.5 means a speed of 30.
        const float seconds = world.GetTime().deltaTime;
        ASSERT_GT(seconds, 0.0f);
        EXPECT_NEAR(Float("x"), dx / seconds, 1e-3f) << dx;
        // The variable named position holds the velocity in this state. Multiplying by the frame
        // time turns it back into the step, which keeps the tight tolerance meaningful.
        ExpectNear(Position() * seconds, {dx, 2 * dx, 0});
    }
    // The step falls into a frame without game time, where dividing by the elapsed time is not
    // possible.
    mover.SetPosition(mover.Position() + Vector3{1, 0, 0});
    world.SetTimeScale(0.0f);
    world.Tick();
    EXPECT_FLOAT_EQ(Float("x"), 0.0f) << "a paused frame measures nothing";
    world.SetTimeScale(1.0f);
    // The paused frame must still have taken note of the new place. Otherwise the one unit moved
    // then would show up here as a burst of speed.
    world.Tick();
    EXPECT_FLOAT_EQ(Float("x"), 0.0f) << "nor counts what moved in it afterwards";
}

} // namespace
} // namespace statetest
