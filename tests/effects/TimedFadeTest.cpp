/*
 * Tests the actions that fade an overlay sprite, a UI group, a UI text and a scene label over a
 * given time. One scene holds a target of each kind and a machine with a state per fade, entered
 * by a global transition. The tests send an event, tick the world at a sixtieth of a second per
 * frame, and read the target's alpha or colour, its active flag and the state reached. Most fading
 * states have no FINISHED transition, so they are left by the fade's own event, and where that
 * never comes the tests ask the action itself whether it has finished. The world and the "time"
 * variable are shared by all steps of a test, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "effects/TimedFadeActions.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/state/StateMachine.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"

namespace effectstest {
namespace {

using engine::Color;

// An overlay, a UI group with a label, a label in the scene, and a machine with a state per fade.
// Every fade sends FADED at its end, which leads to Faded.
constexpr const char* TimedFadeScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Overlay", "active": false, "components": [{"id": "overlay", "type": "SpriteRenderer", "settings": {"color": [1, 1, 1, 1]}}]},
  {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
    {"name": "Panel", "active": false, "components": [{"id": "group", "type": "UIGroup"}], "children": [
      {"name": "Caption", "components": [{"id": "caption", "type": "UIText"}]}]}]},
  {"name": "Sign", "components": [{"id": "sign", "type": "TextLabel"}]},
  {"name": "Logic", "components": [{"type": "StateMachine", "machine": {
    "variables": [{"name": "overlay", "type": "SpriteRenderer", "value": {"ref": "overlay"}},
                  {"name": "time", "type": "float", "value": 1}],
    "globalTransitions": {"REVEAL": "Reveal", "HIDE": "Hide", "REVEAL_NOWAIT": "RevealNoWait", "REVEAL_REAL": "RevealReal",
                          "GROUP_IN": "GroupIn", "GROUP_OUT": "GroupOut", "TEXT_IN": "TextIn", "TEXT_OUT": "TextOut",
                          "SIGN_OUT": "SignOut", "SIGN_IN": "SignIn", "IDLE": "Idle"},
    "states": [
      {"name": "Idle"},
      {"name": "Faded"},
      {"name": "Finished"},
      {"name": "Reveal", "transitions": {"FADED": "Faded"}, "actions": [
        {"type": "Scene2DFadeIn", "settings": {"sprite": {"var": "overlay"}, "time": {"var": "time"}, "finishEvent": "FADED"}}]},
      {"name": "RevealReal", "transitions": {"FADED": "Faded"}, "actions": [
        {"type": "Scene2DFadeIn", "settings": {"sprite": {"var": "overlay"}, "time": 1, "finishEvent": "FADED", "realTime": true}}]},
      {"name": "RevealNoWait", "transitions": {"FINISHED": "Finished", "FADED": "Faded"}, "actions": [
        {"type": "Scene2DFadeIn", "settings": {"sprite": {"var": "overlay"}, "time": 1, "finishEvent": "FADED", "waitForTheEnd": false}}]},
      {"name": "Hide", "transitions": {"FADED": "Faded"}, "actions": [
        {"type": "Scene2DFadeOut", "settings": {"sprite": {"var": "overlay"}, "time": {"var": "time"}, "color": [1, 0, 0, 1], "finishEvent": "FADED"}}]},
      {"name": "GroupIn", "transitions": {"FADED": "Faded"}, "actions": [
        {"type": "UIGroupFadeIn", "settings": {"groupObj": {"ref": "group"}, "time": {"var": "time"}, "finishEvent": "FADED"}}]},
      {"name": "GroupOut", "transitions": {"FADED": "Faded"}, "actions": [
        {"type": "UIGroupFadeOut", "settings": {"groupObj": {"ref": "group"}, "time": {"var": "time"}, "finishEvent": "FADED", "disableOnEnd": true}}]},
      {"name": "TextIn", "transitions": {"FADED": "Faded"}, "actions": [
        {"type": "RichTextUIFadeIn", "settings": {"textObj": {"ref": "caption"}, "time": {"var": "time"}, "finishEvent": "FADED"}}]},
      {"name": "TextOut", "transitions": {"FADED": "Faded"}, "actions": [
        {"type": "RichTextUIFadeOut", "settings": {"textObj": {"ref": "caption"}, "time": {"var": "time"}, "finishEvent": "FADED"}}]},
      {"name": "SignOut", "transitions": {"FADED": "Faded"}, "actions": [
        {"type": "RichTextFade", "settings": {"textObj": {"ref": "sign"}, "type": "TO", "time": {"var": "time"}, "finishEvent": "FADED"}}]},
      {"name": "SignIn", "transitions": {"FADED": "Faded"}, "actions": [
        {"type": "RichTextFade", "settings": {"textObj": {"ref": "sign"}, "type": "IN", "time": 0.7, "finishEvent": "FADED"}}]}]}}]}
]})";

class TimedFades : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(world.Scenes().LoadSceneFromText(TimedFadeScene, "timed.json", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }

    engine::StateMachine& Logic() { return *engine::StateMachine::Find(*world.FindObject("Logic"), ""); }
    std::string State() { return Logic().CurrentStateName(); }
    // Looks at the first action of the current state, so call it only in a state that fades; Idle,
    // Faded and Finished have no actions. It tells "finished" apart from "left" in states such as
    // Reveal and GroupIn, which stay current when their action ends without sending FADED.
    bool ActionFinished() { return Logic().CurrentState()->actions.front()->Finished(); }
    // Each is the scene's only one of its kind; inactive ones are found too.
    template <class T>
    T& Only()
    {
        // The result is dereferenced, so the component must still exist: Group() cannot be used
        // once Panel is destroyed.
        return *world.FindComponent<T>(engine::SearchScope::LoadedScenes, true);
    }
    engine::SpriteRenderer& Overlay() { return Only<engine::SpriteRenderer>(); }
    engine::UIGroup& Group() { return Only<engine::UIGroup>(); }
    engine::UIText& Caption() { return Only<engine::UIText>(); }
    engine::TextLabel& Sign() { return Only<engine::TextLabel>(); }
    // Finds objects through their components, because Overlay and Panel start inactive. A name
    // other than the three tested gives Sign.
    engine::SceneObject& Object(std::string_view name)
    {
        if (name == "Overlay")
            return Overlay().GetSceneObject();
        if (name == "Panel")
            return Group().GetSceneObject();
        if (name == "Caption")
            return Caption().GetSceneObject();
        return Sign().GetSceneObject();
    }
    void Ticks(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world.Tick();
    }

    engine::World world;
};

TEST_F(TimedFades, EachFadeWritesItsStartAtEntryAndItsEndExactlyInItsLastFrameThenSendsItsEvent)
{
    // `value` is a function so that the same channel can be read again at each point of the fade.
    struct Case {
        const char* event;
        std::function<float()> value; // the faded channel
        float start;
        float end;
        const char* activeAtEnd; // the object whose active flag is checked
        bool active;
    };
    const auto overlayAlpha = [this] { return Overlay().GetColor().a; };
    // The cases run in one world and lean on their order. GROUP_IN activates Panel, the parent of
    // Caption, before the text fades, and GROUP_OUT puts it away after them. HIDE follows REVEAL
    // and is the last to touch the overlay, which the colour check after the loop relies on.
    const Case cases[] = {
        {"REVEAL", overlayAlpha, 1.0f, 0.0f, "Overlay", false},
        {"HIDE", overlayAlpha, 0.0f, 1.0f, "Overlay", true},
        {"GROUP_IN", [this] { return Group().Alpha(); }, 0.0f, 1.0f, "Panel", true},
        {"TEXT_OUT", [this] { return Caption().Alpha(); }, 1.0f, 0.0f, "Caption", true},
        {"TEXT_IN", [this] { return Caption().Alpha(); }, 0.0f, 1.0f, "Caption", true},
        {"GROUP_OUT", [this] { return Group().Alpha(); }, 1.0f, 0.0f, "Panel", false},
        {"SIGN_OUT", [this] { return Sign().Alpha(); }, 1.0f, 0.0f, "Sign", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Logic().SendEvent(c.event);
        // No tick has passed yet, so the start value must have been written while the state was
        // entered; otherwise a frame could show the old one.
        EXPECT_EQ(c.value(), c.start);
        // "time" is 1, so the fade takes 30 + 29 + 1 = 60 ticks. The event goes out in the last of
        // them, and the machine is in Faded as soon as that tick returns.
        Ticks(30);
        EXPECT_NEAR(c.value(), 0.5f, 1e-5f);
        Ticks(29);
        EXPECT_NE(State(), "Faded") << "59 frames are not yet a second";
        world.Tick();
        EXPECT_EQ(c.value(), c.end) << "the last frame writes the end value itself";
        EXPECT_EQ(State(), "Faded");
        EXPECT_EQ(Object(c.activeAtEnd).ActiveSelf(), c.active);
    }
    EXPECT_EQ(Overlay().GetColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f})) << "HIDE ended on its colour";
}

TEST_F(TimedFades, Scene2DFadeInRaisesTheOverlayAndHalfwayShowsHalfTheBlend)
{
    // HIDE blends from clear black to its red, not from red at alpha 0: halfway, red is 0 + 0.5 *
    // 1 = 0.5 along with the alpha. The overlay's white from the scene plays no part.
    Logic().SendEvent("HIDE");
    Ticks(30);
    const Color half = Overlay().GetColor();
    EXPECT_NEAR(half.r, 0.5f, 1e-5f);
    EXPECT_NEAR(half.g, 0.0f, 1e-5f);
    EXPECT_NEAR(half.a, 0.5f, 1e-5f);
    // Interrupts HIDE halfway. No tick follows, so the order, the active flag and the opaque black
    // checked below are all set on entry, and nothing of the half-blended red is left.
    Logic().SendEvent("REVEAL");
    EXPECT_EQ(Overlay().SortingOrder(), 100);
    EXPECT_TRUE(Object("Overlay").ActiveSelf());
    EXPECT_EQ(Overlay().GetColor(), (Color{0.0f, 0.0f, 0.0f, 1.0f})) << "from its colour, black by default";
}

TEST_F(TimedFades, ARichTextFadeStartsFromTheAlphaTheLabelShowsAndEndsExactlyOnItsEnd)
{
    for (const float shown : {0.1f, 0.3f, 0.7f}) {
        SCOPED_TRACE(shown);
        // Must come before the event, as the fade takes its start from the label when the state is
        // entered.
        Sign().SetAlpha(shown);
        Logic().SendEvent("SIGN_IN");
        EXPECT_EQ(Sign().Alpha(), shown);
        // The state's time of 0.7 seconds is 42 frames, whatever alpha the label starts from. The
        // end is compared exactly, since a sum such as start + (1 - start) need not come out as 1
        // in floats.
        Ticks(42);
        EXPECT_EQ(State(), "Faded");
        EXPECT_EQ(Sign().Alpha(), 1.0f);
    }
}

TEST_F(TimedFades, ATimeOfZeroOrLessFadesInOneFrameWithoutNaN)
{
    // Dividing the elapsed time by 0 could give NaN, and by -2 a progress that never reaches 1.
    // Either way one tick has to bring the fade to its end and send the event.
    for (const float time : {0.0f, -2.0f}) {
        SCOPED_TRACE(time);
        Logic().SetVariable("time", engine::Value(time));
        // Entering writes alpha 0 again, so the 1 found in the second pass is not left over from
        // the first.
        Logic().SendEvent("GROUP_IN");
        world.Tick();
        EXPECT_EQ(Group().Alpha(), 1.0f);
        EXPECT_EQ(State(), "Faded");
        Logic().SendEvent("HIDE");
        world.Tick();
        EXPECT_EQ(Overlay().GetColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
        EXPECT_FALSE(std::isnan(Overlay().GetColor().a));
    }
}

TEST_F(TimedFades, ARealTimeFadeRunsOnWhileTheGameIsPausedAndAGameTimeFadeHolds)
{
    world.SetTimeScale(0.0f);
    Logic().SendEvent("GROUP_IN");
    // Twice the length of the fade, yet it stays at its start value, as no game time passes at
    // scale 0.
    Ticks(120);
    EXPECT_EQ(Group().Alpha(), 0.0f);
    EXPECT_EQ(State(), "GroupIn");
    // The same pause with realTime set. The fade takes its 60 frames regardless of the scale, and
    // since the tests count frames, real time here moves with the ticks and not with the clock on
    // the wall.
    Logic().SendEvent("REVEAL_REAL");
    Ticks(60);
    EXPECT_EQ(State(), "Faded");
    EXPECT_EQ(Overlay().GetColor().a, 0.0f);
    EXPECT_FALSE(Object("Overlay").ActiveSelf());
}

TEST_F(TimedFades, LeavingTheStateStopsAFadeWhereItIsButARichTextFadeRunsToItsEnd)
{
    Logic().SendEvent("GROUP_IN");
    Ticks(30);
    Logic().SendEvent("IDLE");
    // More than the 30 frames the fade still had to go. The alpha stays at 0.5 and Panel stays
    // active, because leaving the state drops the fade without writing its end.
    Ticks(60);
    EXPECT_NEAR(Group().Alpha(), 0.5f, 1e-5f);
    EXPECT_TRUE(Object("Panel").ActiveSelf());

    Logic().SendEvent("SIGN_OUT");
    Ticks(30);
    Logic().SendEvent("IDLE");
    // The label's fade is not tied to the state: 30 frames before leaving and 30 after make up its
    // full second.
    Ticks(30);
    EXPECT_EQ(Sign().Alpha(), 0.0f);
    EXPECT_EQ(State(), "Idle") << "the event of an entry that is over goes nowhere";
}

TEST_F(TimedFades, WithoutWaitingAnOverlayFadeFinishesAtOnceAndStillFadesToItsEnd)
{
    Logic().SendEvent("REVEAL_NOWAIT");
    // The first of the fade's 60 frames; the 59 that follow complete it while the machine is
    // already in Finished.
    world.Tick();
    EXPECT_EQ(State(), "Finished");
    Ticks(59);
    EXPECT_EQ(Overlay().GetColor().a, 0.0f);
    EXPECT_FALSE(Object("Overlay").ActiveSelf()) << "the overlay is put away at the end";
    EXPECT_EQ(State(), "Finished");
}

TEST_F(TimedFades, AMissingOrVanishingTargetIsReportedAndNeverHoldsTheState)
{
    {
        // The capture lives in its own block, so the second half of the test logs outside it.
        engine::LogCapture log;
        Logic().SetVariable("overlay", engine::ToValue(engine::Handle<engine::SpriteRenderer>()));
        Logic().SendEvent("REVEAL");
        world.Tick();
        // Reveal is left only by FADED, and a fade that never began does not send it. The action
        // must still count as finished, or a state that waits for FINISHED would hang.
        EXPECT_EQ(State(), "Reveal");
        EXPECT_TRUE(ActionFinished());
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
                  (std::vector<std::string>{
                      "Scene2DFadeIn in state 'Reveal' of state machine 'FSM' on 'Logic': sprite holds no SpriteRenderer; nothing is faded"}));
    }
    Logic().SendEvent("GROUP_IN");
    Ticks(10);
    world.Destroy(Object("Panel"));
    // Only 13 of the 60 frames have passed, so the action cannot have finished by running out its
    // time.
    Ticks(3);
    EXPECT_EQ(State(), "GroupIn");
    EXPECT_TRUE(ActionFinished()) << "a target destroyed mid-fade lets the state go on";
}

} // namespace
} // namespace effectstest
