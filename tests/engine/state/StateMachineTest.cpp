/*
 * Drives engine state machines through a real World, with small recording actions in their states,
 * and checks the order in which hooks run and where events lead. Probe writes its hooks to one
 * list shared by the whole process, which the fixture empties before a test body runs. A test
 * builds states and transitions first, ticks the world to enter the start state, and then sends
 * events or ticks further. Deferring covers callbacks that outlive an entry, and Fader supplies a
 * routine that can be started by name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"
#include "engine/state/actions/FlowActions.h"
#include "engine/state/actions/ObjectActions.h"
#include "engine/state/actions/VariableActions.h"

namespace statetest {
namespace {

using engine::StateMachine;
using engine::Value;
using engine::World;

// The list is static, so probes in different states and machines append to the same sequence.
// Comparing the whole list checks the order across actions, and also that no unexpected call came
// in between.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Notes its hooks, and sends the events it was given when its state is entered.
class Probe : public engine::StateAction {
    // The order in OnEnter matters: events go out first and Finish comes after, so a probe with
    // both set has sent its event before it counts as finished.
    QUOR_OBJECT(Probe, engine::StateAction)

public:
    std::string label = "probe";
    std::vector<std::string> sendOnEnter;
    // Counts the updates of one entry, not of the probe's whole life.
    int finishAfterUpdates = -1; // -1: never finishes; 0: on entry

    void OnEnter() override
    {
        Calls().push_back(label + ":enter");
        // Starts the count again for a state that is entered a second time. Without it a probe set
        // to 1 would count on to 2 and miss its finish.
        _updates = 0;
        for (const std::string& event : sendOnEnter)
            Machine().SendEvent(event);
        // Zero has to be handled here, because the test in OnUpdate increments first and so
        // compares from 1 upwards.
        if (finishAfterUpdates == 0)
            Finish();
    }
    void OnUpdate() override
    {
        Calls().push_back(label + ":update");
        // With finishAfterUpdates at 3 the counter reads 1, 2, 3 and the third update finishes. At
        // -1 the two are not equal, so the probe keeps running.
        if (++_updates == finishAfterUpdates)
            Finish();
    }
    void OnLateUpdate() override { Calls().push_back(label + ":late"); }
    void OnExit() override { Calls().push_back(label + ":exit"); }

private:
    int _updates = 0;
};

QUOR_REGISTER(Probe) { type.Field("label", &Probe::label); }

// Hands a callback wrapped for its entry to whoever may call it later, as a tween or controller would.
class Deferring : public engine::StateAction {
    // The action keeps nothing of the wrapped callback itself. Whether a late call still reaches
    // the counter is decided by the wrapper that WhileEntered returns.
    QUOR_OBJECT(Deferring, engine::StateAction)

public:
    // Not owned. The test must point this at its own vector before the state is entered, since
    // OnEnter uses it without a check.
    std::vector<std::function<void()>>* later = nullptr;
    int calls = 0;

    // The lambda captures this, so calling it unwrapped after the action is gone would touch freed
    // memory. Each entry adds one callback, which lets a test tell entries apart by index.
    void OnEnter() override { later->push_back(WhileEntered([this] { ++calls; })); }
};

QUOR_REGISTER(Deferring) {}

// A component with a routine operation, as a controller's fade would be.
class Fader : public engine::Component {
    QUOR_OBJECT(Fader, engine::Component)

public:
    int steps = 0;
    // The count shows how far the routine has come: 1 once it has started and is waiting, 2 once
    // the wait is over and it has run to its end.
    engine::Routine FadeRoutine()
    {
        ++steps;
        co_await engine::WaitForSeconds(0.25f);
        ++steps;
    }
};

// CallRoutine gets the routine as text, so the name registered here has to match the one a test
// puts in routineName.
QUOR_REGISTER(Fader) { type.Method("FadeRoutine", &Fader::FadeRoutine); }

class StateMachines : public ::testing::Test {
protected:
    // Calls left by an earlier test in the same process would otherwise appear at the front of
    // this test's list.
    StateMachines() { Calls().clear(); }

    StateMachine& Machine(const char* name = "FSM")
    {
        auto& machine = object.AddComponent<StateMachine>();
        machine.SetMachineName(name);
        return machine;
    }
    // The probe is returned so that a caller can still set sendOnEnter. That has to happen before
    // the state is entered.
    Probe& AddProbe(StateMachine& machine, std::string_view state, std::string label, int finishAfter = -1)
    {
        Probe& probe = machine.AddAction<Probe>(state);
        probe.label = std::move(label);
        probe.finishAfterUpdates = finishAfter;
        return probe;
    }

    // Must stay above object, whose initializer creates it in this world; members are initialized
    // in the order they are declared.
    World world;
    engine::SceneObject& object = world.CreateObject("Holder");
};

TEST_F(StateMachines, TheStartStateIsEnteredBeforeTheFirstFrameAndUnknownEventsAreIgnored)
{
    StateMachine& machine = Machine();
    machine.AddState("Idle");
    machine.AddState("Open");
    machine.AddTransition("Idle", "OPEN", "Open");
    AddProbe(machine, "Idle", "idle");
    // Before the first tick no state is current, so the name is empty, and this event does not
    // start the machine early.
    machine.SendEvent("NOBODY LISTENS");
    EXPECT_EQ(machine.CurrentStateName(), "");
    // One tick both enters Idle and runs its update and late update, which gives the first three
    // calls of the list checked below.
    world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Idle");
    machine.SendEvent("SHUT");
    EXPECT_EQ(machine.CurrentStateName(), "Idle");
    machine.SendEvent("OPEN");
    EXPECT_EQ(machine.CurrentStateName(), "Open");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"idle:enter", "idle:update", "idle:late", "idle:exit"}));
    // Entering the start state is recorded as well, so the change caused by OPEN is at index 1.
    // The ignored SHUT leaves no record.
    ASSERT_EQ(machine.RecentTransitions().size(), 2u);
    EXPECT_EQ(machine.RecentTransitions()[1].from, "Idle");
    EXPECT_EQ(machine.RecentTransitions()[1].event, "OPEN");
    EXPECT_EQ(machine.RecentTransitions()[1].to, "Open");
}

TEST_F(StateMachines, EventsSentDuringATransitionWaitForItAndRunInOrder)
{
    StateMachine& machine = Machine();
    machine.AddState("A");
    machine.AddState("B");
    machine.AddState("C");
    machine.AddState("D");
    machine.AddTransition("A", "GO", "B");
    machine.AddTransition("B", "NEXT", "C");
    machine.AddTransition("C", "LAST", "D");
    // Both events are sent while B is still being entered, before b2 has had its turn. Running
    // NEXT at once would leave B with b2 not entered, and LAST has a transition from C but none
    // from B.
    AddProbe(machine, "B", "b").sendOnEnter = {"NEXT", "LAST"};
    AddProbe(machine, "B", "b2");
    AddProbe(machine, "C", "c");
    world.Tick();
    // No tick follows: the chain from A over B and C to D is complete when SendEvent returns. D
    // has no actions and therefore adds no calls.
    machine.SendEvent("GO");
    // Every action of B is entered before NEXT leaves it; LAST then finds C.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b:enter", "b2:enter", "b:exit", "b2:exit", "c:enter", "c:exit"}));
    EXPECT_EQ(machine.CurrentStateName(), "D");
}

TEST_F(StateMachines, AStateTakesItsFinishedTransitionOnceEveryActionHasFinished)
{
    StateMachine& machine = Machine();
    machine.AddState("Work");
    machine.AddState("Rest");
    machine.AddState("Empty");
    machine.AddTransition("Work", engine::FinishedEvent, "Rest");
    machine.AddTransition("Rest", "GO", "Empty");
    machine.AddTransition("Empty", engine::FinishedEvent, "Work");
    // The two finish at different times, quick in frame 1 and slow in frame 3. Work must stay
    // current in between, although one of its actions is done.
    AddProbe(machine, "Work", "quick", 1);
    AddProbe(machine, "Work", "slow", 3);
    world.Tick();
    world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Work");
    // In this third frame slow finishes in its update and the state is left before the late
    // update, so the list has no third slow:late. Both actions get their exit, including quick,
    // which finished two frames earlier.
    world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Rest");
    // A finished action gets no further calls.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"quick:enter", "slow:enter", "quick:update", "slow:update",
                                                 "slow:late", "slow:update", "slow:late", "slow:update",
                                                 "quick:exit", "slow:exit"}));
    // Empties the list so that the next check covers just the second entry into Work.
    Calls().clear();
    // A state without actions has finished as soon as it is entered.
    machine.SendEvent("GO");
    // A single event passes through two states: GO enters Empty, whose immediate FINISHED leads on
    // to Work. No tick has run, so the probes are entered but not updated.
    EXPECT_EQ(machine.CurrentStateName(), "Work");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"quick:enter", "slow:enter"}));
}

TEST_F(StateMachines, AMachineWhoseActionsHaveAllFinishedSleepsAndItsNextEventWakesItIntoTheNewState)
{
    StateMachine& machine = Machine();
    machine.AddState("Idle");
    machine.AddState("Work");
    machine.AddTransition("Idle", "GO", "Work");
    machine.AddTransition("Work", engine::FinishedEvent, "Idle");
    // Finishes on entry, and Idle has no transition for FINISHED. The machine therefore stays in
    // Idle with nothing left to call, which is what lets it sleep.
    AddProbe(machine, "Idle", "idle", 0);
    AddProbe(machine, "Work", "work", 2);
    world.Tick();
    EXPECT_TRUE(machine.IsSleeping(engine::CallsUpdate));
    EXPECT_TRUE(machine.IsSleeping(engine::CallsLateUpdate));
    // A frame spent asleep must leave no trace; a stray update would show between idle:enter and
    // idle:exit in the list.
    world.Tick();
    machine.SendEvent("GO");
    EXPECT_FALSE(machine.IsSleeping(engine::CallsUpdate));
    // The first of these frames gives work:update and work:late. The second gives the finishing
    // update and the way back to Idle, and the third adds nothing because the machine sleeps
    // again.
    world.Tick();
    world.Tick();
    world.Tick();
    // The second update finishes the work, whose FINISHED leads back to the idle state, asleep again.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"idle:enter", "idle:exit", "work:enter", "work:update",
                                                 "work:late", "work:update", "work:exit", "idle:enter"}));
    EXPECT_EQ(machine.CurrentStateName(), "Idle");
    EXPECT_TRUE(machine.IsSleeping(engine::CallsUpdate));
}

TEST_F(StateMachines, EventsSentWhileAnAsleepMachineIsDisabledWaitForItToBeEnabledAgain)
{
    StateMachine& machine = Machine();
    machine.AddState("Idle");
    machine.AddState("Open");
    machine.AddTransition("Idle", "OPEN", "Open");
    // Idle has no actions, so the first tick is enough to put the machine to sleep.
    world.Tick();
    ASSERT_TRUE(machine.IsSleeping(engine::CallsUpdate));
    machine.SetEnabled(false);
    // The event arrives while the machine is both asleep and disabled. It must be neither acted on
    // now nor lost, so the tick that follows leaves Idle current.
    machine.SendEvent("OPEN");
    world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Idle");
    machine.SetEnabled(true);
    // The waiting event is checked after a tick, not straight after SetEnabled.
    world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Open");
}

TEST_F(StateMachines, AFinishedStateLeftByAnEventOfItsOwnActionsDoesNotFinishTheNextState)
{
    // A test that branches on entry and finishes: its event leaves the state before FINISHED comes up.
    StateMachine& machine = Machine();
    machine.AddState("Test");
    machine.AddState("Speak");
    machine.AddState("Done");
    machine.AddTransition("Test", "YES", "Speak");
    machine.AddTransition("Speak", engine::FinishedEvent, "Done");
    // Sends YES and finishes within the same OnEnter, so the machine has both an event and a
    // finished state to deal with.
    AddProbe(machine, "Test", "test", 0).sendOnEnter = {"YES"};
    // Needs two updates of its own. If the finish of Test were credited to Speak, the machine
    // would already be in Done after the first tick.
    AddProbe(machine, "Speak", "speak", 2);
    world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Speak");
    world.Tick();
    world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Done") << "its own FINISHED still leads on";
}

TEST_F(StateMachines, GlobalTransitionsLeadFromEveryState)
{
    StateMachine& machine = Machine();
    machine.AddState("Idle");
    machine.AddState("Busy");
    machine.AddState("Broken");
    machine.AddTransition("Idle", "WORK", "Busy");
    machine.AddGlobalTransition("BREAK", "Broken");
    world.Tick();
    // Moves to Busy first, which declares no transitions, so BREAK can lead out of it through the
    // global one alone.
    machine.SendEvent("WORK");
    machine.SendEvent("BREAK");
    EXPECT_EQ(machine.CurrentStateName(), "Broken");
}

TEST_F(StateMachines, VariablesAreFoundByNameAndKindAndKeepTheirKind)
{
    StateMachine& machine = Machine();
    machine.AddVariable("count", Value(3));
    machine.AddVariable("name", Value("door"));
    // An empty handle fixes the kind of the variable without naming an object, so a handle to a
    // real object can be stored in it later.
    machine.AddVariable("target", engine::ToValue(engine::Handle<engine::SceneObject>()));
    EXPECT_EQ(machine.GetInt("count"), 3);
    // A variable of another kind reads the same as a missing one: no value, and no conversion from
    // the text.
    EXPECT_EQ(machine.GetInt("name"), std::nullopt);
    EXPECT_EQ(machine.GetInt("missing"), std::nullopt);
    EXPECT_EQ(machine.FindVariable("name", engine::ValueType::Int), nullptr);
    EXPECT_TRUE(machine.SetVariable("count", Value(5)));
    // A float is refused even when it holds a whole number, and the stored 5 stays. Setting an
    // unknown name fails too and does not create the variable.
    EXPECT_FALSE(machine.SetVariable("count", Value(5.0f)));
    EXPECT_FALSE(machine.SetVariable("missing", Value(1)));
    EXPECT_EQ(machine.GetInt("count"), 5);
    EXPECT_TRUE(machine.SetVariable("target", engine::ToValue(engine::Handle<engine::SceneObject>(&object))));
    EXPECT_EQ(engine::FromValue<engine::Handle<engine::SceneObject>>(machine.FindVariable("target")->value).Get(), &object);
}

TEST_F(StateMachines, SettingsBoundToVariablesReadAndWriteThem)
{
    StateMachine& machine = Machine();
    machine.AddVariable("source", Value(7));
    machine.AddVariable("copy", Value(0));
    machine.AddState("Copy");
    auto& set = machine.AddAction<engine::SetInt>("Copy");
    // Binding goes by name, so the action reads source and writes copy at the time it runs, not at
    // the time it is set up.
    set.variable.BindVariable("copy");
    set.value.BindVariable("source");
    // Keeps the action running after its first copy. Without it the change of source to 9 would
    // not reach copy, which would stay at 7.
    set.everyFrame = true;
    world.Tick();
    EXPECT_EQ(machine.GetInt("copy"), 7);
    machine.SetVariable("source", Value(9));
    world.Tick();
    EXPECT_EQ(machine.GetInt("copy"), 9);
}

TEST_F(StateMachines, WaitCountsGameTimeOrRealTime)
{
    StateMachine& machine = Machine();
    machine.AddState("GameClock");
    machine.AddState("RealClock");
    machine.AddState("Done");
    auto& gameWait = machine.AddAction<engine::Wait>("GameClock");
    gameWait.time = engine::FsmValue<float>(0.5f);
    // This wait leaves its state by an event of its own, while the one below has none and relies
    // on FINISHED, so both ways out are covered.
    gameWait.finishEvent = engine::FsmEvent("NEXT");
    auto& realWait = machine.AddAction<engine::Wait>("RealClock");
    realWait.time = engine::FsmValue<float>(0.5f);
    realWait.realTime = true;
    machine.AddTransition("GameClock", "NEXT", "RealClock");
    machine.AddTransition("RealClock", engine::FinishedEvent, "Done");
    world.SetTimeScale(0.0f);
    // A frame is a sixtieth of a second, so 60 frames are twice the wait of 0.5 seconds. Staying
    // in GameClock shows that the time scale of 0 holds the wait back.
    for (int frame = 0; frame < 60; ++frame)
        world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "GameClock") << "game time stands still";
    world.SetTimeScale(1.0f);
    // 30 frames at scale 1 make up exactly the 0.5 seconds of the wait.
    for (int frame = 0; frame < 30; ++frame)
        world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "RealClock");
    // Stops game time again, so that the second wait can end by real time alone.
    world.SetTimeScale(0.0f);
    for (int frame = 0; frame < 30; ++frame)
        world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Done") << "real time runs on while paused";
}

TEST_F(StateMachines, CallRoutineStartsARoutineByNameAndCanWaitForItsEnd)
{
    Fader& fader = object.AddComponent<Fader>();
    StateMachine& machine = Machine();
    machine.AddState("Fade");
    machine.AddState("Faded");
    machine.AddState("Missing");
    machine.AddTransition("Fade", "FADED", "Faded");
    machine.AddTransition("Faded", "TRY", "Missing");
    auto& call = machine.AddAction<engine::CallRoutine>("Fade");
    call.behaviour = engine::FsmValue<engine::Handle<engine::Component>>(engine::Handle<engine::Component>(&fader));
    call.routineName = engine::FsmValue<std::string>("FadeRoutine");
    // Holds back FADED until the routine has ended; the state is checked one frame before that end
    // and again right at it.
    call.waitForEnd = true;
    call.finishEvent = engine::FsmEvent("FADED");
    auto& wrong = machine.AddAction<engine::CallRoutine>("Missing");
    // Uses the same component as the working call, so the name of the routine is the one thing
    // that can fail.
    wrong.behaviour = call.behaviour;
    wrong.routineName = engine::FsmValue<std::string>("NoSuchRoutine");

    // The routine runs up to its first wait within this tick, so one step is already counted.
    world.Tick();
    EXPECT_EQ(fader.steps, 1);
    // Started in frame 1, so a quarter second later is frame 16.
    for (int frame = 0; frame < 14; ++frame)
        world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Fade");
    world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Faded");
    EXPECT_EQ(fader.steps, 2);

    // Created just before TRY, so it collects what entering Missing logs. The error is there when
    // SendEvent returns, without a tick.
    engine::LogCapture log;
    machine.SendEvent("TRY");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"CallRoutine: Fader has no routine 'NoSuchRoutine'"}));
}

TEST_F(StateMachines, ACallbackWrappedForAnEntryRunsOnlyWhileThatEntryLasts)
{
    std::vector<std::function<void()>> later;
    StateMachine& machine = Machine();
    machine.AddState("Idle");
    machine.AddState("Busy");
    machine.AddTransition("Idle", "GO", "Busy");
    machine.AddTransition("Busy", "BACK", "Idle");
    machine.AddTransition("Busy", "AGAIN", "Busy");
    Deferring& action = machine.AddAction<Deferring>("Busy");
    action.later = &later;
    world.Tick();

    machine.SendEvent("GO");
    ASSERT_EQ(later.size(), 1u);
    later[0]();
    EXPECT_EQ(action.calls, 1) << "while the state lasts the callback reaches its action";

    // Leaves Busy and enters it again, which adds later[1]. The action is the same object as
    // before, so being entered is not enough: later[0] must know its own entry is over.
    machine.SendEvent("BACK");
    machine.SendEvent("GO");
    ASSERT_EQ(later.size(), 2u);
    later[0]();
    EXPECT_EQ(action.calls, 1) << "a callback of an entry that was left stays dead after the state is entered again";
    later[1]();
    EXPECT_EQ(action.calls, 2);

    // This entry adds later[2], and later[1] goes dead although Busy was the current state before
    // and after.
    machine.SendEvent("AGAIN");
    later[1]();
    EXPECT_EQ(action.calls, 2) << "a transition of the state to itself ends the entry too";

    // The action goes with the object, so its counter must not be read from here on. The last
    // check looks at the vector, which belongs to the test.
    world.Destroy(object);
    world.Tick();
    for (const auto& callback : later)
        callback();
    EXPECT_EQ(later.size(), 3u) << "the callbacks outlive the machine and touch nothing of it";
}

} // namespace
} // namespace statetest
