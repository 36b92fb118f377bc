/*
 * Checks which state actions hear the interface pass and the trigger contacts of the object their
 * machine sits on. Probe actions write what they hear into one shared list, and the tests clear
 * that list, move a crate or tick the World, and compare. The machines are built alike: a state
 * with one probe that keeps running and one that finished on entry, and a second state to leave
 * for. Only unfinished actions of the current state may be heard, and only while their object is
 * active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider3D.h"
#include "engine/render/Renderer.h"
#include "engine/state/StateMachine.h"

namespace statetest {
namespace {

using engine::StateMachine;
using Entries = std::vector<std::string>;

// One list for all probes, since the machine creates them and they have no other way to reach the
// test. It lives as long as the process, so it has to be cleared between tests.
Entries& Heard()
{
    static Entries heard;
    return heard;
}

// Notes the interface pass and the trigger contacts it is given as "label:hook[:other]".
class HookProbe : public engine::StateAction {
    QUOR_OBJECT(HookProbe, engine::StateAction)

public:
    std::string label = "probe";
    bool finishOnEnter = false;
    bool finishInGUI = false;

    void OnEnter() override
    {
        // A finished action stays in its state but should be passed over by the hooks.
        if (finishOnEnter)
            Finish();
    }
    void OnGUI() override
    {
        // Noted before finishing, so the pass in which a probe finishes is still heard.
        Heard().push_back(label + ":gui");
        if (finishInGUI)
            Finish();
    }
    void OnTriggerEnter(engine::Collider& other) override { Note("enter", other.Name()); }
    void OnTriggerStay(engine::Collider& other) override { Note("stay", other.Name()); }
    void OnTriggerExit(engine::Collider& other) override { Note("exit", other.Name()); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("enter2D", other.Name()); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("stay2D", other.Name()); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("exit2D", other.Name()); }

private:
    void Note(const std::string& hook, const std::string& other)
    {
        // Stays come every step; the first one says enough.
        const std::string text = label + ":" + hook + ":" + other;
        // A text is kept once until the list is cleared, so a second enter by the same object
        // would leave no trace.
        if (std::find(Heard().begin(), Heard().end(), text) == Heard().end())
            Heard().push_back(text);
    }
};

// Only the label is registered as a setting; the two flags are set directly from the tests.
QUOR_REGISTER(HookProbe) { type.Field("label", &HookProbe::label); }

class StateMachineHooks : public ::testing::Test {
protected:
    StateMachineHooks()
    {
        // Drops what an earlier test left in the shared list.
        Heard().clear();
        world.App().headless = true;
    }

    // A machine in Watch, whose probes are `watcher` and one that finished on entry; AWAY leads to Away.
    StateMachine& Watching(engine::SceneObject& holder)
    {
        auto& machine = holder.AddComponent<StateMachine>();
        machine.AddState("Watch");
        machine.AddState("Away");
        machine.AddTransition("Watch", "AWAY", "Away");
        machine.AddAction<HookProbe>("Watch").label = "watcher";
        // This probe finishes on entry while the watcher goes on, so the state as a whole stays
        // unfinished and the machine remains in Watch.
        auto& done = machine.AddAction<HookProbe>("Watch");
        done.label = "finished";
        done.finishOnEnter = true;
        machine.AddAction<HookProbe>("Away").label = "away";
        return machine;
    }

    engine::World world;
};

TEST_F(StateMachineHooks, TriggerContactsOfTheMachinesObjectReachTheUnfinishedActionsOfTheCurrentStateOnly)
{
    engine::SceneObject& zone = world.CreateObject("Zone");
    // The zone carries a 3D and a 2D trigger, and the crate a collider of each kind, so one
    // movement produces contacts in both physics systems.
    zone.AddComponent<engine::SphereCollider3D>().SetIsTrigger(true);
    zone.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    StateMachine& machine = Watching(zone);
    engine::SceneObject& crate = world.CreateObject("Crate");
    // 20 units away, so the crate starts out of contact.
    crate.SetPosition({-20.0f, 0.0f, 0.0f});
    crate.AddComponent<engine::BoxCollider3D>();
    crate.AddComponent<engine::BoxCollider2D>();
    // Without gravity the crate stays where the test puts it.
    crate.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
    // Counts steps of the 2D physics and not frames, because a tick need not bring exactly one
    // step.
    const auto steps = [this](int count) {
        auto& physics = world.GetSystem<engine::Physics2D>();
        const long target = physics.StepCount() + count;
        while (physics.StepCount() < target)
            world.Tick();
    };
    steps(1);
    Heard().clear(); // the interface pass of those frames
    // The 2D and 3D steps run in the order of the world's systems, so only what was heard counts.
    const auto contacts = [] {
        Entries found;
        for (const std::string& text : Heard())
            if (text.find(":gui") == std::string::npos)
                found.push_back(text);
        // Sorted so that the order of the two systems does not matter. The expected lists must be
        // sorted too: '2' comes before ':', which puts "enter2D:" ahead of "enter:".
        std::sort(found.begin(), found.end());
        return found;
    };

    crate.SetPosition({0.0f, 0.0f, 0.0f});
    // Several steps in contact, so that a stay can follow the enter; the steps after the crate is
    // moved away bring the exit.
    steps(3);
    crate.SetPosition({-20.0f, 0.0f, 0.0f});
    steps(2);
    EXPECT_EQ(contacts(), (Entries{"watcher:enter2D:Crate", "watcher:enter:Crate", "watcher:exit2D:Crate",
                                   "watcher:exit:Crate", "watcher:stay2D:Crate", "watcher:stay:Crate"}))
        << "the action that finished hears nothing";

    // The state changes while the crate is outside, so the next contact is a fresh enter for the
    // probe in Away.
    machine.SendEvent("AWAY");
    Heard().clear();
    crate.SetPosition({0.0f, 0.0f, 0.0f});
    // One step gives the enter alone; a further one would add stays to the list.
    steps(1);
    EXPECT_EQ(contacts(), (Entries{"away:enter2D:Crate", "away:enter:Crate"})) << "the state left hears nothing";
}

TEST_F(StateMachineHooks, TheRendererRunsTheInterfacePassOfEveryActiveMachineOnceAFrame)
{
    world.GetSystem<engine::Renderer>(); // as the runner makes it; headless here
    engine::SceneObject& holder = world.CreateObject("Holder");
    StateMachine& machine = Watching(holder);
    machine.AddState("Shown");
    // Watch can finish only when the watcher does, so this transition stays unused until the end
    // of the test.
    machine.AddTransition("Watch", engine::FinishedEvent, "Shown");
    engine::SceneObject& hidden = world.CreateObject("Hidden");
    Watching(hidden).AddAction<HookProbe>("Watch").label = "hidden";
    // Both machines enter Watch in this tick, while the second object is still active; what they
    // heard is dropped below.
    world.Tick();
    hidden.SetActive(false);
    Heard().clear();

    world.Tick();
    world.Tick();
    EXPECT_EQ(Heard(), (Entries{"watcher:gui", "watcher:gui"}))
        << "once a frame, not for a finished action nor a machine on an inactive object";

    // The pass is a hook like the others: an action that finishes in it finishes its state.
    for (const auto& action : machine.CurrentState()->actions)
        static_cast<HookProbe&>(*action).finishInGUI = true;
    // The watcher was the last unfinished action in Watch, so when it finishes in the pass, the
    // state finishes and the machine moves on within this tick.
    world.Tick();
    EXPECT_EQ(machine.CurrentStateName(), "Shown");
}

} // namespace
} // namespace statetest
