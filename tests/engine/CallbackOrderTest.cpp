/*
 * Checks the order in which a World calls components, systems and routines, by comparing a shared
 * journal of strings with the exact list expected. The recording types append an entry such as
 * "recorder:Awake" as they are called, and the tests drive frames by hand with Tick. The journal
 * outlives a single test, so the fixture empties it before each one. Expected lists depend on the
 * clock: frames of 1/60 s against fixed steps of 0.02 s decide which frames contain a FixedUpdate.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace enginetest {
namespace {

using engine::LoadSceneMode;
using engine::World;

// Gives each test an empty journal and a world of its own. The clearing happens in the
// constructor, before the test body can create anything that records.
class CallbackOrder : public ::testing::Test {
protected:
    CallbackOrder() { Journal().clear(); }
    World world;
};

// Appends one entry after each of its two waits, so the journal shows where in the frame the world
// resumes a routine that waits for NextFrame or EndOfFrame.
engine::Routine RecordEachStage()
{
    // The loop has no end but does not spin, because control goes back to the world at each
    // co_await.
    for (;;) {
        co_await engine::NextFrame();
        Journal().push_back("routine:NextFrame");
        co_await engine::EndOfFrame();
        Journal().push_back("routine:EndOfFrame");
    }
}

TEST_F(CallbackOrder, OneFrameRunsItsStagesInTheDocumentedOrder)
{
    // The recorder's Awake and OnEnable are journalled during this call, before any Tick, which is
    // why they lead the expected list.
    world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})",
                                     "Order", LoadSceneMode::Single);
    RecordingSystem system;
    world.AddSystem(system);
    auto& recorder = *world.FindComponent<Recorder>();
    // Started before the first Tick, so its first NextFrame wait ends within frame 1 and not in
    // frame 2.
    recorder.StartRoutine(RecordEachStage());
    // 1/60 s frames against a 0.02 s fixed step: the first frame has no fixed step, the second has one.
    world.Tick();
    world.Tick();

    const std::vector<std::string> expected = {
        // Created and enabled while the scene is activated.
        "recorder:Awake", "recorder:OnEnable",
        // Frame 1: no fixed step is due yet (1/60 s < 0.02 s).
        "system:BeginFrame", "recorder:Start", "recorder:Update", "system:Update", "routine:NextFrame",
        "recorder:LateUpdate", "system:Render", "routine:EndOfFrame", "system:EndFrame",
        // Frame 2: game time 1/30 s, one fixed step.
        "system:BeginFrame", "recorder:FixedUpdate", "system:FixedStep", "recorder:Update", "system:Update",
        "routine:NextFrame", "recorder:LateUpdate", "system:Render", "routine:EndOfFrame", "system:EndFrame"};
    EXPECT_EQ(Journal(), expected);
}

// Awake and OnEnable run as a pair per component, parent before child before next sibling. The
// labels prove the settings came first: an Awake run before "_label" was filled could not write
// "parent:Awake".
TEST_F(CallbackOrder, ComponentsWakeInHierarchyOrderAfterEverySettingIsFilled)
{
    world.Scenes().LoadSceneFromText(R"({"objects": [
        {"name": "Parent", "components": [{"type": "Recorder", "settings": {"_label": "parent"}}],
         "children": [{"name": "Child", "components": [{"type": "Recorder", "settings": {"_label": "child"}}]}]},
        {"name": "Sibling", "components": [{"type": "Recorder", "settings": {"_label": "sibling"}}]}]})",
                                     "Wake", LoadSceneMode::Single);
    const std::vector<std::string> expected = {"parent:Awake", "parent:OnEnable", "child:Awake",
                                               "child:OnEnable", "sibling:Awake", "sibling:OnEnable"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(CallbackOrder, AnInactiveObjectWakesWhenFirstActivatedAndStartsBeforeItsFirstUpdate)
{
    auto& object = world.CreateObject("Late");
    // Deactivating before the component is added holds back Awake, which leaves time to set the
    // label that the entries carry.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>();
    recorder._label = "late";
    world.Tick();
    EXPECT_TRUE(Journal().empty());

    // Activation wakes the component at once, without a Tick; Start waits for the next frame.
    object.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    world.Tick();
    // The text "late:S" picks Start out of a journal that by now holds Awake, OnEnable and the
    // update callbacks as well.
    EXPECT_EQ(JournalOf("late:S"), (std::vector<std::string>{"late:Start"}));
    world.Tick();
    EXPECT_EQ(JournalOf("late:S").size(), 1u) << "Start runs once";
}

TEST_F(CallbackOrder, ADisabledComponentWakesButNeitherEnablesNorUpdates)
{
    auto& object = world.CreateObject("Host");
    // The host is inactive while the component is added and disabled, so at activation the
    // component is already disabled and gets Awake alone.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>();
    recorder.SetEnabled(false);
    object.SetActive(true);
    world.Tick();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"recorder:Awake"}));

    // Start was held back along with OnEnable. It now comes in the first enabled frame, ahead of
    // that frame's FixedUpdate.
    recorder.SetEnabled(true);
    world.Tick();
    // The second frame's game time (1/30 s) makes one fixed step due.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"recorder:Awake", "recorder:OnEnable", "recorder:Start",
                                                   "recorder:FixedUpdate", "recorder:Update", "recorder:LateUpdate"}));
}

TEST_F(CallbackOrder, DeactivatingAParentDisablesTheChildrenAndDestroyingEndsThem)
{
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child");
    child.SetParent(&parent);
    child.AddComponent<Recorder>()._label = "child";
    world.Tick();
    // Drops the entries of waking and of the first frame, so the list below begins with the
    // deactivation.
    Journal().clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent, which is how it comes back when the parent
    // is activated again.
    EXPECT_TRUE(child.ActiveSelf());
    world.Tick();
    parent.SetActive(true);
    world.Tick();
    world.Destroy(parent);
    // The Tick between the two SetActive calls adds nothing. The one after reaches 3/60 = 0.05 s
    // of game time, where the step at 0.04 s is due, hence one FixedUpdate. Awake and Start are
    // not repeated, and destroying an active object disables it first.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child:OnDisable", "child:OnEnable", "child:FixedUpdate",
                                                   "child:Update", "child:LateUpdate", "child:OnDisable",
                                                   "child:OnDestroy"}));
}

TEST_F(CallbackOrder, OnlyClassesThatOverrideUpdateAreCalledEachFrame)
{
    // Callbacks() is a set of flags for the per-frame callbacks a class overrides; 0 means the
    // world has none of them to call.
    EXPECT_EQ(Quiet::StaticType().Callbacks(), 0u);
    EXPECT_EQ(Recorder::StaticType().Callbacks(),
              engine::CallsUpdate | engine::CallsLateUpdate | engine::CallsFixedUpdate);
}

TEST_F(CallbackOrder, FixedStepsFollowGameTimeAndStopWhileTheTimeScaleIsZero)
{
    world.CreateObject("Physics").AddComponent<Recorder>();
    for (int frame = 0; frame < 60; ++frame)
        world.Tick();
    // One second of game time in 0.02 s steps.
    EXPECT_EQ(JournalOf("recorder:FixedUpdate").size(), 50u);
    // 60 frames of 1/60 s. The tolerance allows for rounding in the repeated additions.
    EXPECT_NEAR(world.GetTime().time, 1.0, 1e-9);

    world.SetTimeScale(0.0f);
    for (int frame = 0; frame < 30; ++frame)
        world.Tick();
    EXPECT_EQ(JournalOf("recorder:FixedUpdate").size(), 50u);
    EXPECT_NEAR(world.GetTime().time, 1.0, 1e-9);
    // Unscaled time runs on through the stopped frames: 90 frames of 1/60 s make 1.5 s, while game
    // time stays at 1.0.
    EXPECT_NEAR(world.GetTime().unscaledTime, 1.5, 1e-9);
    EXPECT_EQ(world.GetTime().frameCount, 90);
}

} // namespace
} // namespace enginetest
