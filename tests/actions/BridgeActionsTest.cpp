/*
 * Drives one state machine by events and checks what its actions do to scene loading, speech,
 * localized text, the cursor, hotspots and achievements. Tests share a room whose machine has a
 * state per request: a test sets the variables an action reads, sends the event, then looks at the
 * current state, the log or the components touched. An action that succeeds leads its state to
 * "Done", so finding "Done" straight after SendEvent means that the work ended at entry, before a
 * frame ran. Effects that take time are followed by ticking the world.
 */
#include <gtest/gtest.h>

#include "LocalizedSceneTest.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/services/GameServices.h"
#include "engine/state/StateMachine.h"
#include "engine/text/TextLabel.h"
#include "interaction/Hotspot.h"
#include "interaction/InteractionController.h"
#include "localization/SpeechController.h"

namespace actionstest {
namespace {

using engine::LogLevel;
using engine::StateMachine;
using Quor::Framework::CursorState;
using Quor::Framework::Hotspot;
using Quor::Framework::InteractionController;
using Quor::Framework::SpeechController;

// One machine with a state per request; global transitions enter them by event.
constexpr const char* BridgeScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
    {"name": "Panel", "components": [{"id": "group", "type": "UIGroup"}], "children": [
      {"name": "Subtitle", "components": [{"id": "text", "type": "UIText"}]}]}]},
  {"name": "Speech", "components": [{"type": "SpeechController", "settings": {
    "_speechGroup": {"ref": "group"}, "_textUI": {"ref": "text"}}}]},
  {"name": "Interaction", "components": [{"type": "InteractionController"}]},
  {"name": "Fade", "active": false, "components": [{"id": "fade", "type": "SpriteRenderer", "settings": {"color": [0, 0, 0, 0]}}]},
  {"name": "LoadingController", "components": [{"type": "LoadingController", "settings": {"_fadeSprite": {"ref": "fade"}}}]},
  {"name": "Label", "components": [{"id": "label", "type": "TextLabel", "settings": {"text": "old"}}]},
  {"name": "Door", "layer": 8, "components": [{"id": "door", "type": "Hotspot"}]},
  {"name": "Window", "layer": 8, "components": [{"id": "window", "type": "Hotspot"}]},
  {"name": "Flow", "components": [{"type": "StateMachine", "settings": {"name": "Flow"}, "machine": {
    "variables": [
      {"name": "line", "type": "string", "value": ""},
      {"name": "wait", "type": "bool", "value": true},
      {"name": "scene", "type": "string", "value": "Hall"},
      {"name": "text", "type": "string", "value": "unset"}],
    "start": "Idle",
    "globalTransitions": {"LOAD": "Load", "ACTIVATE": "Activate", "SPEAK": "Speak", "LOCALIZE": "Localize",
                          "FRENCH": "French", "LOCK": "Lock", "DISABLE": "Disable", "NOBODY": "DisableNobody",
                          "UNLOCK": "Unlock", "DROP": "Drop"},
    "states": [
      {"name": "Idle"},
      {"name": "Done"},
      {"name": "Load", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "LoadSceneEx", "settings": {"levelName": {"var": "scene"}, "additive": true, "activatedWhenFullyLoaded": false}}]},
      {"name": "Activate", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "ActivateLoadedScene", "settings": {"useFading": false}}]},
      {"name": "Speak", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "PlaySpeech", "settings": {"speechName": {"var": "line"}, "waitForTheEnd": {"var": "wait"}}}]},
      {"name": "Localize", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "LocalizeString", "settings": {"textId": "greeting", "strVar": {"var": "text"}}},
        {"type": "LocalizeTextLabel", "settings": {"textId": "missing", "_textUI": {"ref": "label"}}}]},
      {"name": "French", "transitions": {"FINISHED": "Localize"}, "actions": [
        {"type": "SetLanguage", "settings": {"languageId": 1}}]},
      {"name": "Lock", "transitions": {"YES": "Done", "NO": "Idle"}, "actions": [
        {"type": "SetCursorState", "settings": {"state": "Locked"}},
        {"type": "CheckCursorState", "settings": {"state": "Locked", "isTrueEvent": "YES", "isFalseEvent": "NO"}}]},
      {"name": "Disable", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "SetInteractableAndLayer", "settings": {"scripts": [{"ref": "door"}, {"ref": "window"}],
                                                         "interactable": false, "layer": 5}},
        {"type": "SetInteractable", "settings": {"scripts": [{"ref": "window"}], "interactable": true}}]},
      {"name": "DisableNobody", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "SetInteractableAndLayer", "settings": {"scripts": [], "interactable": false, "layer": 5}}]},
      {"name": "Unlock", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "UnlockSteamAchievement", "settings": {"_achievementId": "CgkQuorVt0Achv0003"}}]},
      {"name": "Drop", "transitions": {"FINISHED": "Done"}, "actions": [{"type": "CursorDrop"}]}
    ]}}]}
]})";

// Loads the room over a small speech table. The rows cover a speaker with text, the speaker
// Zeravaze, a row with no speaker and a plain text. The keys "unknown" and "missing", which the
// tests also use, have no row on purpose.
class BridgeActions : public testsupport::LocalizedSceneTest {
protected:
    BridgeActions()
        : LocalizedSceneTest("quor-bridge", "Key,Character,Delay,English,French\n"
                                            "hello,Narrator,0,Hello there,Bonjour\n"
                                            "stranger,Zeravaze,0,Who goes there,Qui va la\n"
                                            "nobody,,0,Said by nobody,Dit par personne\n"
                                            "greeting,,,Welcome,Bienvenue\n")
    {
        // "Hall" is the only name in the build list and also the initial value of the `scene`
        // variable, so the LOAD event works unless a test changes that variable.
        world.Scenes().SetBuildList({{"Hall", "scenes/Hall.json"}}, QUOR_ACTIONS_DATA);
        LoadScene(BridgeScene, "Room");
    }

    // Looks the machine up again on each call and dereferences the result, so it must not be
    // called once the Flow object has been destroyed.
    StateMachine& Flow() { return *StateMachine::Find(*world.FindObject("Flow"), "Flow"); }
    std::string State() { return Flow().CurrentStateName(); }
    // Frames until the machine leaves `state`, at most `limit`.
    int FramesIn(const std::string& state, int limit = 900)
    {
        // The result is 0 when the machine is already in another state. The limit turns a state
        // that never ends into a failed expectation instead of a hanging test.
        int frames = 0;
        while (State() == state && frames < limit) {
            world.Tick();
            ++frames;
        }
        return frames;
    }

    // Built after the base class but before the constructor body, so it already exists while the
    // room loads. A test that expects an empty log therefore clears it first.
    engine::LogCapture log;
};

TEST_F(BridgeActions, ABackgroundAdditiveLoadIsLoggedAndALaterStateActivatesIt)
{
    Flow().SendEvent("LOAD");
    EXPECT_EQ(State(), "Done") << "the load request finishes at entry";
    // Compared with the logged text letter by letter, so the spelling here has to stay the same as
    // in the action's message.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadLevelAdditiveAsyc: Hall"));
    // 120 frames are twice what the activation below needs, so the missing object shows a load
    // held back by activatedWhenFullyLoaded being false, not a slow one.
    Ticks(120);
    EXPECT_EQ(world.FindObject("HallObject"), nullptr) << "the scene waits to be activated";

    Flow().SendEvent("ACTIVATE");
    EXPECT_EQ(State(), "Done");
    int frames = 0;
    // If the object never appears the loop stops at 300, which is far outside the 58 to 62 frames
    // accepted below.
    while (!world.FindObject("HallObject") && frames < 300) {
        world.Tick();
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 2) << "the scene comes in behind the 1 s fade";
    EXPECT_NE(world.FindObject("Flow"), nullptr) << "additive: the room stays";
}

TEST_F(BridgeActions, ASceneNameOutsideTheBuildListIsSkippedWithoutAMessage)
{
    Flow().SetVariable("scene", engine::Value(std::string("Attic")));
    // Drops what was logged during set-up, so the empty log below speaks for this load request
    // alone.
    log.Clear();
    Flow().SendEvent("LOAD");
    EXPECT_EQ(State(), "Done");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BridgeActions, PlaySpeechHoldsItsStateUntilTheLineHasEndedWhenAskedToWait)
{
    // finishesAtEntry says whether the state is left within SendEvent, and speaks whether the
    // controller has a line running right after it. The two are independent: "hello" without
    // waiting finishes while its line still runs.
    struct Case {
        const char* line;
        bool wait;
        bool finishesAtEntry;
        bool speaks;
    };
    const Case cases[] = {
        {"hello", true, false, true},    // held until the speech controller reports the end
        {"hello", false, true, true},    // finishes while the subtitle is still up
        {"stranger", true, false, false}, // Zeravaze: nothing requested, held until another transition
        {"nobody", true, true, true},    // no speaker: finishes, the request still goes out
        {"unknown", true, true, false},  // no text: finishes, the controller shows nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + std::string(c.wait ? " waiting" : " not waiting"));
        // The cases share one world, so each starts by undoing the last. DROP leads out of a Speak
        // state that is still held, as after "stranger"; StopSpeech and 30 frames end a line that
        // outlived its state, as after "nobody". Without this, "unknown" could find the previous
        // line in progress.
        Flow().SendEvent("DROP");
        SpeechController::Instance()->StopSpeech(0.0f);
        Ticks(30);
        Flow().SetVariable("line", engine::Value(std::string(c.line)));
        Flow().SetVariable("wait", engine::Value(c.wait));
        Flow().SendEvent("SPEAK");
        EXPECT_EQ(State() == "Done", c.finishesAtEntry);
        EXPECT_EQ(SpeechController::Instance()->SpeechInProgress(), c.speaks);
        if (c.finishesAtEntry)
            continue;
        // Reached just by "stranger": no line is running that could end, so the state must still
        // be active after all 600 frames.
        if (!c.speaks) {
            EXPECT_EQ(FramesIn("Speak", 600), 600) << "stays active";
            continue;
        }
        // The default limit of 900 frames applies here; the check for "Done" below shows that the
        // state was left and the count did not merely run out.
        const int frames = FramesIn("Speak");
        EXPECT_GT(frames, 30) << "the line takes its time";
        EXPECT_EQ(State(), "Done");
        EXPECT_FALSE(SpeechController::Instance()->SpeechInProgress()) << "the state ends with the line";
    }
}

TEST_F(BridgeActions, ALineThatEndsAfterItsMachineWasDestroyedTouchesNothing)
{
    Flow().SetVariable("line", engine::Value(std::string("hello")));
    Flow().SendEvent("SPEAK");
    ASSERT_TRUE(SpeechController::Instance()->SpeechInProgress());
    // `wait` still has its initial value true, so the action is waiting for the line when its
    // machine goes away. The speech controller sits on another object and carries on.
    world.Destroy(*world.FindObject("Flow"));
    Ticks(600);
    EXPECT_FALSE(SpeechController::Instance()->SpeechInProgress()) << "the line ran out on its own";
}

TEST_F(BridgeActions, LocalizingWritesTheTextAndEmptiesALabelWhoseIdentifierHasNoneAndTheLanguageSwitches)
{
    Flow().SendEvent("LOCALIZE");
    EXPECT_EQ(Flow().FindVariable("text")->value.AsString(), "Welcome");
    // The label starts as "old", so an empty text proves that it was overwritten and not skipped.
    EXPECT_EQ(world.FindObject("Label")->GetComponent<engine::TextLabel>()->Text(), "");
    // French sets language 1 and its FINISHED leads into Localize, which fetches the texts again.
    // Both states run within this one SendEvent, so no frame is needed before the check.
    Flow().SendEvent("FRENCH");
    EXPECT_EQ(Flow().FindVariable("text")->value.AsString(), "Bienvenue");
    EXPECT_EQ(State(), "Done");
}

TEST_F(BridgeActions, TheCursorStateIsSetAndComparedByState)
{
    // Lock sets the cursor and then compares it, in that order. YES leads to Done and NO to Idle,
    // so the state name gives the answer of the comparison.
    Flow().SendEvent("LOCK");
    EXPECT_EQ(InteractionController::Instance()->GetCursorState(), CursorState::Locked);
    EXPECT_EQ(State(), "Done") << "the check sent its true event";
    Flow().SendEvent("DROP");
    EXPECT_EQ(State(), "Done") << "a drop with nothing dragged finishes";
}

TEST_F(BridgeActions, InteractivityAndLayersAreSetInListOrderAndAnEmptyListFinishes)
{
    // Has to come before DISABLE, which moves the doors to layer 5; here the layer must still be
    // the 8 from the scene.
    Flow().SendEvent("NOBODY");
    EXPECT_EQ(State(), "Done");
    EXPECT_EQ(world.FindObject("Door")->Layer(), 8);

    // The first action turns both hotspots off, the second turns Window on again. In the opposite
    // order Window would end up off.
    Flow().SendEvent("DISABLE");
    EXPECT_EQ(State(), "Done");
    EXPECT_FALSE(world.FindObject("Door")->GetComponent<Hotspot>()->Interactable());
    EXPECT_TRUE(world.FindObject("Window")->GetComponent<Hotspot>()->Interactable());
    for (const char* name : {"Door", "Window"})
        EXPECT_EQ(world.FindObject(name)->Layer(), 5) << name;
}

TEST_F(BridgeActions, UnlockingWithoutTheAchievementsComponentIsDroppedAndTheStateGoesOn)
{
    Flow().SendEvent("UNLOCK");
    EXPECT_EQ(State(), "Done");
    EXPECT_FALSE(world.GetSystem<engine::GameServices>().IsUnlocked("CgkQuorVt0Achv0003"));
}

TEST_F(BridgeActions, UnlockingOnAPhoneSendsTheIdentifier)
{
    // Set before the achievements component is loaded, so that it starts up with Android as its
    // platform.
    world.App().platform = engine::Platform::Android;
    // Additive, because a single load would replace the room and the Flow machine that the test
    // still needs.
    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Achievements",
        "components": [{"type": "MobileAchievemements"}]}]})", "Services", engine::LoadSceneMode::Additive), nullptr);
    Ticks(2);
    Flow().SendEvent("UNLOCK");
    EXPECT_TRUE(world.GetSystem<engine::GameServices>().IsUnlocked("CgkQuorVt0Achv0003"));
}

} // namespace
} // namespace actionstest
