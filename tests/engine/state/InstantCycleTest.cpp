/*
 * Builds state machines whose states lead on without waiting and checks that one frame still comes
 * to an end. Cycles arise in two ways: empty states that finish at once, and actions that send an
 * event on entry. The engine is expected to stop such a ring after a bound, log the states it goes
 * round, and resume in the next frame, while a short chain runs through unhindered. The machines
 * share one object, and senders find their receiver by machine name.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"
#include "engine/state/actions/FlowActions.h"

namespace statetest {
namespace {

using engine::FinishedEvent;
using engine::LogLevel;
using engine::StateMachine;

class InstantCycles : public ::testing::Test {
protected:
    StateMachine& Machine(const char* name)
    {
        auto& machine = object.AddComponent<StateMachine>();
        machine.SetMachineName(name);
        return machine;
    }
    // A state whose one action sends `event` to the machine `to` on entry.
    void Sender(StateMachine& machine, const char* state, const char* event, const char* to)
    {
        // The state is added first because AddAction refers to it by name.
        machine.AddState(state);
        auto& send = machine.AddAction<engine::SendEvent>(state);
        send.sendEvent = engine::FsmEvent(event);
        send.machineName = engine::FsmValue<std::string>(to);
    }
    std::size_t TransitionsOfLastFrame(const StateMachine& machine) const
    {
        std::size_t count = 0;
        // Compares each record's frame with the current frame count, so it must be called after
        // the tick in question and before the next one.
        for (const engine::TransitionRecord& record : machine.RecentTransitions())
            count += record.frame == world.GetTime().frameCount ? 1 : 0;
        return count;
    }

    engine::World world;
    // Created from world, so it has to be declared after it: members are initialised in order of
    // declaration.
    engine::SceneObject& object = world.CreateObject("Loop");
    engine::LogCapture log;
};

TEST_F(InstantCycles, TwoEmptyStatesFinishingIntoEachOtherStopAfterTheBoundAndGoOnNextFrame)
{
    StateMachine& machine = Machine("Ring");
    // A state without actions has nothing to wait for and finishes as soon as it is entered, so
    // these two hand over to each other endlessly.
    machine.AddState("A");
    machine.AddState("B");
    machine.AddTransition("A", FinishedEvent, "B");
    machine.AddTransition("B", FinishedEvent, "A");
    world.Tick();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"State machine 'Ring' on 'Loop': more than 1000 transitions in one frame, "
                                        "going round A -> B -> A; the rest waits for the next frame (does a "
                                        "FINISHED or an event on entry lead back at once?)"}));
    // Whether the bound falls in A or in B is left open; the machine must only be in some state
    // when it stops.
    const std::string stoppedIn = machine.CurrentStateName();
    world.Tick();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "one line for a run of frames, not one a frame";
    EXPECT_GT(TransitionsOfLastFrame(machine), 0u) << "the machine goes on in the next frame";
    EXPECT_FALSE(stoppedIn.empty());
}

TEST_F(InstantCycles, AStateFinishingIntoItselfIsCaughtAndNamed)
{
    StateMachine& machine = Machine("Self");
    machine.AddState("Spin");
    machine.AddTransition("Spin", FinishedEvent, "Spin");
    world.Tick();
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Only the parts that name the machine, the object and the ring are looked for, so the rest of
    // the wording is left to the test above.
    EXPECT_NE(errors[0].find("'Self' on 'Loop'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("going round Spin -> Spin;"), std::string::npos) << errors[0];
}

TEST_F(InstantCycles, TwoMachinesSendingEachOtherEventsOnEntryAreCaughtAndTheFrameEnds)
{
    // GO runs back and forth: entering P1 sends it to Pong, which moves from Q1 to Q2; entering Q2
    // sends it to Ping, which moves from P1 to P2, and so on without a frame in between.
    StateMachine& ping = Machine("Ping");
    Sender(ping, "P1", "GO", "Pong");
    Sender(ping, "P2", "GO", "Pong");
    ping.AddTransition("P1", "GO", "P2");
    ping.AddTransition("P2", "GO", "P1");
    StateMachine& pong = Machine("Pong");
    Sender(pong, "Q1", "GO", "Ping");
    Sender(pong, "Q2", "GO", "Ping");
    pong.AddTransition("Q1", "GO", "Q2");
    pong.AddTransition("Q2", "GO", "Q1");
    world.Tick();
    world.Tick();
    const auto errors = log.Texts(LogLevel::Error);
    // How many lines appear is left open, since two machines are involved; at least one must.
    ASSERT_FALSE(errors.empty());
    // Either machine may be the one that reaches the bound, and its ring may be named from either
    // state, which makes four valid texts.
    EXPECT_TRUE(errors[0].find("going round P1 -> P2 -> P1;") != std::string::npos ||
                errors[0].find("going round P2 -> P1 -> P2;") != std::string::npos ||
                errors[0].find("going round Q1 -> Q2 -> Q1;") != std::string::npos ||
                errors[0].find("going round Q2 -> Q1 -> Q2;") != std::string::npos)
        << errors[0];
}

TEST_F(InstantCycles, AMachineLeadingOnAFewTimesInAFrameIsLeftAlone)
{
    StateMachine& machine = Machine("Chain");
    for (const char* state : {"One", "Two", "Three", "Done"})
        machine.AddState(state);
    // Three transitions in one frame are far below the bound of 1000, and Done has no transition
    // for the finished event, so the chain ends there.
    machine.AddTransition("One", FinishedEvent, "Two");
    machine.AddTransition("Two", FinishedEvent, "Three");
    machine.AddTransition("Three", FinishedEvent, "Done");
    world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Done");
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

} // namespace
} // namespace statetest
