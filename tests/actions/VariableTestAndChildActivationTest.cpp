/*
 * Loads one scene into a headless world and drives its Flow machine by events, to check how
 * FsmIntTest compares an int held by a machine on another object and how ActivateChildren switches
 * an object's descendants. The settings that vary are bound to Flow's own variables, so a test
 * writes a variable first and then sends the event that enters the state. The outcome of a
 * comparison shows as the state Flow ends in, the outcome of a switch as a string of active flags.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "actions/ActivateChildren.h"
#include "actions/FsmIntTest.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"

namespace actionstest {
namespace {

using engine::StateMachine;
using engine::Value;

// Score carries two machines with a "points" variable each; Box has children two levels deep. Flow's
// Test state compares one of Score's machines with `limit`; Show switches Box's children.
constexpr const char* Scene = R"({"objects": [
  {"id": "Score", "name": "Score", "components": [
    {"type": "StateMachine", "settings": {"name": "Points"}, "machine": {
      "variables": [{"name": "points", "type": "int", "value": 5}], "states": [{"name": "Hold"}]}},
    {"type": "StateMachine", "settings": {"name": "Lives"}, "machine": {
      "variables": [{"name": "points", "type": "int", "value": 1}], "states": [{"name": "Hold"}]}}]},
  {"id": "Box", "name": "Box", "children": [
    {"name": "A", "active": false, "children": [
      {"name": "A1", "active": false, "children": [{"name": "A1x"}]}]},
    {"name": "B", "active": false, "children": [{"name": "B1", "active": false}]}]},
  {"name": "Flow", "components": [{"type": "StateMachine", "settings": {"name": "Flow"}, "machine": {
    "variables": [
      {"name": "machineName", "type": "string", "value": "Points"},
      {"name": "variable", "type": "string", "value": "points"},
      {"name": "limit", "type": "int", "value": 3},
      {"name": "on", "type": "bool", "value": true},
      {"name": "depth", "type": "int", "value": 0}],
    "start": "Idle",
    "globalTransitions": {"TEST": "Test", "WATCH": "Watch", "SHOW": "Show", "IDLE": "Idle"},
    "states": [
      {"name": "Idle"}, {"name": "Equal"}, {"name": "Less"}, {"name": "Greater"},
      {"name": "Test", "transitions": {"EQ": "Equal", "LT": "Less", "GT": "Greater"}, "actions": [
        {"type": "FsmIntTest", "settings": {"targetObject": {"ref": "Score"}, "fsmName": {"var": "machineName"},
          "variableName": {"var": "variable"}, "integer1": {"var": "limit"},
          "equal": "EQ", "lessThan": "LT", "greaterThan": "GT"}}]},
      {"name": "Watch", "transitions": {"EQ": "Equal"}, "actions": [
        {"type": "FsmIntTest", "settings": {"targetObject": {"ref": "Score"}, "fsmName": "Points",
          "variableName": "points", "integer1": {"var": "limit"}, "equal": "EQ", "everyFrame": true}}]},
      {"name": "Show", "actions": [
        {"type": "ActivateChildren", "settings": {"targetObject": {"ref": "Box"}, "activate": {"var": "on"},
          "recursiveDepth": {"var": "depth"}, "resetOnExit": true}}]}
    ]}}]}
]})";

// GoogleTest builds a new fixture for each test, so renames and destroyed machines do not carry
// over. The helpers look machines up again at each call, which keeps them right after a rename.
class VariableTestAndChildActivation : public testing::Test {
protected:
    VariableTestAndChildActivation()
    {
        engine::Log::SetConsoleEnabled(false);
        world.App().headless = true;
        EXPECT_NE(world.Scenes().LoadSceneFromText(Scene, "Test", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }

    StateMachine& Flow() { return *StateMachine::Find(*world.FindObject("Flow"), "Flow"); }
    StateMachine& ScoreMachine(const char* name) { return *StateMachine::Find(*world.FindObject("Score"), name); }
    // The state Test leads to.
    std::string Test()
    {
        // Going through Idle gives each run the same starting point. The comparison and the
        // transition it causes both happen inside SendEvent, so no Tick is needed; if no event
        // were sent, the result would be "Test".
        Flow().SendEvent("IDLE");
        Flow().SendEvent("TEST");
        return Flow().CurrentStateName();
    }
    // Box's descendants by name, inactive ones included.
    engine::SceneObject& Child(std::string_view name)
    {
        engine::SceneObject& box = *world.FindObject("Box");
        engine::SceneObject* a = box.FindChild("A");
        engine::SceneObject* a1 = a->FindChild("A1");
        engine::SceneObject* b = box.FindChild("B");
        for (engine::SceneObject* found : {a, a1, a1->FindChild("A1x"), b, b->FindChild("B1")})
            if (found->Name() == name)
                return *found;
        throw std::runtime_error("no child named " + std::string(name));
    }
    // Whether each of A, A1, A1x, B, B1 is active itself, as a string of 0s and 1s.
    std::string Flags()
    {
        std::string flags;
        // ActiveSelf is an object's own flag and ignores its parents: A1x can count as 1 while A
        // and A1 above it are off.
        for (const char* name : {"A", "A1", "A1x", "B", "B1"})
            flags += Child(name).ActiveSelf() ? '1' : '0';
        return flags;
    }

    engine::World world;
};

TEST_F(VariableTestAndChildActivation, FsmIntTestSendsOneEventAsTheOtherMachinesIntCompares)
{
    const std::pair<int, const char*> cases[] = {{5, "Greater"}, {3, "Equal"}, {-2, "Less"}};
    for (const auto& [points, state] : cases) {
        // Lives also has a points variable and keeps it at 1, so reading the wrong machine would
        // give Less even for 5 against the limit of 3.
        ScoreMachine("Points").SetVariable("points", Value(points));
        EXPECT_EQ(Test(), state) << points << " against 3";
    }
}

TEST_F(VariableTestAndChildActivation, FsmIntTestEveryFrameSeesAChangeInALaterFrame)
{
    // Entry compares 5 with 3, but Watch names an event for equality alone, so the machine stays
    // there. The 3 written later is noticed on the Tick that follows.
    Flow().SendEvent("WATCH");
    world.Tick();
    EXPECT_EQ(Flow().CurrentStateName(), "Watch");
    ScoreMachine("Points").SetVariable("points", Value(3));
    world.Tick();
    EXPECT_EQ(Flow().CurrentStateName(), "Equal");
}

TEST_F(VariableTestAndChildActivation, AMissingVariableComparesTheValueReadBefore)
{
    EXPECT_EQ(Test(), "Greater");
    // Score has no variable of this name. Its points are set to 0 as well, so a fresh read would
    // give Less, and Greater has to come from the 5 kept from the first run.
    Flow().SetVariable("variable", Value("nothing"));
    ScoreMachine("Points").SetVariable("points", Value(0));
    EXPECT_EQ(Test(), "Greater") << "5 was read last";
}

TEST_F(VariableTestAndChildActivation, ARenamedMachineOrAChangedNameIsLookedUpAgain)
{
    EXPECT_EQ(Test(), "Greater"); // Points: 5
    // The old holder gives up the name first, so the two machines never share it. A lookup
    // remembered without checking the name would still reach the 5 and give Greater.
    ScoreMachine("Points").SetMachineName("Old");
    ScoreMachine("Lives").SetMachineName("Points");
    EXPECT_EQ(Test(), "Less") << "the machine now named Points holds 1";

    Flow().SetVariable("machineName", Value("Old"));
    EXPECT_EQ(Test(), "Greater");
}

TEST_F(VariableTestAndChildActivation, ADestroyedMachineIsNotReadAfterwards)
{
    EXPECT_EQ(Test(), "Greater");
    world.Destroy(ScoreMachine("Points"));
    world.Tick(); // frees it
    ScoreMachine("Lives").SetMachineName("Points");
    EXPECT_EQ(Test(), "Less");
    world.Destroy(ScoreMachine("Points"));
    world.Tick();
    EXPECT_EQ(Test(), "Less") << "with no machine left the value read before is compared";
}

TEST_F(VariableTestAndChildActivation, ActivateChildrenSwitchesTheLevelsItIsAskedFor)
{
    // Depth 0 switches the direct children, 1 goes one level further and -1 goes all the way down.
    // A1x is active to begin with, so the cases that activate cannot tell 1 from -1; the ones that
    // deactivate can, with 00100 against 00000.
    struct Case {
        int depth;
        bool activate;
        const char* flags; // A A1 A1x B B1, from 0 1 1 0 0 ... as the scene starts
    };
    const Case cases[] = {{0, true, "10110"}, {1, true, "11111"}, {-1, true, "11111"},
                          {-1, false, "00000"}, {1, false, "00100"}};
    for (const Case& c : cases) {
        for (const auto& [name, active] : {std::pair{"A", false}, {"A1", false}, {"A1x", true}, {"B", false}, {"B1", false}})
            Child(name).SetActive(active);
        Flow().SetVariable("depth", Value(c.depth));
        Flow().SetVariable("on", Value(c.activate));
        Flow().SendEvent("SHOW");
        EXPECT_EQ(Flags(), c.flags) << "depth " << c.depth << ", activate " << c.activate;
        EXPECT_TRUE(world.FindObject("Box")->ActiveSelf()) << "the parent itself is left alone";
        // Leaving Show triggers resetOnExit. Done here, the undo comes before the next case sets
        // its flags and cannot overwrite them.
        Flow().SendEvent("IDLE");
    }
}

TEST_F(VariableTestAndChildActivation, LeavingUndoesExactlyWhatEntrySetWhateverTheSettingsSayNow)
{
    Flow().SetVariable("depth", Value(1));
    Flow().SendEvent("SHOW");
    EXPECT_EQ(Flags(), "11111");
    engine::SceneObject& late = world.CreateObject("Late");
    late.SetParent(&Child("A"));

    // With these values a fresh walk on exit would reach all levels, A1x and Late included. The
    // expected flags need a record made on entry.
    Flow().SetVariable("on", Value(false));
    Flow().SetVariable("depth", Value(-1));
    Flow().SendEvent("IDLE");
    EXPECT_EQ(Flags(), "00100") << "the four switched on are switched off; A1x, below the depth, keeps its flag";
    EXPECT_TRUE(late.ActiveSelf()) << "an object that came later was not switched, so it is not switched back";
}

} // namespace
} // namespace actionstest
