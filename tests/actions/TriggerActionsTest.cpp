#include <gtest/gtest.h>

#include <string>

#include "actions/TriggerActions.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"

namespace actionstest {
namespace {

using engine::StateMachine;
using engine::Vector3;

// Two gates, one that reacts as an object comes in and one as it goes out; each sends HIT, which
// passes through Hit and back to Watch, so every event is one HIT transition.
constexpr const char* GateScene = R"({"objects": [
  {"name": "KeyA", "tag": "Key", "position": [-20, 0, 0], "components": [{"type": "BoxCollider3D"}]},
  {"name": "KeyB", "tag": "Key", "position": [-20, 5, 0], "components": [{"type": "BoxCollider3D"}]},
  {"name": "Stone", "position": [-20, -5, 0], "components": [{"type": "BoxCollider3D"}]},
  {"name": "Gate", "components": [
    {"type": "SphereCollider3D", "settings": {"isTrigger": true}},
    {"type": "StateMachine", "settings": {"name": "Gate"}, "machine": {
      "variables": [{"name": "last", "type": "SceneObject"}, {"name": "stored", "type": "SceneObject"},
                    {"name": "tag", "type": "string", "value": "Key"}],
      "states": [
        {"name": "Watch", "transitions": {"HIT": "Hit"}, "actions": [
          {"type": "TriggerEventOncePerObject", "settings": {"collideTag": {"var": "tag"}, "sendEvent": "HIT",
                                                            "storeCollider": {"var": "stored"}, "objectHit": {"var": "last"}}}]},
        {"name": "Hit", "transitions": {"FINISHED": "Watch"}}]}}]},
  {"name": "ExitGate", "position": [10, 0, 0], "components": [
    {"type": "SphereCollider3D", "settings": {"isTrigger": true}},
    {"type": "StateMachine", "settings": {"name": "ExitGate"}, "machine": {
      "states": [
        {"name": "Watch", "transitions": {"HIT": "Hit"}, "actions": [
          {"type": "TriggerEventOncePerObject", "settings": {"trigger": "Exit", "collideTag": "Key", "sendEvent": "HIT"}}]},
        {"name": "Hit", "transitions": {"FINISHED": "Watch"}}]}}]},
  {"id": "board", "name": "Board", "components": [{"type": "BoxCollider2D", "settings": {"size": [2, 2]}}], "children": [
    {"name": "Left", "position": [-3, 0.5, 0], "components": [{"type": "BoxCollider2D"}]},
    {"name": "Hidden", "active": false, "position": [10, 10, 0], "components": [{"type": "BoxCollider2D"}]}]},
  {"id": "bare", "name": "Bare"},
  {"name": "Measure", "components": [{"type": "StateMachine", "settings": {"name": "Measure"}, "machine": {
    "variables": [{"name": "center", "type": "Vector3"}, {"name": "extents", "type": "Vector3"}, {"name": "size", "type": "Vector3"},
                  {"name": "min", "type": "Vector3"}, {"name": "max", "type": "Vector3"},
                  {"name": "bareCenter", "type": "Vector3", "value": [7, 7, 7]}, {"name": "own", "type": "Vector3"}],
    "states": [
      {"name": "Board", "transitions": {"FINISHED": "Bare"}, "actions": [
        {"type": "GetColliderBounds2D", "settings": {"targetObject": {"ref": "board"}, "includeChildren": true,
          "center": {"var": "center"}, "extents": {"var": "extents"}, "size": {"var": "size"}, "min": {"var": "min"}, "max": {"var": "max"}}},
        {"type": "GetColliderBounds2D", "settings": {"targetObject": {"ref": "board"}, "size": {"var": "own"}}}]},
      {"name": "Bare", "transitions": {"FINISHED": "Done"}, "actions": [
        {"type": "GetColliderBounds2D", "settings": {"targetObject": {"ref": "bare"}, "center": {"var": "bareCenter"}}}]},
      {"name": "Done"}]}}]}
]})";

class TriggerActions : public ::testing::Test {
protected:
    TriggerActions()
    {
        engine::Log::SetConsoleEnabled(false);
        world.App().headless = true;
        EXPECT_NE(world.Scenes().LoadSceneFromText(GateScene, "Gates", engine::LoadSceneMode::Single), nullptr);
        world.Tick();
    }

    StateMachine& Machine(const char* name) { return *StateMachine::Find(*world.FindObject(name), name); }
    int Hits(const char* machine)
    {
        int hits = 0;
        for (const auto& record : Machine(machine).RecentTransitions())
            hits += record.event == "HIT";
        return hits;
    }
    // Puts the object there and runs frames enough for a few physics steps to see it.
    void Move(const char* object, Vector3 to)
    {
        world.FindObject(object)->SetPosition(to);
        for (int frame = 0; frame < 4; ++frame)
            world.Tick();
    }
    std::string Name(const char* machine, const char* variable)
    {
        const auto object =
            engine::FromValue<engine::Handle<engine::SceneObject>>(Machine(machine).FindVariable(variable)->value).Get();
        return object ? object->Name() : "none";
    }
    Vector3 Vector(const char* variable) { return Machine("Measure").FindVariable(variable)->value.AsVector3(); }

    engine::LogCapture log;
    engine::World world;
};

TEST_F(TriggerActions, ATaggedObjectSendsTheEventOnceForLifeAndEachOtherTaggedObjectOnceMore)
{
    Move("KeyA", {0, 0, 0});
    EXPECT_EQ(Hits("Gate"), 1);
    EXPECT_EQ(Name("Gate", "stored"), "KeyA");
    Move("KeyA", {-20, 0, 0});
    Move("KeyA", {0, 0, 0});
    EXPECT_EQ(Hits("Gate"), 1) << "the state was entered again, and KeyA stays spent";

    Move("Stone", {0, 0, 0});
    EXPECT_EQ(Hits("Gate"), 1) << "another tag sends nothing";
    EXPECT_EQ(Name("Gate", "last"), "Stone") << "but is the last object that came in";
    EXPECT_EQ(Name("Gate", "stored"), "KeyA");

    Move("KeyB", {0, 0, 0});
    EXPECT_EQ(Hits("Gate"), 2);
    EXPECT_EQ(Name("Gate", "stored"), "KeyB");
    EXPECT_EQ(Name("Gate", "last"), "KeyB");
}

TEST_F(TriggerActions, AnExitWatcherSendsAsTheObjectGoesOutNeverAsItComesIn)
{
    Move("KeyA", {10, 0, 0});
    Move("KeyA", {10, 0.1f, 0});
    EXPECT_EQ(Hits("ExitGate"), 0) << "coming in and staying";
    Move("KeyA", {-20, 0, 0});
    EXPECT_EQ(Hits("ExitGate"), 1);
    EXPECT_EQ(Hits("Gate"), 0);
}

TEST_F(TriggerActions, ColliderBoundsHoldTheActiveCollidersAndAnObjectWithoutAnyWritesTheLastBox)
{
    EXPECT_EQ(Machine("Measure").CurrentStateName(), "Done");
    // The board spans -1..1 both ways; Left spans -3.5..-2.5 by 0..1; Hidden is inactive.
    EXPECT_EQ(Vector("min"), (Vector3{-3.5f, -1.0f, 0.0f}));
    EXPECT_EQ(Vector("max"), (Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(Vector("center"), (Vector3{-1.25f, 0.0f, 0.0f}));
    EXPECT_EQ(Vector("extents"), (Vector3{2.25f, 1.0f, 0.0f}));
    EXPECT_EQ(Vector("size"), (Vector3{4.5f, 2.0f, 0.0f}));
    EXPECT_EQ(Vector("own"), (Vector3{2.0f, 2.0f, 0.0f})) << "without children, the board alone";
    EXPECT_EQ(Vector("bareCenter"), (Vector3{0.0f, 0.0f, 0.0f})) << "a fresh action's last box is zero";
}

TEST(TriggerActionChecks, AWatcherOnAnObjectWithoutA3DColliderSaysWhatToAdd)
{
    engine::World world;
    engine::SceneObject& gate = world.CreateObject("Gate");
    auto& machine = gate.AddComponent<StateMachine>();
    machine.AddState("Watch");
    machine.AddAction<Quor::Framework::TriggerEventOncePerObject>("Watch");
    ASSERT_EQ(machine.ErrorCheck().size(), 1u);
    EXPECT_NE(machine.ErrorCheck()[0].find("'Gate' has no 3D collider"), std::string::npos) << machine.ErrorCheck()[0];
}

} // namespace
} // namespace actionstest
