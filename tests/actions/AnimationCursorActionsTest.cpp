/*
 * Runs one scene per test, with a door Animator, a text label and a machine named Flow, and checks
 * the actions that set animation triggers, label text and the cursor. A test sends Flow an event
 * that enters a state with one action, then looks at where the machine stands: Done means that the
 * action has finished, the entered state that it is still at work. Waiting times are counted in
 * world ticks. The cursor is static state outside the world, so the fixture resets it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/render/Cursor.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/state/StateMachine.h"
#include "engine/text/TextLabel.h"

namespace actionstest {
namespace {

namespace fs = std::filesystem;
using engine::Cursor;
using engine::CursorLockMode;
using engine::LogLevel;
using engine::StateMachine;

// A door whose Open trigger leads from Closed into a 0.5 s Opening, then on to Open; Knock starts the
// 1 s Closed again; Jam is a trigger no transition takes. A machine enters a state per request by global transitions.
constexpr const char* DoorScene = R"({
  "assets": [
    {"id": "hand", "type": "TextureAsset", "name": "Hand", "settings": {"file": "cursors/hand"}},
    {"id": "doorController", "type": "AnimatorController", "name": "Door", "controller": {
      "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Jam", "type": "Trigger"}, {"name": "Knock", "type": "Trigger"}],
      "states": [
        {"name": "Closed", "transitions": [{"to": "Opening", "conditions": [{"parameter": "Open", "mode": "If"}]},
                                           {"to": "Closed", "conditions": [{"parameter": "Knock", "mode": "If"}]}]},
        {"name": "Opening", "length": 0.5, "transitions": [{"to": "Open", "exitTime": 1}]},
        {"name": "Open"}]}}],
  "objects": [
  {"id": "door", "name": "Door", "components": [{"type": "Animator", "settings": {"controller": {"ref": "doorController"}}}]},
  {"name": "Sign", "components": [{"id": "sign", "type": "TextLabel", "settings": {"text": "Closed"}}]},
  {"name": "Flow", "components": [{"type": "StateMachine", "settings": {"name": "Flow"}, "machine": {
    "variables": [{"name": "words", "type": "string", "value": "Mind the door"}],
    "start": "Idle",
    "globalTransitions": {"OPEN": "Open", "KNOCK": "Knock", "JAM": "Jam", "QUICK": "Quick", "SIGN": "Sign", "HIDE": "Hide",
                          "POINT": "Point", "IDLE": "Idle"},
    "states": [
      {"name": "Idle"}, {"name": "Done"},
      {"name": "Open", "transitions": {"OPENED": "Done"}, "actions": [
        {"type": "SetAnimTriggerEx", "settings": {"targetObject": {"ref": "door"}, "trigger": "Open", "finishEvent": "OPENED"}}]},
      {"name": "Knock", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "SetAnimTriggerEx", "settings": {"targetObject": {"ref": "door"}, "trigger": "Knock"}}]},
      {"name": "Jam", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "SetAnimTriggerEx", "settings": {"targetObject": {"ref": "door"}, "trigger": "Jam"}}]},
      {"name": "Quick", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "SetAnimTriggerEx", "settings": {"targetObject": {"ref": "door"}, "trigger": "Open", "waitForTheEnd": false}}]},
      {"name": "Sign", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "SetTextLabel", "settings": {"textUI": {"ref": "sign"}, "text": {"var": "words"}}}]},
      {"name": "Hide", "actions": [{"type": "SetCursorMode"}]},
      {"name": "Point", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "SetCursorMode", "settings": {"cursorTexture": {"ref": "hand"}, "hotSpot": [4, 2], "lockMode": "ConfinedToGameWindow",
                                               "updateType": "Once", "hideCursor": false, "renderMode": "ForceSoftware"}}]}
    ]}}]}
]})";

class AnimationCursorActions : public ::testing::Test {
protected:
    AnimationCursorActions()
    {
        engine::Log::SetConsoleEnabled(false);
        // Without this, a cursor image or lock left behind by an earlier test in the same process
        // would still be set here.
        Cursor::Reset();
        folder = fs::temp_directory_path() / ("quor-anim-cursor-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // The image has to be on disk before the scene loads, since the scene's `hand` asset names
        // cursors/hand under the data path, without the file ending.
        fs::create_directories(folder / "cursors");
        std::string error;
        // Four bytes for each of 8 x 6 pixels make 192, all 255: an opaque white picture. Its
        // width of 8 is what the cursor test later recognises it by.
        EXPECT_TRUE((engine::Image{8, 6, std::vector<std::uint8_t>(8 * 6 * 4, 255)}.SavePng(
            (folder / "cursors" / "hand.png").string(), error)))
            << error;
        world.App().headless = true;
        world.App().dataPath = folder.string();
        world.GetSystem<engine::Renderer>(); // its interface pass drives GuiPass, as in the game
        EXPECT_NE(world.Scenes().LoadSceneFromText(DoorScene, "Door", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }
    ~AnimationCursorActions() override
    {
        Cursor::Reset();
        fs::remove_all(folder);
    }

    StateMachine& Flow() { return *StateMachine::Find(*world.FindObject("Flow"), "Flow"); }
    std::string State() { return Flow().CurrentStateName(); }
    // The door is looked up by name and dereferenced on each call, so this must not be used after
    // a test has destroyed it.
    engine::Animator& Door() { return *world.FindObject("Door")->GetComponent<engine::Animator>(); }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Tick();
    }
    // Ticks until Flow leaves `state` and returns the number of frames that took, 0 if it was not
    // there to begin with. The limit turns a wait that never ends into a failed comparison instead
    // of a hanging test.
    int FramesIn(const std::string& state, int limit = 300)
    {
        int frames = 0;
        while (State() == state && frames < limit) {
            world.Tick();
            ++frames;
        }
        return frames;
    }

    fs::path folder;
    // Declared before `world`, so it is built earlier and destroyed later, and it captures what
    // the world logs during its whole life.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(AnimationCursorActions, AnAnimationTriggerFinishesWhenTheNewStatesFirstPlayEnds)
{
    Flow().SendEvent("OPEN");
    // Sending the event only sets the trigger; the animator does not move until the world ticks.
    EXPECT_EQ(Door().CurrentStateName(), "Closed");
    const int frames = FramesIn("Open");
    EXPECT_EQ(State(), "Done") << "finishEvent leads out";
    // The trigger is taken in the door's next update; Opening then plays 0.5 s, 30 frames.
    EXPECT_GE(frames, 30);
    // Two frames of slack cover taking the trigger at the start and noticing the end of the play.
    EXPECT_LE(frames, 32);
    // Opening moves on to Open at its exit time, so when the wait ends the door may be in either
    // state.
    EXPECT_TRUE(Door().GetCurrentAnimatorStateInfo(0).IsName("Opening") || Door().CurrentStateName() == "Open");
}

TEST_F(AnimationCursorActions, ATriggerThatStartsTheSameStateAgainFinishesWhenThatNewPlayEnds)
{
    // About 40 of the 60 frames of the first play are then left, so an action that waited for the
    // old play would fall short of the lower bound below.
    Ticks(20); // a third of the way into Closed
    Flow().SendEvent("KNOCK");
    const int frames = FramesIn("Knock");
    EXPECT_EQ(State(), "Done");
    EXPECT_GE(frames, 60) << "the whole second of the new play, not the rest of the old one";
    EXPECT_LE(frames, 62);
}

TEST_F(AnimationCursorActions, ATriggerNoTransitionTakesFinishesWithAWarningInsteadOfWaitingForever)
{
    Flow().SendEvent("JAM");
    // No tick has run since the event, so the action found at entry that the trigger leads
    // nowhere.
    EXPECT_EQ(State(), "Done");
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "SetAnimTriggerEx in state 'Jam' of state machine 'Flow' on 'Flow': no transition from state "
                             "'Closed' or from any state takes the trigger 'Jam', so nothing would end the wait; finishing now"));
}

TEST_F(AnimationCursorActions, AWaitWhoseAnimatorIsDestroyedEndsWithItsFinishEvent)
{
    Flow().SendEvent("OPEN");
    // This frame lets the door take the trigger, so the action is waiting on the play when its
    // animator disappears.
    world.Tick();
    world.Destroy(*world.FindObject("Door"));
    // The full play would take some 30 frames, so leaving within 2 shows that the loss of the
    // animator ended the wait. A wait that went on would return the limit of 5 and fail.
    EXPECT_LE(FramesIn("Open", 5), 2);
    EXPECT_EQ(State(), "Done");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetAnimTriggerEx in state 'Open' of state machine 'Flow' on 'Flow': the "
                                                "Animator went away or was switched off before its state played "
                                                "through; finishing now"));
}

TEST_F(AnimationCursorActions, WithoutWaitingTheTriggerIsSetAndTheActionFinishesAtEntry)
{
    Flow().SendEvent("QUICK");
    // Done is reached without a tick, and the trigger still takes effect in the frame that
    // follows.
    EXPECT_EQ(State(), "Done");
    world.Tick();
    EXPECT_EQ(Door().CurrentStateName(), "Opening");
}

TEST_F(AnimationCursorActions, ATextLabelTakesTheText)
{
    Flow().SendEvent("SIGN");
    EXPECT_EQ(State(), "Done");
    // The label starts with "Closed", so this text can only have come from the machine's `words`
    // variable.
    EXPECT_EQ(world.FindObject("Sign")->GetComponent<engine::TextLabel>()->Text(), "Mind the door");
}

TEST_F(AnimationCursorActions, TheDefaultCursorSetupHidesTheCursorInEveryInterfacePassAndLeavingRestoresIt)
{
    // Confined differs from the None that the action applies, so the last check can tell a
    // restored lock from one that was left as the action set it.
    Cursor::SetLockState(CursorLockMode::Confined);
    Flow().SendEvent("HIDE");
    EXPECT_FALSE(Cursor::Visible());
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
    EXPECT_EQ(Cursor::Image(), nullptr);
    // The cursor is shown by hand so that the next frame has something to undo; otherwise the
    // check would also pass for an action that hides it just once, at entry.
    Cursor::SetVisible(true);
    world.Tick();
    EXPECT_FALSE(Cursor::Visible()) << "applied again in the frame's interface pass";
    EXPECT_EQ(State(), "Hide") << "it never finishes by itself";

    Flow().SendEvent("IDLE");
    EXPECT_TRUE(Cursor::Visible()) << "leaving the state gives the cursor back";
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
}

TEST_F(AnimationCursorActions, ACursorSetUpOnceKeepsItsImageHotSpotAndLockAfterTheState)
{
    Flow().SendEvent("POINT");
    // The action finishes at entry, so Flow has already left Point and the checks below see what
    // remains after the exit: unlike in the test above, nothing is given back.
    EXPECT_EQ(State(), "Done");
    // An assertion that ends the test, because the next line dereferences the image.
    ASSERT_NE(Cursor::Image(), nullptr);
    EXPECT_EQ(Cursor::Image()->Width(), 8) << "the scene's TextureAsset";
    EXPECT_EQ(Cursor::HotSpot(), (engine::Vector2{4.0f, 2.0f}));
    EXPECT_EQ(Cursor::Mode(), engine::CursorMode::ForceSoftware);
    // The scene's "ConfinedToGameWindow" is the action's own name for this lock mode.
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
    EXPECT_TRUE(Cursor::Visible());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

} // namespace
} // namespace actionstest
