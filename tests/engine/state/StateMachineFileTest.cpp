/*
 * Takes state machines written as JSON through the scene loader, once to run and many times to
 * fail. The door scene is loaded into a World and driven by events and ticks, so that variables,
 * waits, comparisons, delayed events and references between objects are checked together. The
 * broken scenes go only as far as the parser, which must return no blueprint and an error that
 * gives the file, the path to the faulty value and the reason. Both halves depend on exact names
 * in the JSON, so renaming a setting or an action shows up here.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"

namespace statetest {
namespace {

using engine::LogLevel;
using engine::StateMachine;
using engine::World;

// A door that greets, counts its taps, and on the second one switches the lamp off and tells the lamp.
constexpr const char* DoorScene = R"({
  "objects": [
    {"name": "Door", "components": [{"type": "StateMachine", "settings": {"name": "Door"}, "machine": {
      "variables": [
        {"name": "count", "type": "int", "value": 0},
        {"name": "greeting", "type": "string", "value": "hello from the door"},
        {"name": "lamp", "type": "SceneObject", "value": {"ref": "lamp"}},
        {"name": "levels", "type": "Array<int>", "value": [1, 2]},
        {"name": "where", "type": "Vector2"}
      ],
      "start": "Idle",
      "globalTransitions": {"RESET": "Idle"},
      "states": [
        {"name": "Idle", "transitions": {"TAP": "Greet"}},
        {"name": "Greet", "transitions": {"FINISHED": "Check"}, "actions": [
          {"type": "WriteLog", "settings": {"text": {"var": "greeting"}}},
          {"type": "Wait", "settings": {"time": 0.5}}]},
        {"name": "Check", "transitions": {"AGAIN": "Count", "DONE": "Done"}, "actions": [
          {"type": "IntCompare", "settings": {"integer1": {"var": "count"}, "integer2": 1,
                                              "equal": "DONE", "lessThan": "AGAIN", "greaterThan": "DONE"}}]},
        {"name": "Count", "transitions": {"FINISHED": "Idle"}, "actions": [
          {"type": "SetInt", "settings": {"variable": {"var": "count"}, "value": 1}}]},
        {"name": "Done", "actions": [
          {"type": "SetActive", "settings": {"target": {"var": "lamp"}, "activate": false}},
          {"type": "SendEvent", "settings": {"sendEvent": "LIT", "target": {"ref": "lamp"}, "machineName": "Lamp",
                                             "delay": 0.25}},
          {"type": "WriteLog", "settings": {"text": "done", "level": "Warning"}}]}
      ]}}]},
    {"id": "lamp", "name": "Lamp", "components": [{"type": "StateMachine", "settings": {"name": "Lamp"}, "machine": {
      "states": [{"name": "Dark", "transitions": {"LIT": "Lit"}}, {"name": "Lit"}]}}]}
  ]
})";

TEST(StateMachineFiles, ASceneFileAuthorsAMachineThatRunsThroughRealFrames)
{
    World world;
    engine::LogCapture log;
    // An ASSERT, because the lookups below dereference what they find and need the scene to be
    // there.
    ASSERT_NE(world.Scenes().LoadSceneFromText(DoorScene, "door.json", engine::LoadSceneMode::Single), nullptr);
    StateMachine& door = *StateMachine::Find(*world.FindObject("Door"), "Door");
    StateMachine& lamp = *StateMachine::Find(*world.FindObject("Lamp"), "Lamp");
    // Ticks stand for time here: at 60 a second, 30 of them make half a second.
    const auto ticks = [&](int count) {
        for (int i = 0; i < count; ++i)
            world.Tick();
    };
    // The machine gets a frame to start before it is sent anything.
    ticks(1);
    EXPECT_EQ(door.CurrentStateName(), "Idle");
    EXPECT_EQ(door.FindVariable("levels")->value.AsArray().size(), 2u);
    // "where" is declared without a value, so it must hold the zero vector of its type.
    EXPECT_EQ(door.FindVariable("where", engine::ValueType::Vector2)->value.AsVector2(), (engine::Vector2{0, 0}));

    // The event acts at once: with no tick in between, the door is in Greet and that state's first
    // action has already logged its greeting.
    door.SendEvent("TAP");
    EXPECT_EQ(door.CurrentStateName(), "Greet");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "hello from the door"));
    ticks(30); // the wait of 0.5 s ends; Check finds count 0 < 1, Count sets 1, back to Idle
    EXPECT_EQ(door.CurrentStateName(), "Idle");
    // The literal 1 written by SetInt is what makes the second tap go another way.
    EXPECT_EQ(door.GetInt("count"), 1);

    // The second tap takes the same wait, but now count is 1. IntCompare finds 1 equal to 1 and
    // sends DONE instead of AGAIN, so the door ends in Done and not in Idle.
    door.SendEvent("TAP");
    ticks(30);
    EXPECT_EQ(door.CurrentStateName(), "Done");
    // The lamp is taken by its place among the scene's root objects, which follow the file's
    // order: the door is 0 and the lamp is 1.
    EXPECT_FALSE(world.FindObject("Door")->GetScene().RootObjects()[1]->ActiveSelf()) << "the lamp is switched off";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "done"));
    // The lamp's machine is inactive with its object, so the delayed LIT waits in its queue.
    ticks(15);
    // 15 ticks cover the delay of 0.25 s, so a lamp that was running would have changed by now.
    EXPECT_EQ(lamp.CurrentStateName(), "Dark");
    // Once the object is active again, a single tick is enough for the queued event to be handled.
    lamp.GetSceneObject().SetActive(true);
    world.Tick();
    EXPECT_EQ(lamp.CurrentStateName(), "Lit");

    // Done has no transitions of its own; the way out is the machine's global transition, which
    // holds in whatever state it is.
    door.SendEvent("RESET");
    EXPECT_EQ(door.CurrentStateName(), "Idle");
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(StateMachineFiles, EachBrokenMachineNamesTheFileAndThePlace)
{
    // Wraps a machine in the smallest scene that can hold it, one object with one component, so
    // the paths expected below begin with objects[0].components[0].machine.
    const auto scene = [](const std::string& machine) {
        return R"({"objects": [{"name": "M", "components": [{"type": "StateMachine", "machine": )" + machine + "}]}]}";
    };
    // Each pair is a scene and the full error it must give. The path stops at the faulty value: a
    // bad start state is reported at machine.start, an unknown setting at settings.seconds. A
    // variable bound to a setting must exist and have the setting's type. The last case is written
    // out in full because its fault is the component's type, which the wrapper fixes.
    const std::pair<std::string, std::string> cases[] = {
        {scene(R"({"variables": []})"), "m.json: objects[0].components[0].machine: missing \"states\" (an array of states)"},
        {scene(R"({"states": [{"name": "A"}], "start": "B"})"),
         "m.json: objects[0].components[0].machine.start: no state is named \"B\""},
        {scene(R"({"states": [{"name": "A", "transitions": {"GO": "Nowhere"}}]})"),
         "m.json: objects[0].components[0].machine.states[0].transitions.GO: no state is named \"Nowhere\""},
        {scene(R"({"states": [{"name": "A"}, {"name": "A"}]})"),
         "m.json: objects[0].components[0].machine.states[1].name: two states are named \"A\""},
        {scene(R"({"variables": [{"name": "x", "type": "Integer"}], "states": []})"),
         "m.json: objects[0].components[0].machine.variables[0].type: unknown variable type \"Integer\" (bool, int, "
         "float, string, Vector2, Vector3, Color, Rect, Quaternion, SceneObject, a component or enumeration name, "
         "Array<...>)"},
        {scene(R"({"variables": [{"name": "x", "type": "int", "value": "three"}], "states": []})"),
         "m.json: objects[0].components[0].machine.variables[0].value: expected an integer"},
        {scene(R"({"states": [{"name": "A", "actions": [{"type": "Teleport"}]}]})"),
         "m.json: objects[0].components[0].machine.states[0].actions[0].type: unknown StateAction type \"Teleport\""},
        {scene(R"({"states": [{"name": "A", "actions": [{"type": "Wait", "settings": {"seconds": 1}}]}]})"),
         "m.json: objects[0].components[0].machine.states[0].actions[0].settings.seconds: unknown setting of Wait"},
        {scene(R"({"states": [{"name": "A", "actions": [{"type": "Wait", "settings": {"time": {"var": "t"}}}]}]})"),
         "m.json: objects[0].components[0].machine.states[0].actions[0].settings.time: this machine has no variable "
         "\"t\""},
        {scene(R"({"variables": [{"name": "t", "type": "string"}],
                   "states": [{"name": "A", "actions": [{"type": "Wait", "settings": {"time": {"var": "t"}}}]}]})"),
         "m.json: objects[0].components[0].machine.states[0].actions[0].settings.time: the variable \"t\" is a "
         "string, not a float"},
        {scene(R"({"states": [{"name": "A", "actions": [{"type": "SetActive", "settings": {"target": "self"}}]}]})"),
         "m.json: objects[0].components[0].machine.states[0].actions[0].settings.target: expected {\"ref\": "
         "\"<id>\"} or null"},
        {R"({"objects": [{"components": [{"type": "Probe", "machine": {"states": []}}]}]})",
         "m.json: objects[0].components[0].type: unknown Component type \"Probe\""},
    };
    for (const auto& [json, error] : cases) {
        // The name passed along with the text is what the parser puts at the head of its errors.
        const engine::SceneFileResult result = engine::ParseSceneText(json, "m.json");
        // A fault anywhere means no blueprint at all, not one with the faulty part left out.
        EXPECT_EQ(result.blueprint, nullptr) << json;
        // The whole text is compared, so a change of wording in the parser, or a new type in its
        // list of variable types, must be repeated in the table above.
        EXPECT_EQ(result.error, error) << json;
    }
}

} // namespace
} // namespace statetest
