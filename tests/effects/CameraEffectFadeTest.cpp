/*
 * Fades an earthquake and a glitch effect on a camera through state machine actions and checks the
 * values frame by frame. An event enters a fade's state, entry switches the effect on and writes
 * the first value, and the ticks that follow move it along until the end value is set exactly. A
 * duration of 2 takes 120 ticks here, so the tests count frames. A fade can outlast the state that
 * started it, and a newer fade on the same effect replaces it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/CameraEffectFadeActions.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/EarthquakeEffect.h"
#include "engine/render/GlitchEffect.h"
#include "engine/state/StateMachine.h"
#include "engine/tween/Ease.h"

namespace effectstest {
namespace {

// A camera with both effects switched off, a bare object, and a machine with a state per fade.
constexpr const char* CameraFadeScene = R"({"objects": [
  {"id": "camera", "name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
    {"type": "EarthquakeEffect", "enabled": false}, {"type": "GlitchEffect", "enabled": false}]},
  {"id": "bare", "name": "Bare"},
  {"name": "Logic", "components": [{"type": "StateMachine", "machine": {
    "variables": [{"name": "duration", "type": "float", "value": 2}, {"name": "end", "type": "float", "value": 0},
                  {"name": "wanted", "type": "float", "value": 1}, {"name": "wait", "type": "bool", "value": true}],
    "globalTransitions": {"QUAKE": "Quake", "GLITCH": "Glitch", "BARE": "Bare", "NOWHERE": "Nowhere", "IDLE": "Idle"},
    "states": [
      {"name": "Idle"},
      {"name": "Done"},
      {"name": "Quake", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "FadePFXEarthquake", "settings": {"targetObject": {"ref": "camera"}, "duration": {"var": "duration"},
                                                  "endValue": {"var": "end"}, "waitForTheEnd": {"var": "wait"}}}]},
      {"name": "Glitch", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "FadePFXGlitch", "settings": {"targetObject": {"ref": "camera"}, "duration": {"var": "duration"},
                                              "wantedValue": {"var": "wanted"}, "waitForTheEnd": {"var": "wait"}}}]},
      {"name": "Bare", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "FadePFXGlitch", "settings": {"targetObject": {"ref": "bare"}, "duration": 1}}]},
      {"name": "Nowhere", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "FadePFXEarthquake", "settings": {"targetObject": null, "duration": 1}}]}]}}]}
]})";

class CameraEffectFades : public ::testing::Test {
protected:
    // Loading happens in SetUp rather than a constructor because ASSERT_NE returns from the
    // function, which a constructor does not allow; a failed load then skips the test body.
    void SetUp() override
    {
        ASSERT_NE(world.Scenes().LoadSceneFromText(CameraFadeScene, "camera-fades.json", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }

    engine::StateMachine& Logic() { return *engine::StateMachine::Find(*world.FindObject("Logic"), ""); }
    std::string State() { return Logic().CurrentStateName(); }
    engine::EarthquakeEffect& Quake() { return *world.FindObject("Camera")->GetComponent<engine::EarthquakeEffect>(); }
    engine::GlitchEffect& Glitch() { return *world.FindObject("Camera")->GetComponent<engine::GlitchEffect>(); }
    void Ticks(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world.Tick();
    }

    engine::World world;
};

TEST_F(CameraEffectFades, AnEarthquakeFallsAlongTheEaseAndIsSwitchedOffWhenItEndsAtZero)
{
    Logic().SendEvent("QUAKE");
    EXPECT_TRUE(Quake().Enabled());
    EXPECT_FLOAT_EQ(Quake().HorizontalIntensity(), 0.3f) << "the start value is written on entry";
    Ticks(60);
    // Sixty ticks are half of the fade. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, so the expected
    // intensity is 0.3 - 0.225 = 0.075.
    const float eased = 0.3f - 0.3f * engine::Evaluate(engine::Ease::OutQuad, 0.5f);
    EXPECT_NEAR(Quake().HorizontalIntensity(), eased, 1e-5f);
    EXPECT_NEAR(Quake().VerticalIntensity(), eased, 1e-5f);
    EXPECT_EQ(State(), "Quake");
    Ticks(60);
    // The end is compared exactly: the last step has to write 0 itself, not a value close to it,
    // and ending at 0 is what switches the effect off.
    EXPECT_EQ(Quake().HorizontalIntensity(), 0.0f);
    EXPECT_FALSE(Quake().Enabled());
    EXPECT_EQ(State(), "Done");
}

TEST_F(CameraEffectFades, ADurationOfZeroOrLessSetsTheEndValueAtOnceAndFinishes)
{
    struct Case {
        float duration;
        float end;
        bool enabledAfter;
    };
    // The first two cases leave the effect off, so in the third the action itself must switch it
    // on; its end of 0.6 then keeps it on.
    for (const Case c : {Case{0.0f, 0.0f, false}, Case{-1.0f, 0.0f, false}, Case{0.0f, 0.6f, true}}) {
        SCOPED_TRACE(c.duration);
        Logic().SendEvent("IDLE");
        Logic().SetVariable("duration", engine::Value(c.duration));
        Logic().SetVariable("end", engine::Value(c.end));
        Logic().SendEvent("QUAKE");
        EXPECT_EQ(Quake().HorizontalIntensity(), c.end);
        EXPECT_EQ(Quake().VerticalIntensity(), c.end);
        EXPECT_EQ(Quake().Enabled(), c.enabledAfter) << "disabled only when it ends at 0";
        world.Tick();
        EXPECT_EQ(State(), "Done");
    }
}

TEST_F(CameraEffectFades, AGlitchRisesFromWhatTheEffectShowsAndStaysOn)
{
    // Unlike the earthquake, which starts at 0.3, the glitch starts from its current amount. A
    // duration of 1 takes 60 ticks, so after 30 the amount lies between 0.4 and 1.
    Glitch().SetAmount(0.4f);
    Logic().SetVariable("duration", engine::Value(1.0f));
    Logic().SendEvent("GLITCH");
    EXPECT_TRUE(Glitch().Enabled());
    EXPECT_FLOAT_EQ(Glitch().Amount(), 0.4f);
    Ticks(30);
    EXPECT_GT(Glitch().Amount(), 0.4f);
    EXPECT_LT(Glitch().Amount(), 1.0f);
    Ticks(30);
    EXPECT_EQ(Glitch().Amount(), 1.0f);
    EXPECT_TRUE(Glitch().Enabled());
    EXPECT_EQ(State(), "Done");
}

TEST_F(CameraEffectFades, AReenteredFadeStopsTheOlderOneSoItNeitherFightsNorSwitchesTheEffectOff)
{
    Logic().SendEvent("QUAKE");
    Ticks(60);
    Logic().SendEvent("QUAKE"); // entered again halfway
    EXPECT_FLOAT_EQ(Quake().HorizontalIntensity(), 0.3f);
    float last = Quake().HorizontalIntensity();
    // The older fade would have ended 60 ticks from here and switched the effect off. Checking 119
    // ticks covers that moment and stops one short of the new fade's own end, which the Tick after
    // the loop reaches.
    for (int frame = 0; frame < 119; ++frame) {
        world.Tick();
        const float now = Quake().HorizontalIntensity();
        ASSERT_LT(now, last) << "frame " << frame << ": one fade writes, falling all the way";
        ASSERT_TRUE(Quake().Enabled()) << "frame " << frame << ": the older fade's end switched nothing off";
        last = now;
    }
    world.Tick();
    EXPECT_EQ(Quake().HorizontalIntensity(), 0.0f);
    EXPECT_FALSE(Quake().Enabled());
    EXPECT_EQ(State(), "Done");
}

TEST_F(CameraEffectFades, WithoutWaitingTheActionFinishesAtOnceAndTheFadeGoesOnAfterTheStateIsLeft)
{
    Logic().SetVariable("wait", engine::Value(false));
    Logic().SendEvent("QUAKE");
    world.Tick();
    EXPECT_EQ(State(), "Done");
    // Together with the Tick above this makes the 120 of the full fade, though the machine reached
    // Done after the first.
    Ticks(119);
    EXPECT_EQ(Quake().HorizontalIntensity(), 0.0f);
    EXPECT_FALSE(Quake().Enabled());
}

TEST_F(CameraEffectFades, AMissingTargetFinishesQuietlyAndAMissingEffectIsReported)
{
    engine::LogCapture log;
    Logic().SendEvent("NOWHERE");
    world.Tick();
    EXPECT_EQ(State(), "Done");
    EXPECT_TRUE(log.Entries().empty());

    // ErrorCheck needs no state to be entered: it reports the component missing for Bare before
    // BARE is sent, and has no complaint about the null target in Nowhere.
    EXPECT_EQ(Logic().ErrorCheck(), (std::vector<std::string>{"Bare: FadePFXGlitch: GlitchEffect missing"}));
    Logic().SendEvent("BARE");
    world.Tick();
    EXPECT_EQ(State(), "Done");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning), (std::vector<std::string>{" Bare missing GlitchEffect"}));
}

TEST_F(CameraEffectFades, AnEffectDestroyedMidFadeLetsTheStateGoOn)
{
    Logic().SendEvent("QUAKE");
    Ticks(10);
    world.Destroy(Quake());
    // Only 13 of the fade's 120 ticks have passed after these, so the state finishes because the
    // effect is gone, not because the time is up.
    Ticks(3);
    EXPECT_EQ(State(), "Done");
}

} // namespace
} // namespace effectstest
