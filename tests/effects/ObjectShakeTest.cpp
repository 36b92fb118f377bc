/*
 * Runs the ObjectShake2D action in a state machine and checks how far it moves its target, when it
 * ends, and that the rest pose comes back. Most tests build a scene with ShakeScene, load it
 * through the ObjectShake fixture, which records the rest pose, and then send SHAKE and LEAVE to
 * enter and leave the shaking state. A parameterised suite repeats the looping case for the
 * interpolation names it lists. Further tests cover the smoothing factors themselves and the point
 * in the frame at which a camera is moved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/ObjectShake2D.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"

namespace effectstest {

// Notes, in its Update, where the camera stands while the frame's per-frame work runs.
class CameraWatcher final : public engine::Component {
    QUOR_OBJECT(CameraWatcher, engine::Component)

public:
    // Looks the camera up by name every frame, so a scene using this component must have an object
    // called "Camera".
    void Update() override { seen = world().FindObject("Camera")->LocalPosition(); }
    engine::Vector3 seen;

private:
    static engine::World& world() { return engine::World::Current(); }
};

// Registration lets scene text name CameraWatcher as a component type; the body is empty because
// it has no settings to declare.
QUOR_REGISTER(CameraWatcher) {}

namespace {

using engine::Quaternion;
using engine::Vector3;

// The crate rests at local (1, 2, 3) turned 30 degrees; the logic machine shakes it in state "Shake"
// with `settings`, going to "Done" on DONE (the shake's exit) and back to "Idle" on LEAVE.
std::string ShakeScene(const std::string& settings, const std::string& variables = "[]")
{
    // No start state is named, and the tests rely on the machine resting in "Idle" until SHAKE.
    // The settings text closes the action's object after a comma, so it cannot be empty. Coming
    // last, it can also name targetObject again and replace the crate, as the missing-target test
    // does.
    return R"({"objects": [
      {"id": "crate", "name": "Crate", "position": [1, 2, 3], "rotation": 30},
      {"name": "Logic", "components": [{"type": "StateMachine", "machine": {
        "variables": )" + variables + R"(,
        "globalTransitions": {"SHAKE": "Shake", "LEAVE": "Idle"},
        "states": [
          {"name": "Idle"},
          {"name": "Shake", "transitions": {"DONE": "Done"}, "actions": [{"type": "ObjectShake2D", "settings": {
            "targetObject": {"ref": "crate"}, "exit": "DONE", )" + settings + R"(}}]},
          {"name": "Done"}]}}]}
    ]})";
}

class ObjectShake : public ::testing::Test {
protected:
    void Load(const std::string& json)
    {
        // A fixed seed makes the random points the same on each run, so a failure can be repeated.
        engine::Random::Seed(7);
        ASSERT_NE(world.Scenes().LoadSceneFromText(json, "shake.json", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
        // Both names are looked up and dereferenced, so any scene given to Load needs a "Crate"
        // and a "Logic" with a state machine.
        crate = world.FindObject("Crate");
        logic = world.FindObject("Logic")->GetComponent<engine::StateMachine>();
        // Read before any SHAKE is sent, so this is the undisturbed pose that later checks compare
        // with.
        rest = crate->LocalPosition();
        restRotation = crate->LocalRotation();
    }
    bool AtRest() const { return crate->LocalPosition() == rest && crate->LocalRotation() == restRotation; }
    float Offset() const
    {
        // Distance in the x-y plane alone; z is left out here and checked separately where it
        // matters.
        const Vector3 at = crate->LocalPosition();
        return std::hypot(at.x - rest.x, at.y - rest.y);
    }

    engine::LogCapture log;
    engine::World world;
    // Borrowed from the world, which owns both objects; null until Load has run.
    engine::SceneObject* crate = nullptr;
    engine::StateMachine* logic = nullptr;
    Vector3 rest;
    Quaternion restRotation;
};

TEST_F(ObjectShake, ATimedShakeJittersWithinItsAmountThenPutsTheObjectBackAndExits)
{
    Load(ShakeScene(R"("setTime": 0.5, "shakeAmount": 0.1, "exitOnFinish": true)"));
    // The event takes effect inside this call, so the shaking state is entered and its first step
    // made before another tick.
    logic->SendEvent("SHAKE");
    EXPECT_FALSE(AtRest()) << "the first step is made on entry";
    bool turned = false;
    int frames = 0;
    // The limit of 120 frames ends the test if the exit never comes. Checking before ticking
    // includes the step made on entry, and the 1e-5 allows for float rounding.
    while (logic->CurrentStateName() == "Shake" && frames < 120) {
        EXPECT_LE(Offset(), 0.1f + 1e-5f);
        EXPECT_EQ(crate->LocalPosition().z, 3.0f) << "the shake stays in the local x-y plane";
        turned |= !(crate->LocalRotation() == restRotation);
        world.Tick();
        ++frames;
    }
    EXPECT_EQ(logic->CurrentStateName(), "Done");
    EXPECT_NEAR(frames, 30, 2) << "half a second at 60 frames per second";
    EXPECT_TRUE(turned) << "the rotation jitters too";
    EXPECT_TRUE(AtRest());
}

TEST_F(ObjectShake, WithoutExitOnFinishItHoldsTheObjectAtRestUntilTheStateIsLeft)
{
    // 0.2 s is 12 frames at 60 a second, so the 30 ticks run well past the end of the shake. With
    // no exitOnFinish, DONE is not sent.
    Load(ShakeScene(R"("setTime": 0.2)"));
    logic->SendEvent("SHAKE");
    for (int i = 0; i < 30; ++i)
        world.Tick();
    EXPECT_EQ(logic->CurrentStateName(), "Shake");
    EXPECT_TRUE(AtRest());
}

struct LoopCase {
    const char* interpolation;
};

// GoogleTest finds this by argument lookup and prints the interpolation's name in messages;
// without it the parameter would appear as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.interpolation; }

class LoopingShake : public ObjectShake, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopingShake, LeavingTheStatePutsTheObjectBackToRestAndNoExitIsEverSent)
{
    // exitOnFinish is set on purpose, to show that looping overrides it: setTime is 0.1 s, about 6
    // frames, and the test runs 60. The flat curve at 0.5 gives the "Curve" case a factor that
    // does move the object.
    Load(ShakeScene(std::string(R"("loop": true, "exitOnFinish": true, "setTime": 0.1, "shakeSpeed": 15, "shakeAmount": 0.05,)") +
                        R"("lerpCurve": [[0, 0.5], [1, 0.5]], "interpolation": ")" + GetParam().interpolation + "\"",
                    "[]"));
    logic->SendEvent("SHAKE");
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        world.Tick();
        moved |= !AtRest();
        ASSERT_LE(Offset(), 0.05f + 1e-5f);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(logic->CurrentStateName(), "Shake") << "a looping shake outlasts its time and sends no exit";
    logic->SendEvent("LEAVE");
    EXPECT_TRUE(AtRest()) << "the rest pose comes back the moment the state is left";
    // One more frame shows that no leftover step disturbs the restored pose.
    world.Tick();
    EXPECT_TRUE(AtRest());
}

// The last argument turns each interpolation name into the test's suffix, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryInterpolation, LoopingShake,
                         ::testing::Values(LoopCase{"Off"}, LoopCase{"Linear"}, LoopCase{"Quadratic"}, LoopCase{"EaseIn"},
                                           LoopCase{"EaseOut"}, LoopCase{"Smoothstep"}, LoopCase{"Smootherstep"},
                                           LoopCase{"DeltaTime"}, LoopCase{"SimpleSine"}, LoopCase{"DoubleSine"},
                                           LoopCase{"DoubleByHalfSine"}, LoopCase{"Curve"}),
                         [](const auto& info) { return std::string(info.param.interpolation); });

TEST_F(ObjectShake, QuadraticAtSpeedThirtyLandsOnEachNewPoint)
{
    Load(ShakeScene(R"("setTime": 1, "interpolation": "Quadratic", "shakeSpeed": 30, "shakeAmount": 0.2, "rotationAmount": 0)"));
    logic->SendEvent("SHAKE");
    // Taken after SHAKE, so it is the point reached on entry and the first tick must already leave
    // it.
    Vector3 previous = crate->LocalPosition();
    for (int i = 0; i < 20; ++i) {
        world.Tick();
        EXPECT_LE(Offset(), 0.2f + 1e-5f);
        EXPECT_FALSE(crate->LocalPosition() == previous) << "a factor of 1 moves all the way to a fresh point";
        EXPECT_EQ(crate->LocalRotation(), restRotation) << "no rotation amount, no rotation steps";
        previous = crate->LocalPosition();
    }
}

TEST_F(ObjectShake, TheCurveFromAVariableGivesTheSmoothingFactor)
{
    // A curve at 0 everywhere holds the object still; one at 1 lets it reach every new point.
    const char* still = R"([{"name": "curve", "type": "AnimationCurve", "value": [[0, 0], [2, 0]]}])";
    Load(ShakeScene(R"("setTime": 1, "interpolation": "Curve", "lerpCurve": {"var": "curve"}, "rotationAmount": 0)", still));
    logic->SendEvent("SHAKE");
    for (int i = 0; i < 10; ++i)
        world.Tick();
    EXPECT_TRUE(AtRest());
    // Leaving first means the curve is changed while the machine is idle, and the second SHAKE
    // enters the state with the new one.
    logic->SendEvent("LEAVE");
    engine::Value full{engine::AnimationCurve::Linear({{0, 1}, {2, 1}})};
    logic->FindVariable("curve")->value = full;
    logic->SendEvent("SHAKE");
    world.Tick();
    EXPECT_GT(Offset(), 0.0f);
}

TEST_F(ObjectShake, ACameraIsMovedOnlyAfterEveryOtherUpdateOfTheFrame)
{
    Load(R"({"objects": [
      {"id": "camera", "name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Crate", "components": [{"type": "CameraWatcher"}]},
      {"name": "Logic", "components": [{"type": "StateMachine", "machine": {"states": [
        {"name": "Shake", "actions": [{"type": "ObjectShake2D", "settings": {"targetObject": {"ref": "camera"}, "shakeAmount": 0.5}}]}]}},
                                        {"type": "CameraWatcher"}]}]})");
    engine::SceneObject& camera = *world.FindObject("Camera");
    // One watcher sits on an object listed before the machine, the other beside the machine on its
    // own object. Had the shake moved the camera during Update, a watcher updating after it would
    // see the new place.
    const CameraWatcher* const watchers[] = {crate->GetComponent<CameraWatcher>(),
                                             world.FindObject("Logic")->GetComponent<CameraWatcher>()};
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        // Taken before the tick: the watchers must still see this position, while the camera
        // itself may differ once the tick is over.
        const Vector3 before = camera.LocalPosition();
        world.Tick();
        for (const CameraWatcher* watcher : watchers)
            EXPECT_EQ(watcher->seen, before) << "every Update of frame " << i << " saw the camera where the last frame left it";
        moved |= !(camera.LocalPosition() == before);
    }
    EXPECT_TRUE(moved);
}

TEST_F(ObjectShake, AMissingTargetIsReportedAndTheStateMovesOn)
{
    // This targetObject follows the crate's in the same settings object and takes its place. With
    // exitOnFinish set, DONE must still be sent although nothing was shaken.
    Load(ShakeScene(R"("exitOnFinish": true, "targetObject": null)"));
    logic->SendEvent("SHAKE");
    world.Tick();
    EXPECT_EQ(logic->CurrentStateName(), "Done");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Logic: ObjectShake2D has no target object; nothing is shaken"));
}

TEST(ObjectShakeInterpolation, EachRuleGivesItsFactor)
{
    using Type = Quor::Framework::ObjectShake2D::LerpInterpolationType;
    struct Case {
        Type type;
        float x, factor;
    };
    // Worked values: Quadratic is 0.5 * 0.5 = 0.25; EaseIn and EaseOut use a quarter of pi, giving
    // about 0.293 and 0.707; Smoothstep is x * x * (3 - 2x), so 0.0625 * 2.5 = 0.15625. It is
    // tried at 0.25 because at 0.5 it would equal Linear. The Curve case relies on the curve a new
    // action starts with.
    const Case cases[] = {
        {Type::Off, 0.5f, 0.5f},          {Type::Linear, 0.5f, 0.5f},
        {Type::Quadratic, 0.5f, 0.25f},   {Type::EaseIn, 0.5f, 1.0f - std::cos(0.25f * 3.1415927f)},
        {Type::EaseOut, 0.5f, std::sin(0.25f * 3.1415927f)}, {Type::Smoothstep, 0.25f, 0.15625f},
        {Type::Smootherstep, 0.5f, 0.5f}, {Type::Curve, 0.3f, 0.3f},
    };
    engine::World world;
    for (const Case& c : cases) {
        Quor::Framework::ObjectShake2D shake;
        EXPECT_NEAR(shake.GetInterpolation(c.x, c.type), c.factor, 1e-6f) << static_cast<int>(c.type);
    }
}

} // namespace
} // namespace effectstest
