/*
 * Checks the shakes of ShakePostEffectController, started directly or by state machine actions, by
 * ticking a world and watching the main camera's position and size and the controller's intensity.
 * Magnitudes are a hundred times the offset in world units: 10 means at most 0.1 on each axis, and
 * a reduction of 20 takes away 0.2 units per second. A tick is 1/60 s at normal time scale. A
 * shake makes its first step inside the call that starts it, so several tests check values before
 * any tick. Jitter varies between frames, so offsets are held against limits, not exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/ShakeActions.h"
#include "effects/ShakePostEffectController.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/state/StateMachine.h"

namespace effectstest {
namespace {

using Quor::Framework::ShakePostEffectController;
using Quor::Framework::ShakePreset;

// The main camera at local (0, 0, -10), the controller with a default preset of intensity 10 and
// reduction 20 (a shake from 0.1 units lasting 0.5 s), a stronger preset, and a machine whose states
// run the four shake actions.
constexpr const char* ShakeScene = R"({
  "assets": [
    {"id": "soft", "type": "ShakePreset", "settings": {"screenShakeIntensity": 10, "screenShakeReductionInSpeed": 20}},
    {"id": "hard", "type": "ShakePreset", "settings": {"screenShakeIntensity": 40, "screenShakeReductionInSpeed": 40}}
  ],
  "objects": [
    {"id": "camera", "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}, {"type": "ShakePostEffectCamera"}]},
    {"name": "Shaker", "components": [{"type": "ShakePostEffectController", "settings": {"defaultPreset": {"ref": "soft"}}}]},
    {"name": "Logic", "components": [{"type": "StateMachine", "machine": {
      "variables": [{"name": "magnitude", "type": "float", "value": 10}],
      "globalTransitions": {"CONSTANT": "Constant", "PRESET": "Preset", "RAMP": "Ramp", "STOP": "Stopped"},
      "states": [
        {"name": "Idle"},
        {"name": "Constant", "actions": [{"type": "ShakeCamera", "settings": {"magnitude": {"var": "magnitude"},
                                                                              "speedReduction": 5, "time": 0}}]},
        {"name": "Preset", "actions": [{"type": "ShakeCameraUsingPreset", "settings": {"preset": {"ref": "hard"}}}]},
        {"name": "Ramp", "actions": [{"type": "ShakeCameraProgressive", "settings": {"preset": {"ref": "camera"},
                                      "increaseTime": 0, "stableTime": 0.5, "decreaseTime": 0}}]},
        {"name": "Stopped", "actions": [{"type": "StopShake"}]}]}}]}
  ]
})";

// Gives each test its own loaded world. The limit a test passes to Run follows from the intensity
// expected in those frames, so a shake that is too strong fails in the frame where it happens.
class Shake : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes googletest skip the test body, so the tests can use the
        // shaker pointer without checking it.
        ASSERT_NE(world.Scenes().LoadSceneFromText(ShakeScene, "shake.json", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
        shaker = ShakePostEffectController::Instance();
        ASSERT_NE(shaker, nullptr);
    }

    engine::Vector3 CameraAt() const { return engine::Camera::Main()->GetSceneObject().LocalPosition(); }
    // Compared exactly: an ended shake must restore the resting position itself, not merely come
    // close to it.
    bool AtRest() const { return CameraAt() == engine::Vector3(0.0f, 0.0f, -10.0f); }
    // Ticks `frames` frames; the largest offset seen, checking each against `limit` and z.
    float Run(int frames, float limit)
    {
        float largest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            world.Tick();
            const engine::Vector3 at = CameraAt();
            EXPECT_LE(std::abs(at.x), limit + 1e-6f);
            EXPECT_LE(std::abs(at.y), limit + 1e-6f);
            EXPECT_EQ(at.z, -10.0f) << "a shake never moves the camera's z";
            largest = std::max({largest, std::abs(at.x), std::abs(at.y)});
        }
        return largest;
    }

    engine::World world;
    ShakePostEffectController* shaker = nullptr;
};

TEST_F(Shake, AConstantShakeKeepsItsIntensityForItsTimeThenPutsTheCameraBack)
{
    // The reduction of 5 must have no effect on this kind of shake. The runs end at 90 frames (1.5
    // s), 115 (about 1.92 s) and 125 (about 2.08 s), so only the last one crosses the 2 s end.
    shaker->Shake(10.0f, 5.0f, 2.0f);
    EXPECT_FALSE(AtRest()) << "the first jitter is made inside the call";
    Run(90, 0.1f);
    EXPECT_GT(Run(25, 0.1f), 0.07f) << "no decay: the last half second still reaches near 0.1";
    EXPECT_FLOAT_EQ(shaker->Intensity(), 0.1f);
    Run(10, 0.1f);
    EXPECT_TRUE(AtRest()) << "after 2 s the camera is back";
    EXPECT_EQ(shaker->Intensity(), 0.0f);
}

TEST_F(Shake, AConstantShakeWithoutATimeRunsUntilStopped)
{
    shaker->Shake(10.0f, 5.0f, 0.0f);
    EXPECT_GT(Run(300, 0.1f), 0.07f);
    EXPECT_FALSE(AtRest());
    // After 300 frames, or 5 s, the shake is still running. Stop puts the camera back within the
    // call, without waiting for a tick.
    shaker->Stop();
    EXPECT_TRUE(AtRest());
    Run(5, 0.0f);
    EXPECT_TRUE(AtRest());
}

TEST_F(Shake, ADecayingShakeFromAPresetDiesDownAtItsRate)
{
    shaker->Shake(engine::Handle<ShakePreset>());
    // The first step, inside the call, jitters at 0.1 and decays once.
    EXPECT_FLOAT_EQ(shaker->Intensity(), 0.1f - 0.2f / 60.0f) << "no preset: the default one";
    // Counting the step made in the call, 16 steps leave about 0.1 - 16 * 0.2 / 60 = 0.047, inside
    // the tolerance around 0.05. 28 steps leave about 0.007, and the 30th reaches zero, so the
    // last six frames cross the end.
    Run(15, 0.1f);
    EXPECT_NEAR(shaker->Intensity(), 0.1f - 0.2f * 15.0f / 60.0f, 0.01f);
    Run(12, 0.06f);
    EXPECT_GT(shaker->Intensity(), 0.0f);
    Run(6, 0.02f);
    EXPECT_TRUE(AtRest()) << "about half a second";
    EXPECT_EQ(shaker->Intensity(), 0.0f);
}

TEST_F(Shake, AProgressiveShakeRampsUpHoldsAndRampsDown)
{
    // Up in 0.5 s, hold for 0.5 s, down in 0.25 s. The checks fall at 15 frames, halfway up; at 35
    // and 55, inside the hold; at 75, when the ramp down has begun; and at 95, about 1.58 s, past
    // the total of 1.25 s.
    shaker->Shake(engine::Handle<ShakePreset>(), 0.5f, 0.5f, 0.25f);
    EXPECT_LT(shaker->Intensity(), 0.01f);
    Run(15, 0.1f);
    EXPECT_NEAR(shaker->Intensity(), 0.05f, 0.01f) << "halfway up";
    Run(20, 0.11f);
    const float held = shaker->Intensity();
    EXPECT_GT(held, 0.1f - 1e-6f) << "the hold keeps the top, overshoot included";
    Run(20, 0.11f);
    EXPECT_FLOAT_EQ(shaker->Intensity(), held);
    Run(20, 0.11f);
    EXPECT_LT(shaker->Intensity(), held);
    Run(20, 0.11f);
    EXPECT_TRUE(AtRest());
}

TEST_F(Shake, AProgressiveShakeWithNoRampsStartsFullAndRampsDownAtThePresetsRate)
{
    // An increase time of 0 starts the hold at once, and a decrease time of 0 falls back on the
    // preset's reduction. At 45 frames, 0.25 s of decay at 0.2 per second has taken 0.05 from 0.1.
    // The rest is gone at about 1 s, before frame 65.
    shaker->Shake(engine::Handle<ShakePreset>(), 0.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(shaker->Intensity(), 0.1f) << "no ramp up";
    Run(25, 0.1f);
    EXPECT_FLOAT_EQ(shaker->Intensity(), 0.1f);
    Run(20, 0.1f);
    EXPECT_NEAR(shaker->Intensity(), 0.05f, 0.01f) << "down at 0.2 units per second";
    Run(20, 0.1f);
    EXPECT_TRUE(AtRest());
}

TEST_F(Shake, AProgressiveShakeWhoseRampsCannotMoveEndsAfterItsHold)
{
    // A preset of no intensity and no reduction: neither ramp would ever reach its end.
    engine::Handle<ShakePreset> still = shaker->defaultPreset;
    still->screenShakeIntensity = 0.0f;
    still->screenShakeReductionInSpeed = 0.0f;
    shaker->Shake(still, 0.5f, 0.25f, 0.0f);
    // 20 frames are about 0.33 s, past the 0.25 s hold. A controller still waiting for a ramp to
    // arrive would pull the camera back from the position set next.
    Run(20, 0.0f);
    world.FindObject("Camera")->SetLocalPosition({1.0f, 2.0f, -10.0f});
    Run(5, 2.0f);
    EXPECT_EQ(CameraAt(), engine::Vector3(1.0f, 2.0f, -10.0f)) << "the ended shake no longer holds the camera";
}

TEST_F(Shake, ANewShakeReplacesTheRunningOneAtItsOwnIntensity)
{
    shaker->Shake(engine::Handle<ShakePreset>(), 0.5f, 10.0f, 0.5f);
    Run(15, 0.1f);
    // The ramp stands at about 0.05 here. The new shake starts from 0.1 less one step of decay,
    // about 0.097, and dies in 0.5 s. The old one would have held for 10 s, so rest after 40
    // frames shows it was dropped.
    shaker->Shake(engine::Handle<ShakePreset>());
    EXPECT_NEAR(shaker->Intensity(), 0.1f, 0.005f) << "not the ramp's 0.05";
    Run(40, 0.1f);
    EXPECT_TRUE(AtRest()) << "the replaced ramp does not go on";
    Run(5, 0.0f);
}

TEST_F(Shake, PauseStopsADecayingOrConstantShakeForGoodAndAProgressiveOneUntilResumed)
{
    shaker->Shake(10.0f, 5.0f, 0.0f);
    Run(5, 0.1f);
    shaker->Pause(true);
    EXPECT_TRUE(AtRest());
    Run(3, 0.0f);
    shaker->Pause(false);
    EXPECT_FLOAT_EQ(shaker->Intensity(), 0.1f) << "the intensity comes back";
    EXPECT_EQ(Run(10, 0.0f), 0.0f) << "but the constant shake has ended";

    // The hold lasts 1 s and the three runs of 10 frames use half of it, so pausing and resuming
    // both fall inside the hold.
    shaker->Shake(engine::Handle<ShakePreset>(), 0.0f, 1.0f, 0.5f);
    Run(10, 0.1f);
    shaker->Pause(true);
    EXPECT_EQ(Run(10, 0.0f), 0.0f) << "the hold goes on at intensity 0";
    shaker->Pause(false);
    EXPECT_GT(Run(10, 0.1f), 0.0f) << "and shakes again once resumed";
    world.SetTimeScale(0.0f);
    const float before = shaker->Intensity();
    // At normal speed 100 more frames would pass the end of this shake at 1.5 s, so an unchanged
    // intensity shows that its phases follow scaled time.
    Run(100, 0.1f);
    EXPECT_EQ(shaker->Intensity(), before) << "no phase advances while the time scale is 0";
}

TEST_F(Shake, TheStateActionsStartAndStopTheShakes)
{
    engine::StateMachine& logic = *world.FindObject("Logic")->GetComponent<engine::StateMachine>();
    // The intensity is read without a tick in between, so the event must enter the state and run
    // its action before SendEvent returns.
    logic.SendEvent("CONSTANT");
    EXPECT_FLOAT_EQ(shaker->Intensity(), 0.1f) << "bound to the magnitude variable";
    EXPECT_GT(Run(120, 0.1f), 0.0f);
    logic.SendEvent("STOP");
    EXPECT_TRUE(AtRest());
    logic.SendEvent("PRESET");
    // The hard preset starts at 0.4 and loses 0.4 / 60, about 0.007, in its first step, hence the
    // tolerance.
    EXPECT_NEAR(shaker->Intensity(), 0.4f, 0.01f);
    logic.SendEvent("RAMP");
    EXPECT_FLOAT_EQ(shaker->Intensity(), 0.1f) << "an object that is no preset counts as none: the default";
    logic.SendEvent("STOP");
    EXPECT_TRUE(AtRest());
}

TEST_F(Shake, AShakingCameraNeverSeesPastThePictureItShowsAtRestAndGetsItsSizeBack)
{
    engine::Camera& camera = *engine::Camera::Main();
    const float restSize = camera.OrthographicSize();
    struct Screen {
        int width;
        int height;
    };
    // A wide and a tall screen, because a different axis governs the zoom on each. Hiding an
    // offset x takes x / aspect off the half height: 0.4 / 1.78 is about 0.22 on the wide screen,
    // less than the 0.4 that y can need, but 0.4 / 0.45 is about 0.89 on the tall one.
    for (const Screen screen : {Screen{1280, 720}, Screen{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        world.GetScreen().width = screen.width;
        world.GetScreen().height = screen.height;
        const float restHalfWidth = restSize * camera.Aspect();
        shaker->Shake(40.0f, 0.0f, 1.0f);
        // 50 frames stay inside the 1 s shake, and checking before each tick includes the offset
        // made in the call itself. The 20 frames after the loop pass the end.
        for (int frame = 0; frame < 50; ++frame) {
            const engine::Vector3 at = CameraAt();
            const float halfHeight = camera.OrthographicSize();
            const float halfWidth = halfHeight * camera.Aspect();
            EXPECT_LE(std::abs(at.x) + halfWidth, restHalfWidth + 1e-5f);
            EXPECT_LE(std::abs(at.y) + halfHeight, restSize + 1e-5f);
            EXPECT_GE(halfHeight, restSize * 0.5f) << "it closes in only by what the offset reaches";
            world.Tick();
        }
        Run(20, 0.4f);
        EXPECT_TRUE(AtRest());
        EXPECT_EQ(camera.OrthographicSize(), restSize);
    }
}

TEST_F(Shake, WithoutOverscanTheCameraKeepsItsSize)
{
    shaker->_overscan = false;
    const float restSize = engine::Camera::Main()->OrthographicSize();
    shaker->Shake(40.0f, 0.0f, 0.5f);
    // Ten frames stop well inside the 0.5 s shake. Once it had ended, the size would be back in
    // any case and the check would prove nothing.
    Run(10, 0.4f);
    EXPECT_EQ(engine::Camera::Main()->OrthographicSize(), restSize);
}

TEST(ShakeWithoutPreset, AShakeWithNoPresetAndNoDefaultLeavesTheCameraAlone)
{
    engine::World world;
    engine::SceneObject& eye = world.CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    auto& shaker = world.CreateObject("Shaker").AddComponent<ShakePostEffectController>();
    // Both the decaying and the progressive form get an empty handle while the controller has no
    // default either, so there is no intensity to start from.
    shaker.Shake(engine::Handle<ShakePreset>());
    shaker.Shake(engine::Handle<ShakePreset>(), 0.1f, 0.1f, 0.1f);
    world.Tick();
    EXPECT_EQ(eye.LocalPosition(), engine::Vector3());
    EXPECT_EQ(shaker.Intensity(), 0.0f);
}

TEST(ShakeWithoutController, TheActionsDoNothingWithoutAControllerInTheScene)
{
    engine::World world;
    auto& logic = world.CreateObject("Logic").AddComponent<engine::StateMachine>();
    logic.AddState("Idle");
    logic.AddState("Shaking");
    logic.AddGlobalTransition("SHAKE", "Shaking");
    // The action keeps its default settings; the machine must still enter the state and stay in it
    // with no controller to act on.
    logic.AddAction<Quor::Framework::ShakeCamera>("Shaking");
    world.Tick();
    logic.SendEvent("SHAKE");
    world.Tick();
    EXPECT_EQ(logic.CurrentStateName(), "Shaking");
}

} // namespace
} // namespace effectstest
