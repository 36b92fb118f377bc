/*
 * Tests fades of a sprite's colour, first by calling SpriteFadingController directly and then
 * through the state machine actions SpriteFade and SpriteLerpColor. The fixture loads one scene
 * with two sprites, the controller and a machine whose global transitions start a fade from
 * whatever state it is in. Time moves only by ticking the world, and at time scale 1 a tick counts
 * as a sixtieth of a second, so the tests count frames to hit the exact one in which a fade ends.
 * They check the colour written, when the callback or event arrives, and that a fade that is cut
 * short does not hold up its state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "effects/SpriteFadeActions.h"
#include "effects/SpriteFadingController.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/state/StateMachine.h"

namespace effectstest {
namespace {

using engine::Color;
using engine::Color32;
using Quor::Framework::SpriteFadingController;

// Two sprites, the controller, and a machine whose states fade them.
constexpr const char* FadeScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Fader", "components": [{"type": "SpriteFadingController"}]},
  {"name": "Door", "components": [{"id": "door", "type": "SpriteRenderer"}]},
  {"name": "Star", "components": [{"id": "star", "type": "SpriteRenderer", "settings": {"color": [1, 1, 1, 0]}}]},
  {"name": "Logic", "components": [{"type": "StateMachine", "machine": {
    "variables": [{"name": "sprite", "type": "SpriteRenderer", "value": {"ref": "door"}},
                  {"name": "wait", "type": "bool", "value": true}],
    "globalTransitions": {"OUT": "Out", "TO": "To", "TINT": "Tint", "IDLE": "Idle"},
    "states": [
      {"name": "Idle"},
      {"name": "Out", "transitions": {"FINISHED": "Done", "FADED": "Faded"}, "actions": [
        {"type": "SpriteFade", "settings": {"sprite": {"var": "sprite"}, "type": "OUT", "duration": 0.5,
                                           "finishEvent": "FADED", "waitForTheEnd": {"var": "wait"}}}]},
      {"name": "To", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "SpriteFade", "settings": {"sprite": {"var": "sprite"}, "type": "TO", "duration": 0.5,
                                           "startColor": [1, 0, 0, 1], "unactiveSpriteOnFadeOut": false}}]},
      {"name": "Tint", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "SpriteLerpColor", "settings": {"sprite": {"ref": "star"}, "targetColor": [0, 0, 1, 1], "duration": 1}}]},
      {"name": "Done"},
      {"name": "Faded"}]}}]}
]})";

class SpriteFading : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use `fader` without
    // checking it. The tick comes before the lookups, so the scene has run a frame when the
    // controller is asked for.
    void SetUp() override
    {
        ASSERT_NE(world.Scenes().LoadSceneFromText(FadeScene, "fades.json", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
        fader = SpriteFadingController::Instance();
        ASSERT_NE(fader, nullptr);
        door = world.FindObject("Door");
        star = world.FindObject("Star");
    }

    // Found while active: a search by name finds active objects only.
    engine::SceneObject* Object(std::string_view name) { return (name == "Door" ? door : star).Get(); }
    // Goes through the stored handle, so it also works while a fade-out has made the object
    // inactive. It needs a live object: after Door is destroyed, only Object may be called, and it
    // returns null.
    engine::SpriteRenderer& Sprite(std::string_view name) { return *Object(name)->GetComponent<engine::SpriteRenderer>(); }
    engine::StateMachine& Logic() { return *engine::StateMachine::Find(*world.FindObject("Logic"), ""); }
    // Thirty ticks are half a second of game time at time scale 1, and none while the scale is 0.
    void Ticks(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world.Tick();
    }

    // Declared first and therefore destroyed last, after the handles that point into it.
    engine::World world;
    // Not owned: the controller is a component of the "Fader" object in the scene.
    SpriteFadingController* fader = nullptr;
    engine::Handle<engine::SceneObject> door;
    engine::Handle<engine::SceneObject> star;
};

// The three kinds of fade share one timeline of 30 + 29 + 1 = 60 ticks for a one-second fade.
TEST_F(SpriteFading, AFadeWritesItsEndValueExactlyInTheFrameItsTimeIsUpThenCallsBack)
{
    struct Case {
        const char* name;
        Color start;
        Color halfway;
        Color end;
    };
    // "in" starts at alpha 0 and "out" at alpha 1 whatever the sprite showed: from 0.9 and 0.3
    // both reach 0.5 halfway. "to" starts from the sprite's colour and moves in whole byte steps,
    // so halfway between red and blue is 127/255 and not 0.5, since 127.5 is cut down to 127.
    const Case cases[] = {
        {"in", {0.2f, 0.4f, 0.6f, 0.9f}, {0.2f, 0.4f, 0.6f, 0.5f}, {0.2f, 0.4f, 0.6f, 1.0f}},
        {"out", {0.2f, 0.4f, 0.6f, 0.3f}, {0.2f, 0.4f, 0.6f, 0.5f}, {0.2f, 0.4f, 0.6f, 0.0f}},
        {"to", {1.0f, 0.0f, 0.0f, 1.0f}, {127 / 255.0f, 0.0f, 127 / 255.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SpriteRenderer& door = Sprite("Door");
        door.GetSceneObject().SetActive(true);
        door.SetColor(c.start);
        int calls = 0;
        const auto done = [&calls] { ++calls; };
        const std::string kind = c.name;
        // The fade-out passes false for its deactivate flag, so the door is still active when its
        // end colour is checked.
        if (kind == "in")
            fader->FadeIn(door, 1.0f, done);
        else if (kind == "out")
            fader->FadeOut(door, 1.0f, done, false);
        else
            fader->FadeTo(door, Color32{0, 0, 255, 255}, 1.0f, done);
        Ticks(30);
        EXPECT_NEAR(door.GetColor().r, c.halfway.r, 1e-5f);
        EXPECT_NEAR(door.GetColor().b, c.halfway.b, 1e-5f);
        EXPECT_NEAR(door.GetColor().a, c.halfway.a, 1e-5f);
        Ticks(29);
        EXPECT_EQ(calls, 0) << "59 frames are not yet a second";
        EXPECT_TRUE(fader->IsFading(door));
        world.Tick();
        // An exact comparison on purpose: a value reached by adding up frame times could miss the
        // end by a rounding error.
        EXPECT_EQ(door.GetColor(), c.end) << "the 60th frame writes the end value itself";
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(fader->IsFading(door));
        // Further frames show that the callback runs once and not again after the fade is over.
        Ticks(5);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(SpriteFading, EachFadeOutKeepsItsOwnDeactivateFlag)
{
    // Door's fade ends at tick 60 and Star's, started at tick 10 and 30 ticks long, at tick 40.
    // Both run together for a while, so a flag shared by the controller would be overwritten by
    // Star's false and leave Door active. The 70 ticks in total cover both.
    fader->FadeOut(Sprite("Door"), 1.0f, nullptr, true);
    Ticks(10);
    fader->FadeOut(Sprite("Star"), 0.5f, nullptr, false);
    Ticks(60);
    EXPECT_FALSE(Object("Door")->ActiveSelf()) << "a later fade-out without the flag does not change this one's";
    EXPECT_TRUE(Object("Star")->ActiveSelf());
    EXPECT_EQ(Sprite("Star").GetColor().a, 0.0f);
}

TEST_F(SpriteFading, ADurationOfZeroOrLessWritesTheEndValueAtOnceAndCallsBackAtTheEndOfTheFrame)
{
    // With a duration of 0, a progress worked out as elapsed time over duration would be 0/0,
    // which is NaN; a negative one would run backwards. Both have to skip the blend and write the
    // end value inside the call.
    for (const float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        engine::SpriteRenderer& door = Sprite("Door");
        door.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        int calls = 0;
        fader->FadeIn(door, duration, [&calls] { ++calls; });
        EXPECT_EQ(door.GetColor().a, 1.0f);
        EXPECT_EQ(calls, 0) << "the callback never runs inside the call";
        // The callback is held back until the tick, so a caller can finish its own work after
        // starting a fade without being called back in the middle of it.
        world.Tick();
        EXPECT_EQ(calls, 1);
        fader->FadeTo(door, Color32{10, 20, 30, 40}, duration, [&calls] { ++calls; });
        EXPECT_EQ(door.GetColor(), (Color32{10, 20, 30, 40}.ToColor()));
        world.Tick();
        EXPECT_EQ(calls, 2);
        EXPECT_FALSE(std::isnan(door.GetColor().a));
    }
}

TEST_F(SpriteFading, ANewFadeOfASpriteStopsTheRunningOneWithoutItsCallbackAndStartsFromItsColour)
{
    engine::SpriteRenderer& door = Sprite("Door");
    int first = 0;
    int second = 0;
    fader->FadeTo(door, Color32{0, 0, 0, 255}, 1.0f, [&first] { ++first; });
    Ticks(30);
    // Taken as bytes, the steps in which FadeTo moves. The next FadeTo must begin from this
    // colour, so the sprite may not jump when the call returns.
    const Color32 reached = Color32::From(door.GetColor());
    fader->FadeTo(door, Color32{255, 255, 255, 255}, 1.0f, [&second] { ++second; });
    EXPECT_EQ(Color32::From(door.GetColor()), reached);
    // Twice the length of the new fade, and long enough for the first one to have ended and called
    // back if it were still running.
    Ticks(120);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(door.GetColor(), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(SpriteFading, WhileTheTimeScaleIsZeroAFadeHoldsAndItsCallbackWaits)
{
    engine::SpriteRenderer& door = Sprite("Door");
    int calls = 0;
    fader->FadeOut(door, 1.0f, [&calls] { ++calls; }, false);
    Ticks(30);
    // The 300 frames while paused add no game time. The fade has used 30 frames before and needs
    // 30 after, so it ends on the 60th frame that counts.
    world.SetTimeScale(0.0f);
    Ticks(300);
    EXPECT_NEAR(door.GetColor().a, 0.5f, 1e-5f);
    EXPECT_EQ(calls, 0);
    world.SetTimeScale(1.0f);
    Ticks(30);
    EXPECT_EQ(door.GetColor().a, 0.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SpriteFading, SpriteFadeFinishesItsStateAndSendsItsEventWhenTheFadeHasRunOut)
{
    // The waiting run goes from Out to Faded by the action's own event; the other run leaves by
    // FINISHED straight away while the controller carries the fade on.
    for (const bool wait : {true, false}) {
        SCOPED_TRACE(wait ? "waiting" : "not waiting");
        // Leaves the last state of the previous run, so that OUT enters its state afresh.
        Logic().SendEvent("IDLE");
        Object("Door")->SetActive(false);
        Logic().SetVariable("wait", engine::Value(wait));
        Logic().SendEvent("OUT");
        EXPECT_TRUE(Object("Door")->ActiveSelf()) << "entering activates the sprite's object";
        Ticks(29);
        EXPECT_EQ(Logic().CurrentStateName(), wait ? "Out" : "Done");
        EXPECT_TRUE(Object("Door")->ActiveSelf());
        // The thirtieth tick of a half-second fade. The finish event is sent within it, so the
        // machine is already in Faded when the tick returns.
        world.Tick();
        EXPECT_FALSE(Object("Door")->ActiveSelf()) << "unactiveSpriteOnFadeOut is true by default";
        // Without waiting the state went on at once, so its entry is over and the event goes nowhere.
        EXPECT_EQ(Logic().CurrentStateName(), wait ? "Faded" : "Done");
    }
}

TEST_F(SpriteFading, SpriteFadeOfTypeToFadesOutFromItsStartColourAndSpriteLerpColorReachesItsColour)
{
    // TO keeps the red of startColor and takes only its alpha from 1 to 0. The door stays active
    // because this state sets unactiveSpriteOnFadeOut to false.
    Logic().SendEvent("TO");
    EXPECT_EQ(Sprite("Door").GetColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    Ticks(30);
    EXPECT_EQ(Sprite("Door").GetColor(), (Color{1.0f, 0.0f, 0.0f, 0.0f}));
    world.Tick(); // the fade ends after rendering; the state takes FINISHED in the next frame
    EXPECT_EQ(Logic().CurrentStateName(), "Done");
    EXPECT_TRUE(Object("Door")->ActiveSelf());

    Sprite("Star").SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    Logic().SendEvent("TINT");
    // Sixty frames for the one-second fade and one more in which the state takes FINISHED.
    Ticks(61);
    EXPECT_EQ(Logic().CurrentStateName(), "Done");
    EXPECT_EQ(Sprite("Star").GetColor(), (Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(SpriteFading, AFadeThatCannotRunNeverHoldsItsState)
{
    using SpriteHandle = engine::Handle<engine::SpriteRenderer>;
    // breakIt either spoils the input before the state is entered or enters "Out" itself and then
    // interrupts the fade. The warnings are compared as a whole list, so an empty one means that
    // nothing may be logged.
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::vector<std::string> warnings;
    };
    // The sprite is destroyed last: the cases share one scene.
    const Case cases[] = {
        {"no sprite", [this] { Logic().SetVariable("sprite", engine::ToValue(SpriteHandle())); },
         {"SpriteFade in state 'Out' of state machine 'FSM' on 'Logic': sprite holds no SpriteRenderer; nothing is faded"}},
        {"controller disabled mid-fade", [this] { Logic().SendEvent("OUT"); fader->SetEnabled(false); }, {}},
        {"another fade of the sprite", [this] { Logic().SendEvent("OUT"); fader->FadeIn(Sprite("Door"), 5.0f, nullptr); }, {}},
        {"sprite destroyed mid-fade", [this] { Logic().SendEvent("OUT"); world.Destroy(*Object("Door")); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logic().SendEvent("IDLE");
        // Undoes what an earlier case did: it may have disabled the controller, cleared the sprite
        // variable or left the door inactive.
        fader->SetEnabled(true);
        if (engine::SceneObject* live = Object("Door")) {
            live->SetActive(true);
            Logic().SetVariable("sprite", engine::ToValue(SpriteHandle(*live->GetComponent<engine::SpriteRenderer>())));
        }
        // Starts after the clean-up, so only warnings from the broken fade are counted.
        engine::LogCapture log;
        c.breakIt();
        // A case that has not entered "Out", such as the one with no sprite, is sent there now.
        if (Logic().CurrentStateName() != "Out")
            Logic().SendEvent("OUT");
        // Three frames are far fewer than the 30 of the state's fade or the 300 of the five-second
        // one, so the state can only have gone on because the fade was given up.
        Ticks(3);
        EXPECT_NE(Logic().CurrentStateName(), "Out") << "the state goes on";
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning), c.warnings);
    }
}

} // namespace
} // namespace effectstest
