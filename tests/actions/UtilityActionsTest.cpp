#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "TestWav.h"
#include "actions/BranchActions.h"
#include "actions/PlatformActions.h"
#include "actions/PrefsActions.h"
#include "actions/VectorActions.h"
#include "actions/WaitActions.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"
#include "engine/store/PersistentStore.h"

namespace actionstest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::StateMachine;
using engine::Value;
using engine::Vector2;
using engine::Vector3;
using namespace Quor::Framework;

// A headless world on a data folder with one 0.5 s sound and a persistent store file of its own.
class UtilityActions : public ::testing::Test {
protected:
    UtilityActions()
    {
        engine::Log::SetConsoleEnabled(false);
        folder = fs::temp_directory_path() / ("quor-utility-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        testsupport::WriteWav(folder / "data" / "voice" / "hello.wav", 0.5);
        MakeWorld();
    }
    ~UtilityActions() override
    {
        world.reset();
        fs::remove_all(folder);
    }

    // A fresh world on the same folders, as a restarted game would be.
    void MakeWorld()
    {
        world.reset();
        world = std::make_unique<engine::World>();
        world->App().headless = true;
        world->App().dataPath = (folder / "data").string();
        world->App().prefsPath = (folder / "prefs.sqlite").string();
    }

    // A machine idle until RUN enters Run, which holds the action; YES, NO and FINISHED lead out to
    // states of those names. Settings and variables are set on the action before the first Tick.
    template <class A>
    A& MachineRunning()
    {
        engine::SceneObject& object = world->CreateObject("Case");
        machine = &object.AddComponent<StateMachine>();
        machine->AddState("Idle");
        machine->AddState("Run");
        for (const char* event : {"YES", "NO", engine::FinishedEvent}) {
            machine->AddState(event);
            machine->AddTransition("Run", event, event);
        }
        machine->AddGlobalTransition("RUN", "Run");
        return machine->AddAction<A>("Run");
    }
    // Starts the machine, enters Run and ticks until it leaves, at most `limit` frames; the frames it
    // took, or `limit` when it stayed.
    int FramesToLeave(int limit = 200)
    {
        world->Tick();
        machine->SendEvent("RUN");
        int frames = 0;
        while (machine->CurrentStateName() == "Run" && frames < limit) {
            world->Tick();
            ++frames;
        }
        return frames;
    }
    Value Variable(const char* name) { return machine->FindVariable(name)->value; }

    fs::path folder;
    engine::LogCapture log;
    std::unique_ptr<engine::World> world;
    StateMachine* machine = nullptr;
};

TEST_F(UtilityActions, FloatBetweenTestIncludesBothBoundsAndNeverSwapsThem)
{
    struct Case {
        float value, low, high;
        const char* sent;
    };
    const Case cases[] = {{1, 1, 3, "YES"}, {3, 1, 3, "YES"}, {2, 1, 3, "YES"}, {0.5f, 1, 3, "NO"},
                          {3.5f, 1, 3, "NO"}, {2, 3, 1, "NO"},  {3, 3, 1, "NO"},  {1, 1, 1, "YES"}};
    for (const Case& c : cases) {
        MakeWorld();
        auto& test = MachineRunning<FloatBetweenTest>();
        test.floatVar = c.value;
        test.float1 = c.low;
        test.float2 = c.high;
        test.successEvent = engine::FsmEvent("YES");
        test.failedEvent = engine::FsmEvent("NO");
        EXPECT_EQ(FramesToLeave(), 0) << c.value << " in [" << c.low << ", " << c.high << "]";
        EXPECT_EQ(machine->CurrentStateName(), c.sent) << c.value << " in [" << c.low << ", " << c.high << "]";
    }
}

TEST_F(UtilityActions, CheckLayerBranchesAndStoresTheAnswerButWaitsWithoutATarget)
{
    struct Case {
        const char* what;
        bool hasTarget;
        int layer;
        const char* state;
        bool stored;
    };
    const Case cases[] = {{"on the layer", true, 5, "YES", true},
                          {"on another layer", true, 3, "NO", false},
                          {"no target: the action stays active", false, 5, "Run", false}};
    for (const Case& c : cases) {
        MakeWorld();
        engine::SceneObject& lamp = world->CreateObject("Lamp");
        lamp.SetLayer(5);
        auto& check = MachineRunning<CheckLayer>();
        machine->AddVariable("onLayer", Value(false));
        if (c.hasTarget)
            check.target.SetConstant(engine::ToValue(engine::Handle<engine::SceneObject>(lamp)));
        check.layer = c.layer;
        check.storeValue.BindVariable("onLayer");
        check.isTrueEvent = engine::FsmEvent("YES");
        check.isFalseEvent = engine::FsmEvent("NO");
        FramesToLeave(5);
        EXPECT_EQ(machine->CurrentStateName(), c.state) << c.what;
        EXPECT_EQ(Variable("onLayer").AsBool(), c.stored) << c.what;
    }
}

TEST_F(UtilityActions, IsMobilePlatformSendsItsEventAndNeverFinishes)
{
    for (const auto& [platform, state] : {std::pair{engine::Platform::Desktop, "NO"}, std::pair{engine::Platform::IOS, "YES"}}) {
        MakeWorld();
        world->App().platform = platform;
        auto& test = MachineRunning<IsMobilePlatform>();
        test.trueEvent = engine::FsmEvent("YES");
        test.falseEvent = engine::FsmEvent("NO");
        FramesToLeave();
        EXPECT_EQ(machine->CurrentStateName(), state);
    }
    MakeWorld();
    auto& silent = MachineRunning<IsMobilePlatform>(); // sends nothing on a desktop
    silent.trueEvent = engine::FsmEvent("YES");
    EXPECT_EQ(FramesToLeave(30), 30) << "without an event to leave by, the state holds";
}

TEST_F(UtilityActions, ConversionsAndTheCameraMaskWriteTheirVariables)
{
    auto& ortho = MachineRunning<GetVector2Ortho>();
    machine->AddVariable("source", Value(Vector2{2, 3}));
    machine->AddVariable("ortho", Value(Vector2{}));
    machine->AddVariable("flat", Value(Vector2{}));
    machine->AddVariable("deep", Value(Vector3{9, 9, 9}));
    machine->AddVariable("mask", Value(0));
    machine->AddVariable("untouched", Value(7));
    ortho.sourceVect2Variable.BindVariable("source");
    ortho.orthoVect2Variable.BindVariable("ortho");
    auto& toVector2 = machine->AddAction<SetVector2FromVector3>("Run");
    toVector2.vector2Variable.BindVariable("flat");
    toVector2.vector3Value = Vector3{1, 2, 3};
    auto& toVector3 = machine->AddAction<SetVector3FromVector2>("Run");
    toVector3.vector3Variable.BindVariable("deep");
    toVector3.vector2Value.BindVariable("source");
    toVector3.everyFrame = true;
    engine::SceneObject& eye = world->CreateObject("Eye");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetCullingMask(engine::LayerMask::Of(0) | engine::LayerMask::Of(3));
    auto& mask = machine->AddAction<GetCameraCullingMask>("Run");
    mask.camera = engine::Handle<engine::Camera>(camera);
    mask.cullingMask.BindVariable("mask");
    auto& noCamera = machine->AddAction<GetCameraCullingMask>("Run");
    noCamera.cullingMask.BindVariable("untouched");
    machine->AddAction<GarbageCollect>("Run");

    EXPECT_EQ(FramesToLeave(3), 3) << "SetVector3FromVector2 goes on every frame";
    EXPECT_EQ(Variable("ortho").AsVector2(), (Vector2{-3, 2}));
    EXPECT_EQ(Variable("flat").AsVector2(), (Vector2{1, 2}));
    EXPECT_EQ(Variable("deep").AsVector3(), (Vector3{2, 3, 0}));
    EXPECT_EQ(Variable("mask").AsInt(), 9);
    EXPECT_EQ(Variable("untouched").AsInt(), 7) << "no camera: nothing written";
    machine->SetVariable("source", Value(Vector2{-1, 4}));
    world->Tick();
    EXPECT_EQ(Variable("deep").AsVector3(), (Vector3{-1, 4, 0}));
    EXPECT_EQ(Variable("ortho").AsVector2(), (Vector2{-3, 2})) << "GetVector2Ortho finished after entry";
}

TEST_F(UtilityActions, Vector3UpdateStepsTowardTheTargetAndFinishesOnTheFrameItGetsThere)
{
    struct Case {
        const char* what;
        Vector3 from, to;
        float speed;
        int frames;  // to finish; 200: never
        float lastX; // of the variable at the end
    };
    const Case cases[] = {
        {"from equals to: done on the first frame", {1, 1, 0}, {1, 1, 0}, 5, 1, 1},
        {"a unit at 6 units a second: ten steps of a tenth", {0, 0, 0}, {1, 0, 0}, 6, 10, 1},
        {"large steps overshoot and are not clamped", {0, 0, 0}, {1, 0, 0}, 25, 3, 1.25f},
        {"backwards along x", {2, 0, 0}, {1, 0, 0}, 6, 10, 1},
        {"speed 0 never gets there", {0, 0, 0}, {1, 0, 0}, 0, 200, 0},
    };
    for (const Case& c : cases) {
        MakeWorld();
        auto& update = MachineRunning<Vector3Update>();
        machine->AddVariable("at", Value(Vector3{}));
        update.fromValue = c.from;
        update.toValue = c.to;
        update.speed = c.speed;
        update.vector3Variable.BindVariable("at");
        update.finishEvent = engine::FsmEvent("YES");
        EXPECT_EQ(FramesToLeave(), c.frames) << c.what;
        EXPECT_EQ(machine->CurrentStateName(), c.frames < 200 ? "YES" : "Run") << c.what;
        EXPECT_NEAR(Variable("at").AsVector3().x, c.lastX, 1e-4f) << c.what;
    }
}

TEST_F(UtilityActions, WaitClipLengthWaitsTheDecodedLengthPlusTheDelay)
{
    struct Case {
        const char* what;
        bool hasClip;
        float delay;
        int frames;
    };
    const Case cases[] = {
        {"the clip: 0.5 s", true, 0, 30},
        {"and a quarter second after it", true, 0.25f, 45},
        {"a negative delay beyond the clip's length: the first frame", true, -1, 1},
        {"no clip: the delay only", false, 0.25f, 15},
    };
    for (const Case& c : cases) {
        MakeWorld();
        engine::Scene& scene = world->CreateScene("Clips");
        auto& hello = world->AddAsset(std::make_unique<engine::AudioClipAsset>(), scene);
        hello.SetFile("voice/hello.wav");
        auto& wait = MachineRunning<WaitClipLength>();
        if (c.hasClip)
            wait.clip = engine::Handle<engine::AudioClipAsset>(hello);
        wait.delayAtEnd = c.delay;
        wait.finishEvent = engine::FsmEvent("YES");
        EXPECT_EQ(FramesToLeave(), c.frames) << c.what;
        EXPECT_EQ(machine->CurrentStateName(), "YES") << c.what;
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    auto& missing = world->AddAsset(std::make_unique<engine::AudioClipAsset>(), world->CreateScene("More"));
    missing.SetFile("voice/nobody.wav");
    EXPECT_EQ(missing.Length(), 0.0f);
    EXPECT_EQ(missing.Length(), 0.0f);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"voice/nobody.wav: cannot be read (is it in the data folder " +
                                       (folder / "data").string() + "?); an AudioClipAsset lasts 0 s"})
        << "reported once";
}

TEST_F(UtilityActions, WaitFrameCountsTheFramesAfterTheOneItsStateWasEnteredIn)
{
    struct Case {
        int frameCount;
        int frames; // 60: never
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{0, 60}, Case{-2, 60}}) {
        MakeWorld();
        MachineRunning<WaitFrame>().frameCount = c.frameCount;
        EXPECT_EQ(FramesToLeave(60), c.frames) << c.frameCount;
    }
    // A start state is entered at the start of the machine's first frame, before its update there.
    MakeWorld();
    MachineRunning<WaitFrame>().frameCount = 2;
    machine->SetStartState("Run");
    world->Tick();
    EXPECT_EQ(machine->CurrentStateName(), "Run");
    world->Tick();
    EXPECT_EQ(machine->CurrentStateName(), "Run");
    world->Tick();
    EXPECT_EQ(machine->CurrentStateName(), engine::FinishedEvent);
}

TEST_F(UtilityActions, PrefsReadAndWriteFlagsAsZeroOrOneAndSkipKeysThatAreNone)
{
    engine::PersistentStore& store = world->GetSystem<engine::PersistentStore>();
    store.SetInt("zero", 0);
    store.SetInt("five", 5);
    store.SetInt("", 0); // what a key that is none would read, were it read
    auto& read = MachineRunning<PrefsGetBool>();
    struct Entry {
        const char* key; // null: none
        bool before;
        bool after;
    };
    const Entry entries[] = {{"never.stored", true, true}, {"never.stored", false, false}, {"zero", true, false},
                             {"five", false, true},        {nullptr, true, true}};
    read.keys.Resize(std::size(entries));
    read.variables.Resize(std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const std::string name = "flag" + std::to_string(i);
        machine->AddVariable(name, Value(entries[i].before));
        read.variables[i].BindVariable(name);
        if (entries[i].key)
            read.keys[i] = std::string(entries[i].key);
        else
            read.keys[i].SetNone();
    }
    auto& write = machine->AddAction<PrefsSetBool>("Run");
    write.keys = {std::string("on"), std::string("off"), std::string("unset"), engine::FsmValue<std::string>()};
    write.keys[3].SetNone();
    write.values = {true, false, engine::FsmValue<bool>(), true};
    write.values[2].SetNone();

    EXPECT_EQ(FramesToLeave(), 0);
    for (std::size_t i = 0; i < std::size(entries); ++i)
        EXPECT_EQ(Variable(("flag" + std::to_string(i)).c_str()).AsBool(), entries[i].after)
            << (entries[i].key ? entries[i].key : "none") << " from " << entries[i].before;
    EXPECT_EQ(store.GetInt("on"), 1);
    EXPECT_EQ(store.GetInt("off"), 0);
    EXPECT_EQ(store.GetInt("unset"), 0);
    EXPECT_EQ(store.GetInt(""), 0) << "a key that is none is neither read nor written";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(UtilityActions, PrefsListsOfUnequalLengthAreReadInPairsAndReportedOnce)
{
    auto& write = MachineRunning<PrefsSetBool>();
    write.keys = {std::string("first"), std::string("second")};
    write.values = {true};
    EXPECT_EQ(machine->ErrorCheck(), std::vector<std::string>{"Run: PrefsSetBool: keys has 2 entries and values 1; "
                                                              "they are read in pairs, and a key without a partner "
                                                              "is skipped"});
    EXPECT_EQ(FramesToLeave(), 0);
    machine->SendEvent("RUN");
    engine::PersistentStore& store = world->GetSystem<engine::PersistentStore>();
    EXPECT_EQ(store.GetInt("first"), 1);
    EXPECT_FALSE(store.HasKey("second"));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"PrefsSetBool in state 'Run' of state machine 'FSM' on 'Case': keys has 2 "
                                       "entries and values 1; they are read in pairs, and a key without a partner "
                                       "is skipped"});
}

// The title writes the chapter flags and greets for as long as its clip lasts; after a restart the menu
// reads the flags back and branches on one.
constexpr const char* TitleScene = R"({"objects": [{"name": "Title", "components": [
  {"type": "StateMachine", "settings": {"name": "Title"}, "machine": {
    "variables": [{"name": "doorKey", "type": "string", "value": "chapter1.door"}, {"name": "solved", "type": "bool", "value": true}],
    "states": [
      {"name": "Save", "transitions": {"FINISHED": "Greet"}, "actions": [
        {"type": "PrefsSetBool", "settings": {"keys": [{"var": "doorKey"}, "chapter1.lamp"], "values": [{"var": "solved"}, false]}}]},
      {"name": "Greet", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "WaitClipLength", "settings": {"clip": {"type": "AudioClipAsset", "settings": {"file": "voice/hello.wav"}}}}]},
      {"name": "Done"}]}}]}]})";

constexpr const char* MenuScene = R"({"objects": [{"name": "Menu", "components": [
  {"type": "StateMachine", "settings": {"name": "Menu"}, "machine": {
    "variables": [{"name": "door", "type": "bool"}, {"name": "lamp", "type": "bool", "value": true}, {"name": "cellar", "type": "bool", "value": true}],
    "states": [
      {"name": "Load", "transitions": {"FINISHED": "Branch"}, "actions": [
        {"type": "PrefsGetBool", "settings": {"keys": ["chapter1.door", "chapter1.lamp", "chapter2.cellar"],
                                              "variables": [{"var": "door"}, {"var": "lamp"}, {"var": "cellar"}]}}]},
      {"name": "Branch", "transitions": {"OPEN": "Chapter2", "SHUT": "Chapter1"}, "actions": [
        {"type": "BoolTest", "settings": {"boolVariable": {"var": "door"}, "isTrue": "OPEN", "isFalse": "SHUT"}}]},
      {"name": "Chapter1"}, {"name": "Chapter2"}]}}]}]})";

TEST_F(UtilityActions, AFlagWrittenByASceneMachineIsReadBackByAnotherSceneAfterARestart)
{
    ASSERT_NE(world->Scenes().LoadSceneFromText(TitleScene, "Title", engine::LoadSceneMode::Single), nullptr);
    StateMachine& title = *StateMachine::Find(*world->FindObject("Title"), "Title");
    for (int frame = 0; frame < 25; ++frame)
        world->Tick();
    EXPECT_EQ(title.CurrentStateName(), "Greet");
    for (int frame = 0; frame < 10; ++frame)
        world->Tick();
    EXPECT_EQ(title.CurrentStateName(), "Done") << "the half-second clip is over";
    MakeWorld();
    ASSERT_NE(world->Scenes().LoadSceneFromText(MenuScene, "Menu", engine::LoadSceneMode::Single), nullptr);
    world->Tick();
    StateMachine& menu = *StateMachine::Find(*world->FindObject("Menu"), "Menu");
    EXPECT_EQ(menu.CurrentStateName(), "Chapter2");
    EXPECT_TRUE(menu.FindVariable("door")->value.AsBool());
    EXPECT_FALSE(menu.FindVariable("lamp")->value.AsBool()) << "stored as 0";
    EXPECT_TRUE(menu.FindVariable("cellar")->value.AsBool()) << "never stored: as it was";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(UtilityActionFiles, AListSettingTakesAnArrayOfSettingsAndEachEntryIsChecked)
{
    const auto scene = [](const std::string& settings) {
        return R"({"objects": [{"components": [{"type": "StateMachine", "machine": {
          "variables": [{"name": "count", "type": "int"}, {"name": "flag", "type": "bool"}],
          "states": [{"name": "A", "actions": [{"type": "PrefsGetBool", "settings": )" +
               settings + "}]}]}}]}]}";
    };
    const std::string at = "p.json: objects[0].components[0].machine.states[0].actions[0].settings.";
    const std::pair<std::string, std::string> cases[] = {
        {scene(R"({"keys": "door"})"),
         at + R"(keys: expected an array of string settings, each a constant, {"var": "<variable>"} or null)"},
        {scene(R"({"keys": ["door", 3]})"), at + "keys[1]: expected a string"},
        {scene(R"({"variables": [{"var": "flag"}, {"var": "nope"}]})"),
         at + "variables[1]: this machine has no variable \"nope\""},
        {scene(R"({"variables": [{"var": "count"}]})"), at + "variables[0]: the variable \"count\" is a int, not a bool"},
        {scene(R"({"variables": {"var": "flag"}})"),
         at + R"(variables: expected an array of bool settings, each a constant, {"var": "<variable>"} or null)"},
    };
    for (const auto& [json, error] : cases) {
        const engine::SceneFileResult result = engine::ParseSceneText(json, "p.json");
        EXPECT_EQ(result.blueprint, nullptr) << json;
        EXPECT_EQ(result.error, error) << json;
    }
    EXPECT_NE(engine::ParseSceneText(scene(R"({"keys": ["door", null], "variables": [{"var": "flag"}, false]})"),
                                     "p.json")
                  .blueprint,
              nullptr)
        << "constants, none and bindings may be mixed";
}

} // namespace
} // namespace actionstest
