/*
 * Runs the PlaySound action inside state machines and checks on which frame it lets its state go.
 * The fixture registers one group and builds a two-state machine, which the first test steps frame
 * by frame for a played, an awaited and an unknown group. The second test loads the action from
 * scene text and races it against a Wait on the same object. Both count whole ticks, so finishing
 * a frame early or late fails them.
 */
#include "AudioFixture.h"
#include "engine/SceneManager.h"
#include "engine/audio/PlaySoundAction.h"
#include "engine/state/StateMachine.h"
#include "engine/state/actions/FlowActions.h"

namespace audiotest {
namespace {

using engine::StateMachine;

class PlaySoundAction : public AudioTest {
protected:
    PlaySoundAction() { Audio().AddSoundGroup(Group("Knock", {"sfx/knock_a.wav"})); }

    // "Play" runs the action, and DONE or the state's end leads to "After".
    StateMachine& MachineWith(std::string group, bool waitForEnd)
    {
        auto& machine = world->CreateObject("Door").AddComponent<StateMachine>();
        machine.AddState("Play");
        machine.AddState("After");
        machine.AddTransition("Play", "DONE", "After");
        auto& play = machine.AddAction<engine::PlaySound>("Play");
        play.soundGroup = engine::FsmValue<std::string>(std::move(group));
        play.waitForEnd = waitForEnd;
        play.finishEvent = engine::FsmEvent("DONE");
        return machine;
    }
};

TEST_F(PlaySoundAction, FinishesOnEntryOrWithWaitForEndOnceTheClipHasPlayed)
{
    struct Case {
        const char* group;
        bool waitForEnd;
        int framesInState; // frames after the entry frame
    };
    // The cases with 0 frames must have left "Play" within the entry tick; the unknown group does
    // so although it is asked to wait. The awaited 0.5 s clip must hold the state until the tick
    // that comes Frames(0.5) after entry.
    for (const Case& c : {Case{"Knock", false, 0}, Case{"Knock", true, Frames(0.5)}, Case{"Knok", true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.group << ", waitForEnd " << c.waitForEnd);
        StateMachine& machine = MachineWith(c.group, c.waitForEnd);
        Tick(); // the machine starts and enters "Play"
        for (int frame = 0; frame < c.framesInState; ++frame) {
            ASSERT_EQ(machine.CurrentStateName(), "Play") << "frame " << frame;
            Tick();
        }
        EXPECT_EQ(machine.CurrentStateName(), "After");
        // The case that does not wait leaves its sound playing, so both the object and the sound
        // go before the next machine is made.
        world->Destroy(machine.GetSceneObject());
        Audio().StopAllSounds();
    }
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(PlaySoundAction, EndsOnTheSameFrameAsAWaitOfTheClipsLengthWhenAuthoredInAScene)
{
    world->Scenes().LoadSceneFromText(R"({"objects": [{"name": "Door", "components": [
        {"type": "StateMachine", "machine": {"states": [
          {"name": "Knock", "transitions": {"DONE": "Heard"}, "actions": [
            {"type": "PlaySound", "settings": {"soundGroup": "Knock", "volume": 0.5, "waitForEnd": true,
                                               "finishEvent": "DONE"}}]},
          {"name": "Heard"}]}},
        {"type": "StateMachine", "settings": {"name": "Clock"}, "machine": {"states": [
          {"name": "Waiting", "transitions": {"FINISHED": "Done"}, "actions": [
            {"type": "Wait", "settings": {"time": 0.5}}]},
          {"name": "Done"}]}}]}]})",
                                      "Hall", engine::LoadSceneMode::Single);
    engine::SceneObject* door = world->FindObject("Door");
    ASSERT_TRUE(door);
    StateMachine* knock = StateMachine::Find(*door, "FSM");
    StateMachine* clock = StateMachine::Find(*door, "Clock");
    ASSERT_TRUE(knock && clock);
    for (int frame = 0; frame < Frames(1.0) && clock->CurrentStateName() != "Done"; ++frame) {
        Tick();
        // The loop tests the clock before it ticks, so the frame on which the clock finishes is
        // compared too.
        EXPECT_EQ(knock->CurrentStateName() == "Heard", clock->CurrentStateName() == "Done") << "frame " << frame;
    }
    // The comparison above also holds while neither machine moves; this line rules out that both
    // stayed put.
    EXPECT_EQ(knock->CurrentStateName(), "Heard");
    EXPECT_EQ(knock->ErrorCheck(), std::vector<std::string>{});
}

} // namespace
} // namespace audiotest
