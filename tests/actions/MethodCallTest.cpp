/*
 * Checks calls to a component's operations by name from a state machine, with typed parameters and
 * a typed place for the result. The Abacus component counts its calls, which separates "called but
 * not stored" from "never called". The run-time tests send an event, which enters a state holding
 * the call, and then read the variables, the count and the error log. Further tests repeat this on
 * a hotspot and the speech controller. Two table-driven suites work without running the call: one
 * asks the machine for its setting errors, the other reads scene text and compares the parse
 * error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "LocalizedSceneTest.h"
#include "actions/SimpleCallMethod.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"
#include "engine/ui/UIText.h"
#include "interaction/Hotspot.h"
#include "interaction/Pickable.h"
#include "localization/SpeechController.h"

namespace actionstest {

// A component with operations of several signatures, counting its calls.
class Abacus final : public engine::Component {
    QUOR_OBJECT(Abacus, engine::Component)

public:
    // Takes two ints and returns one, which makes it the plain case: both parameters and the
    // result can be bound to int variables.
    int Add(int a, int b)
    {
        ++calls;
        return a + b;
    }
    // The one operation with a float parameter and a float result. The tests offer it an int
    // parameter to show that values are not converted on the way in.
    float Half(float value)
    {
        ++calls;
        return value / 2.0f;
    }
    // Empties the array it is given, so a test sees whether that was the variable's own.
    int Sum(std::vector<int> numbers)
    {
        ++calls;
        // Added up before the array is emptied; the other way round the result would be 0.
        const int sum = std::accumulate(numbers.begin(), numbers.end(), 0);
        numbers.clear();
        return sum;
    }
    // Returns nothing, so it also serves the case where a result is asked for and there is none.
    // It keeps a handle to the object, which the test compares with the real one.
    void Mark(engine::Handle<engine::SceneObject> object)
    {
        ++calls;
        marked = object;
    }
    // Has no instance and so cannot count its call; a test can only judge it by its result.
    static int Twice(int value) { return 2 * value; }
    // Not registered: scene data cannot reach it.
    void Hidden() { ++calls; }

    // Raised by each non-static operation, the unregistered one included, so 0 means that none of
    // them ran on this component.
    int calls = 0;
    engine::Handle<engine::SceneObject> marked;
};

// The strings are the names that scene data gives as methodName. An operation left out here is
// reported as unknown even though the class has it, as Hidden shows, so a new one needs its own
// entry.
QUOR_REGISTER(Abacus)
{
    type.Method("Add", &Abacus::Add)
        .Method("Half", &Abacus::Half)
        .Method("Sum", &Abacus::Sum)
        .Method("Mark", &Abacus::Mark)
        .Method("Twice", &Abacus::Twice);
}

namespace {

using engine::LogLevel;
using engine::StateMachine;
using engine::Value;

// Each state holds one call; global transitions enter them by name, and FINISHED leads back to Idle.
constexpr const char* CallScene = R"({"objects": [
  {"name": "Abacus", "components": [{"id": "abacus", "type": "Abacus"}]},
  {"name": "Spare", "components": [{"id": "spare", "type": "Abacus"}]},
  {"name": "Door", "components": [{"id": "door", "type": "Hotspot"}]},
  {"name": "Flow", "components": [{"type": "StateMachine", "settings": {"name": "Flow"}, "machine": {
    "variables": [
      {"name": "a", "type": "int", "value": 3},
      {"name": "sum", "type": "int", "value": 0},
      {"name": "ratio", "type": "float", "value": 0},
      {"name": "numbers", "type": "Array<int>", "value": [1, 2, 3]},
      {"name": "target", "type": "Abacus", "value": {"ref": "abacus"}},
      {"name": "door", "type": "SceneObject", "value": {"ref": "door"}},
      {"name": "open", "type": "bool", "value": false},
      {"name": "openNow", "type": "bool", "value": true},
      {"name": "method", "type": "string", "value": "Add"}
    ],
    "start": "Idle",
    "globalTransitions": {"ADD": "Add", "TRACK": "Track", "WRONG": "Wrong", "SUM": "Sum", "MARK": "Mark",
                          "HIDDEN": "Hidden", "STATIC": "Static", "BADSTORE": "BadStore", "NAMED": "Named",
                          "DOOR": "Door", "IDLE": "Idle"},
    "states": [
      {"name": "Idle"},
      {"name": "Add", "transitions": {"FINISHED": "Idle"}, "actions": [{"type": "SimpleCallMethod", "settings": {
        "behaviour": {"var": "target"}, "methodName": "Add",
        "parameters": [{"type": "int", "var": "a"}, {"type": "int", "value": 4}],
        "storeResult": {"type": "int", "var": "sum"}}}]},
      {"name": "Track", "actions": [{"type": "SimpleCallMethod", "settings": {
        "behaviour": {"var": "target"}, "methodName": "Add", "everyFrame": true,
        "parameters": [{"type": "int", "var": "a"}, {"type": "int", "var": "sum"}],
        "storeResult": {"type": "int", "var": "sum"}}}]},
      {"name": "Wrong", "actions": [{"type": "SimpleCallMethod", "settings": {
        "behaviour": {"ref": "abacus"}, "methodName": "Half", "everyFrame": true,
        "parameters": [{"type": "int", "var": "a"}], "storeResult": {"type": "float", "var": "ratio"}}}]},
      {"name": "Sum", "transitions": {"FINISHED": "Idle"}, "actions": [{"type": "SimpleCallMethod", "settings": {
        "behaviour": {"ref": "abacus"}, "methodName": "Sum",
        "parameters": [{"type": "Array<int>", "var": "numbers"}], "storeResult": {"type": "int", "var": "sum"}}}]},
      {"name": "Mark", "transitions": {"FINISHED": "Idle"}, "actions": [{"type": "SimpleCallMethod", "settings": {
        "behaviour": {"ref": "abacus"}, "methodName": "Mark",
        "parameters": [{"type": "SceneObject", "var": "door"}]}}]},
      {"name": "Hidden", "transitions": {"FINISHED": "Idle"}, "actions": [{"type": "SimpleCallMethod", "settings": {
        "behaviour": {"ref": "abacus"}, "methodName": "Hidden"}}]},
      {"name": "Static", "transitions": {"FINISHED": "Idle"}, "actions": [{"type": "SimpleCallMethod", "settings": {
        "behaviour": {"ref": "abacus"}, "methodName": "Twice",
        "parameters": [{"type": "int", "value": 21}], "storeResult": {"type": "int", "var": "sum"}}}]},
      {"name": "BadStore", "transitions": {"FINISHED": "Idle"}, "actions": [{"type": "SimpleCallMethod", "settings": {
        "behaviour": {"ref": "abacus"}, "methodName": "Add",
        "parameters": [{"type": "int", "value": 1}, {"type": "int", "value": 2}],
        "storeResult": {"type": "float", "var": "ratio"}}}]},
      {"name": "Named", "transitions": {"FINISHED": "Idle"}, "actions": [{"type": "SimpleCallMethod", "settings": {
        "behaviour": {"ref": "abacus"}, "methodName": {"var": "method"},
        "parameters": [{"type": "int", "value": 5}, {"type": "int", "value": 6}],
        "storeResult": {"type": "int", "var": "sum"}}}]},
      {"name": "Door", "transitions": {"FINISHED": "Idle"}, "actions": [
        {"type": "SimpleCallMethod", "settings": {"behaviour": {"ref": "door"}, "methodName": "SetInteractable",
                                                  "parameters": [{"type": "bool", "var": "open"}]}},
        {"type": "SimpleCallMethod", "settings": {"behaviour": {"ref": "door"}, "methodName": "Interactable",
                                                  "storeResult": {"type": "bool", "var": "openNow"}}}]}
    ]}}]}
]})";

// Loads the call scene into a fresh world for each test, so call counts, variables and errors
// start anew. Both members exist before the constructor body runs, so the capture is in place
// while the scene loads.
class MethodCall : public testing::Test {
protected:
    MethodCall()
    {
        engine::Log::SetConsoleEnabled(false);
        world.App().headless = true;
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and
        // GoogleTest does not allow that in a constructor.
        EXPECT_NE(world.Scenes().LoadSceneFromText(CallScene, "Calls", engine::LoadSceneMode::Single), nullptr);
        // One frame passes before the first event, so the loaded components have started.
        world.Tick();
    }

    StateMachine& Flow() { return *StateMachine::Find(*world.FindObject("Flow"), "Flow"); }
    // Takes the object's name because two objects carry an Abacus: "Abacus" is the usual target,
    // and "Spare" shows whether a call went elsewhere.
    Abacus& AbacusOn(const char* object) { return *world.FindObject(object)->GetComponent<Abacus>(); }
    // -1 stands for a variable without an int to read. No test here expects a negative number, so
    // it always shows up as a failure.
    int Int(const char* name) { return Flow().GetInt(name).value_or(-1); }
    Value Var(const char* name) { return Flow().FindVariable(name)->value; }
    std::vector<std::string> Errors() { return log.Texts(LogLevel::Error); }

    engine::World world;
    engine::LogCapture log;
};

TEST_F(MethodCall, ParametersComeFromVariablesAsTheyAreAtEachEntryAndTheResultIsStored)
{
    // `a` is 3 and the second parameter is the constant 4, so 7 is stored.
    Flow().SendEvent("ADD");
    EXPECT_EQ(Int("sum"), 7);
    EXPECT_EQ(Flow().CurrentStateName(), "Idle") << "without everyFrame the call finishes its state at entry";

    // Changed between two entries of the same state: 10 + 4 gives 14, while a value kept from the
    // first entry would give 7 again.
    Flow().SetVariable("a", Value(10));
    Flow().SendEvent("ADD");
    EXPECT_EQ(Int("sum"), 14);
    EXPECT_EQ(AbacusOn("Abacus").calls, 2);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MethodCall, EveryFrameCallsOnEntryAndThenOncePerFrameWithFreshValues)
{
    Flow().SendEvent("TRACK"); // sum <- a + sum each call, a = 3
    // `sum` is both a parameter and the place for the result. The call at entry stores 3 + 0 = 3,
    // and the four frames make it 6, 9, 12 and 15, which is five calls in all. With parameters
    // read once, it would stay at 3.
    EXPECT_EQ(Int("sum"), 3);
    for (int i = 0; i < 4; ++i)
        world.Tick();
    EXPECT_EQ(Int("sum"), 15);
    EXPECT_EQ(AbacusOn("Abacus").calls, 5);
}

TEST_F(MethodCall, AParameterOfTheWrongTypeIsReportedOncePerEntryAndNothingIsCalled)
{
    // The whole message is compared: where the action sits, the operation's name, then the
    // parameter at fault. Parameters are numbered from 1.
    const std::string expected =
        "SimpleCallMethod in state 'Wrong' of state machine 'Flow' on 'Flow': Invalid Method Name or Parameters: Half\n"
        "Parameters do not match method signature.\nParameter 1 (int) should be of type: float";
    Flow().SendEvent("WRONG");
    // The action is set to run every frame, so five frames would bring further messages if the
    // failure were not remembered for the rest of this entry.
    for (int i = 0; i < 5; ++i)
        world.Tick();
    EXPECT_EQ(Errors(), std::vector<std::string>{expected}) << "an int is never handed to a float parameter";
    EXPECT_EQ(AbacusOn("Abacus").calls, 0);
    EXPECT_EQ(Var("ratio"), Value(0.0f));

    // Wrong has no transition of its own, so the global IDLE event is the way out. Entering it
    // again forgets the earlier failure, which gives a second, identical message.
    Flow().SendEvent("IDLE");
    Flow().SendEvent("WRONG");
    world.Tick();
    EXPECT_EQ(Errors(), (std::vector<std::string>{expected, expected})) << "the next entry tries and reports again";
    EXPECT_EQ(AbacusOn("Abacus").calls, 0);
}

TEST_F(MethodCall, AnArrayParameterGetsAnArrayOfItsOwnAndTheVariableKeepsItsElements)
{
    Flow().SendEvent("SUM");
    EXPECT_EQ(Int("sum"), 6);
    EXPECT_EQ(Var("numbers").AsArray().size(), 3u) << "the operation emptied its own copy";
    // The second run is the real proof: 1 + 2 + 3 is 6 again, where an emptied variable would give
    // 0.
    Flow().SendEvent("SUM");
    EXPECT_EQ(Int("sum"), 6);
}

TEST_F(MethodCall, ASceneObjectParameterAndAStaticOperationAreCalled)
{
    Flow().SendEvent("MARK");
    // Compares the object itself, not its name, so a copy of the door would not pass.
    EXPECT_EQ(AbacusOn("Abacus").marked.Get(), world.FindObject("Door"));
    Flow().SendEvent("STATIC");
    // Twice gets the constant 21, and the 42 is stored in the same way as the result of a member
    // operation.
    EXPECT_EQ(Int("sum"), 42);
}

TEST_F(MethodCall, OnlyRegisteredOperationsCanBeCalled)
{
    Flow().SendEvent("HIDDEN");
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "SimpleCallMethod in state 'Hidden' of state machine 'Flow' on 'Flow': Invalid Method Name "
                            "or Parameters: Hidden\nAbacus registers no operation 'Hidden'; only registered operations "
                            "can be called"});
    // Hidden raises the counter when it runs, so 0 shows that the call was refused and not just
    // reported.
    EXPECT_EQ(AbacusOn("Abacus").calls, 0);
    EXPECT_EQ(Flow().CurrentStateName(), "Idle") << "a failed lookup finishes the action";
}

TEST_F(MethodCall, AResultOfAnotherTypeThanStoreResultIsCalledButNotStored)
{
    Flow().SendEvent("BADSTORE");
    // The call does run, since its two int parameters fit; only its int result, 3, has no place in
    // the float slot. A parameter of the wrong type, by contrast, stops the call itself.
    EXPECT_EQ(AbacusOn("Abacus").calls, 1);
    EXPECT_EQ(Var("ratio"), Value(0.0f)) << "an int result is not converted into the float variable";
    EXPECT_EQ(Errors(), std::vector<std::string>{"SimpleCallMethod in state 'BadStore' of state machine 'Flow' on "
                                                 "'Flow': Store Result is of the wrong type.\nIt should be of type: int"});
}

TEST_F(MethodCall, AChangedTargetOrMethodNameIsLookedUpAgain)
{
    // The Add state reads its component from `target`, so setting the variable sends the same
    // event's call to the other Abacus.
    Flow().SetVariable("target", engine::ToValue(engine::Handle<Abacus>(&AbacusOn("Spare"))));
    Flow().SendEvent("ADD");
    EXPECT_EQ(AbacusOn("Spare").calls, 1);
    EXPECT_EQ(AbacusOn("Abacus").calls, 0);

    // `method` starts as "Add", so 5 + 6 stores 11.
    Flow().SendEvent("NAMED");
    EXPECT_EQ(Int("sum"), 11);
    Flow().SetVariable("method", Value("Twice"));
    Flow().SendEvent("NAMED");
    // The error is what shows that the new name was looked up. A call still bound to Add would
    // store 11 again, and `sum` alone could not tell the two apart.
    EXPECT_EQ(Errors().size(), 1u) << "Twice takes one int, not two";
    EXPECT_EQ(Int("sum"), 11);
}

TEST_F(MethodCall, ADestroyedTargetFinishesTheActionSilently)
{
    // Destroys the component and leaves its object in the scene. The variable `target` still holds
    // a handle to it, and the action has to cope with one that no longer leads anywhere.
    world.Destroy(AbacusOn("Abacus"));
    Flow().SendEvent("ADD");
    EXPECT_EQ(Flow().CurrentStateName(), "Idle");
    EXPECT_EQ(Int("sum"), 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MethodCall, AFrameworkComponentsOperationsAreReachedThroughItsBase)
{
    // One entry runs two calls in order: the first passes `open`, which is false, to
    // SetInteractable, and the second stores the hotspot's answer in `openNow`. That variable
    // starts as true, so false can only come from the query.
    Flow().SendEvent("DOOR");
    auto* door = world.FindObject("Door")->GetComponent<Quor::Framework::Hotspot>();
    EXPECT_FALSE(door->Interactable());
    EXPECT_EQ(Var("openNow"), Value(false));
}

// Uses a world of its own, with a door whose one trigger names the key. The Pickable to ask about
// comes from a variable, so the same state can be run for the key and then for the stone.
TEST(MethodCallOnHotspot, AHotspotsQueryIsCalledWithAPickableAndAnswersIntoABool)
{
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    world.App().headless = true;
    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": [
      {"name": "Key", "components": [{"type": "BoxCollider2D"}, {"id": "key", "type": "Pickable"}]},
      {"name": "Stone", "components": [{"type": "BoxCollider2D"}, {"id": "stone", "type": "Pickable"}]},
      {"name": "Door", "components": [{"id": "door", "type": "Hotspot", "settings": {"_actionTriggers": [
        {"type": "TriggerEvent", "settings": {"activationEvent": "KEY_IN_LOCK", "trigger": {"ref": "key"}}}]}}]},
      {"name": "Flow", "components": [{"type": "StateMachine", "machine": {
        "variables": [{"name": "fits", "type": "bool"}, {"name": "tried", "type": "Pickable", "value": {"ref": "key"}}],
        "states": [{"name": "Idle"}, {"name": "Try", "transitions": {"FINISHED": "Idle"}, "actions": [
          {"type": "SimpleCallMethod", "settings": {"behaviour": {"ref": "door"}, "methodName": "CanInteractWith",
            "parameters": [{"type": "Pickable", "var": "tried"}], "storeResult": {"type": "bool", "var": "fits"}}}]}],
        "globalTransitions": {"TRY": "Try"}}}]}
    ]})", "Door", engine::LoadSceneMode::Single),
              nullptr);
    world.Tick();
    StateMachine& flow = *StateMachine::Find(*world.FindObject("Flow"), "");
    flow.SendEvent("TRY");
    EXPECT_EQ(flow.FindVariable("fits")->value, Value(true));
    // The variable is declared as Pickable, so the new value is wrapped in a handle of that same
    // type.
    flow.SetVariable("tried", engine::ToValue(engine::Handle<Quor::Framework::Pickable>(
                                  world.FindObject("Stone")->GetComponent<Quor::Framework::Pickable>())));
    flow.SendEvent("TRY");
    // True came first, so false here must have been written by the second call and is not a value
    // left from before.
    EXPECT_EQ(flow.FindVariable("fits")->value, Value(false));
}

TEST(MethodCallFromCode, AParameterWhoseVariableIsMissingIsReportedNotReadAsZero)
{
    // The machine is put together in code, without scene text, so a binding to a variable that
    // does not exist gets as far as the running action.
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    engine::LogCapture log;
    Abacus& abacus = world.CreateObject("Abacus").AddComponent<Abacus>();
    engine::SceneObject& owner = world.CreateObject("Flow");
    StateMachine& machine = owner.AddComponent<StateMachine>();
    machine.AddState("Idle");
    machine.AddState("Call");
    machine.AddGlobalTransition("CALL", "Call");
    machine.AddTransition("Call", engine::FinishedEvent, "Idle");
    auto& call = machine.AddAction<Quor::Framework::SimpleCallMethod>("Call");
    // Held as a handle to the base type Component; "Half" is nevertheless found on the Abacus
    // behind it.
    call.behaviour = engine::FsmValue<engine::Handle<engine::Component>>(engine::Handle<engine::Component>(&abacus));
    call.methodName = engine::FsmValue<std::string>("Half");
    call.parameters.Resize(1);
    // The slot is declared as float, just what Half takes, so the missing variable is the only
    // thing wrong with this call.
    call.parameters[0].DeclareKind(engine::ValueTraits<float>::Kind());
    call.parameters[0].BindVariable("missing");
    // Set so that the two frames below would repeat the call or the message if the failure did not
    // finish the action.
    call.everyFrame = true;
    world.Tick();
    // The first frame belongs to start-up; clearing the log after it leaves just the messages of
    // the call.
    log.Clear();

    machine.SendEvent("CALL");
    world.Tick();
    world.Tick();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"SimpleCallMethod in state 'Call' of state machine 'FSM' on 'Flow': parameter 1 of "
                                       "Half is none (any), but it takes a float; values are never converted, so "
                                       "nothing was called"});
    EXPECT_EQ(abacus.calls, 0);
    // Even with everyFrame a failed call finishes, and FINISHED leads back to Idle.
    EXPECT_EQ(machine.CurrentStateName(), "Idle");
}

// Sets up a speech controller with a single line of text. The Say state holds two calls: the first
// starts the line, the second stores whether a line is running.
class MethodCallOnSpeech : public testsupport::LocalizedSceneTest {
protected:
    MethodCallOnSpeech() : LocalizedSceneTest("quor-call-speech", "Key,Character,Delay,English\nhello,Narrator,0,Hello there\n")
    {
        LoadScene(R"({"objects": [
          {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
            {"name": "Panel", "components": [{"id": "group", "type": "UIGroup"}], "children": [
              {"name": "Subtitle", "components": [{"id": "text", "type": "UIText"}]}]}]},
          {"name": "Speech", "components": [{"id": "speech", "type": "SpeechController", "settings": {
            "_speechGroup": {"ref": "group"}, "_textUI": {"ref": "text"}}}]},
          {"name": "Flow", "components": [{"type": "StateMachine", "machine": {
            "variables": [{"name": "speaking", "type": "bool"}],
            "states": [{"name": "Idle"}, {"name": "Say", "transitions": {"FINISHED": "Idle"}, "actions": [
              {"type": "SimpleCallMethod", "settings": {"behaviour": {"ref": "speech"}, "methodName": "PlaySpeech",
                "parameters": [{"type": "string", "value": "hello"}]}},
              {"type": "SimpleCallMethod", "settings": {"behaviour": {"ref": "speech"}, "methodName": "SpeechInProgress",
                "storeResult": {"type": "bool", "var": "speaking"}}}]}],
            "globalTransitions": {"SAY": "Say"}}}]}
        ]})", "Speech");
    }
};

TEST_F(MethodCallOnSpeech, PlaySpeechIsCalledByNameWithoutACallback)
{
    StateMachine& flow = *StateMachine::Find(*world.FindObject("Flow"), "");
    flow.SendEvent("SAY");
    // Depends on the order of the two calls within one entry; asking before the line starts would
    // store false.
    EXPECT_EQ(flow.FindVariable("speaking")->value, Value(true));
    EXPECT_EQ(world.FindObject("Subtitle")->GetComponent<engine::UIText>()->Text(), "Hello there");
    // 600 frames are enough for this short line to run out. PlaySpeech was given the key as its
    // one parameter, so no one is told about the end.
    Ticks(600);
    EXPECT_FALSE(world.FindObject("Speech")->GetComponent<Quor::Framework::SpeechController>()->SpeechInProgress())
        << "the line ends on its own with nobody to tell";
}

// [SECTION] The editor check and the reading of typed settings

struct ErrorCheckCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // A complete JSON object that is pasted in as the settings of the action.
    const char* settings;
    // The message without the prefix for state and action that the test adds. An empty text means
    // that the settings must pass.
    const char* expected;
};

class MethodCallErrorCheck : public testing::TestWithParam<ErrorCheckCase> {};

TEST_P(MethodCallErrorCheck, SaysWhyTheSettingsDoNotFitTheOperation)
{
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    world.App().headless = true;
    // The text is closed by hand after the settings, so a change in nesting here needs the same
    // change in the closing brackets. The variables `n`, `x` and `t` are there for the cases to
    // bind to.
    const std::string scene = std::string(R"({"objects": [
      {"name": "Abacus", "components": [{"id": "abacus", "type": "Abacus"}]},
      {"name": "Flow", "components": [{"type": "StateMachine", "machine": {
        "variables": [{"name": "n", "type": "int"}, {"name": "x", "type": "float"}, {"name": "t", "type": "Abacus"}],
        "states": [{"name": "Check", "actions": [{"type": "SimpleCallMethod", "settings": )") +
                              GetParam().settings + "}]}]}}]}]}";
    ASSERT_NE(world.Scenes().LoadSceneFromText(scene, "Check", engine::LoadSceneMode::Single), nullptr);
    StateMachine* machine = StateMachine::Find(*world.FindObject("Flow"), "");
    // Asked without ticking the world, so the answer comes from the settings alone and no
    // operation is called.
    const std::vector<std::string> errors = machine->ErrorCheck();
    // The message reads errors.front() only when the expectation fails, and then the list has at
    // least one element.
    if (std::string(GetParam().expected).empty())
        EXPECT_TRUE(errors.empty()) << errors.front();
    else
        EXPECT_EQ(errors, std::vector<std::string>{std::string("Check: SimpleCallMethod: ") + GetParam().expected});
}

// Each faulty case breaks one thing, because the test expects exactly one message. A behaviour
// taken from an empty variable passes, since the variable can still be filled at run time, while
// no behaviour at all is an error. In "Sound" the constant 1 is accepted as a float. "NoReturn"
// passes null for the object, which is accepted too, so only the result slot is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, MethodCallErrorCheck,
    testing::Values(
        ErrorCheckCase{"Sound", R"({"behaviour": {"ref": "abacus"}, "methodName": "Half",
            "parameters": [{"type": "float", "value": 1}], "storeResult": {"type": "float", "var": "x"}})", ""},
        ErrorCheckCase{"NoSuchOperation", R"({"behaviour": {"ref": "abacus"}, "methodName": "Divide"})",
                       "Invalid Method Name or Parameters: Divide\n"},
        ErrorCheckCase{"NoBehaviour", R"({"methodName": "Add"})", "Behaviour is invalid!\n"},
        ErrorCheckCase{"UnfilledBehaviourVariable", R"({"behaviour": {"var": "t"}, "methodName": "Add"})", ""},
        ErrorCheckCase{"WrongStoreType", R"({"behaviour": {"ref": "abacus"}, "methodName": "Half",
            "parameters": [{"type": "float", "value": 1}], "storeResult": {"type": "int", "var": "n"}})",
                       "Store Result is of the wrong type.\nIt should be of type: float"},
        ErrorCheckCase{"NoReturn", R"({"behaviour": {"ref": "abacus"}, "methodName": "Mark",
            "parameters": [{"type": "SceneObject", "value": null}], "storeResult": {"type": "int", "var": "n"}})",
                       "Method does not have return.\nSpecify 'none' in Store Result."}),
    [](const testing::TestParamInfo<ErrorCheckCase>& info) { return info.param.name; });

struct ReadCase {
    const char* name;
    // Pasted in as the value of "parameters", so it has to be valid JSON by itself.
    const char* parameters;
    // The rest of the message from the array index on; the test puts the file name and the path
    // down to "parameters" in front of it.
    const char* error;
};

class TypedSettingFile : public testing::TestWithParam<ReadCase> {};

TEST_P(TypedSettingFile, IsCheckedWhenTheFileIsRead)
{
    const std::string scene = std::string(R"({"objects": [{"name": "Flow", "components": [{"type": "StateMachine",
        "machine": {"variables": [{"name": "n", "type": "int"}],
        "states": [{"name": "S", "actions": [{"type": "SimpleCallMethod", "settings": {"parameters": )") +
                              GetParam().parameters + "}}]}]}}]}]}";
    // No world is needed, because the faults are found while the text is read. "calls.json" is
    // just the name shown in the message; no file is opened.
    const engine::SceneFileResult result = engine::ParseSceneText(scene, "calls.json");
    // The path counts objects, components, states and actions from 0, so putting anything ahead of
    // them in the scene text changes the expected message.
    EXPECT_EQ(result.error, std::string("calls.json: objects[0].components[0].machine.states[0].actions[0].settings."
                                        "parameters") +
                                GetParam().error);
}

// The first case binds a float to the int variable `n`, which fails even though an int would fit
// into a float by value. The int constant 0.5 is refused and not rounded. The last case gives a
// bare 3, and its message lists the accepted forms, null among them.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedSettingFile,
    testing::Values(
        ReadCase{"BindingToAVariableOfAnotherType", R"([{"type": "float", "var": "n"}])",
                 "[0]: the variable \"n\" is a int, not a float"},
        ReadCase{"ConstantNotOfItsType", R"([{"type": "int", "value": 0.5}])", "[0].value: expected an integer"},
        ReadCase{"UnknownType", R"([{"type": "Number", "value": 1}])",
                 "[0].type: unknown type \"Number\" (bool, int, float, string, Vector2, Vector3, Color, Rect, "
                 "Quaternion, SceneObject, a component or enumeration name, Array<...>)"},
        ReadCase{"BothValueAndVar", R"([{"type": "int", "value": 1, "var": "n"}])",
                 "[0]: give the int either a \"value\" or a \"var\""},
        ReadCase{"NoType", R"([3])",
                 "[0]: expected {\"type\": \"<type>\", \"value\": <value>}, {\"type\": \"<type>\", \"var\": "
                 "\"<variable>\"} or null"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

} // namespace
} // namespace actionstest
