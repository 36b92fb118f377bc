/*
 * Checks when a Handle stops leading to its object: on destruction, on reuse of the slot, and at
 * the end of the world that made it. A handle identifies its object by slot index and generation,
 * and these tests steer which slots get reused by the order in which they create and destroy.
 * Destruction takes effect for handles at once, while memory and slots are released in the next
 * Tick.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace enginetest {
namespace {

using engine::Handle;
using engine::SceneObject;
using engine::World;

TEST(Handles, ReadAsNoneFromTheMomentTheirObjectIsDestroyed)
{
    World world;
    SceneObject& object = world.CreateObject("Doomed");
    Recorder& recorder = object.AddComponent<Recorder>();
    const Handle<SceneObject> objectHandle(object);
    const Handle<Recorder> recorderHandle(recorder);
    // A handle to a derived type converts to one of its base and must expire with it.
    const Handle<engine::Component> asBase = recorderHandle;
    ASSERT_TRUE(objectHandle && recorderHandle && asBase);

    // Destroying the object ends its components too, so all three handles go dead together.
    world.Destroy(object);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_FALSE(asBase);
    // Memory is kept until the frame's flush, so a pointer taken earlier in the frame stays readable.
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_EQ(object.Name(), "Doomed");
    world.Tick();
    EXPECT_FALSE(objectHandle);
}

TEST(Handles, AReusedSlotDoesNotReviveAnOldHandle)
{
    World world;
    const Handle<SceneObject> old(world.CreateObject("First"));
    // Copied while the handle is still live, to compare with the slot given out later.
    const auto oldId = old.Id();
    world.Destroy(*old.Get());
    // The slot is freed in this frame's flush; without the Tick, "Second" could not be expected to
    // take it.
    world.Tick();
    SceneObject& second = world.CreateObject("Second");
    EXPECT_EQ(second.Id().index, oldId.index) << "the freed slot is used again";
    EXPECT_FALSE(old);
    // Same index, yet not equal: the handles must differ in more than the slot.
    EXPECT_NE(Handle<SceneObject>(second), old);
}

TEST(Handles, KeptPastTheirWorldReadAsNoneInTheNextOneThoughItsObjectsTakeTheSameSlotsAndGenerations)
{
    Handle<SceneObject> oldObject;
    Handle<Recorder> oldComponent;
    {
        // The inner scope destroys the first world while both handles live on.
        World first;
        SceneObject& camera = first.CreateObject("Camera");
        oldObject = camera;
        oldComponent = camera.AddComponent<Recorder>();
    }
    World second;
    SceneObject& prop = second.CreateObject("Prop");
    Quiet& quiet = prop.AddComponent<Quiet>();
    // Guards the premise of the test. If the ids did not coincide, the handles would read as none
    // for a simpler reason and the checks below would prove nothing.
    ASSERT_EQ(prop.Id().index, oldObject.Id().index);
    ASSERT_EQ(prop.Id().generation, oldObject.Id().generation);
    ASSERT_EQ(quiet.Id().index, oldComponent.Id().index);
    ASSERT_EQ(quiet.Id().generation, oldComponent.Id().generation);

    EXPECT_FALSE(oldObject);
    // Resolved through the new table, it would hand the Quiet out as a Recorder.
    EXPECT_FALSE(oldComponent);
    // Equality must tell the worlds apart as well, since index and generation are identical here.
    EXPECT_NE(oldObject, Handle<SceneObject>(prop));
    EXPECT_EQ(Handle<SceneObject>(prop).Get(), &prop);
    EXPECT_EQ(Handle<Quiet>(quiet).Get(), &quiet);
}

// A cast to the wrong type gives an empty handle, so the result has to be tested before use.
TEST(Handles, CastToAnotherTypeOnlyWhenTheObjectIsOfThatType)
{
    World world;
    Recorder& recorder = world.CreateObject("Host").AddComponent<Recorder>();
    const Handle<engine::Component> component(recorder);
    EXPECT_EQ(engine::HandleCast<Recorder>(component).Get(), &recorder);
    EXPECT_FALSE(engine::HandleCast<Quiet>(component));
}

TEST(Handles, DestroyingAnObjectDestroysItsChildrenAndLeavesItsParent)
{
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& child = world.CreateObject("Child");
    SceneObject& grandChild = world.CreateObject("GrandChild");
    child.SetParent(&parent);
    grandChild.SetParent(&child);
    const Handle<SceneObject> childHandle(child), grandChildHandle(grandChild);

    world.Destroy(child);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(grandChildHandle);
    // The parent's child list is updated at once, before the flush in Tick.
    EXPECT_EQ(parent.ChildCount(), 0u);
    world.Tick();
    // Three objects were created; the child and the grandchild are gone, so the parent alone is
    // counted.
    EXPECT_EQ(world.Objects().LiveCount(), 1u);
}

// A Single load clears out the scene before it, except for objects marked "survivesLoads".
TEST(Handles, ObjectsSurvivingLoadsOutliveASingleModeLoad)
{
    World world;
    world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Manager", "survivesLoads": true}, {"name": "Prop"}]})",
                                     "First", engine::LoadSceneMode::Single);
    const Handle<SceneObject> manager(world.FindObject("Manager"));
    const Handle<SceneObject> prop(world.FindObject("Prop"));
    world.Scenes().LoadSceneFromText(R"({"objects": []})", "Second", engine::LoadSceneMode::Single);
    EXPECT_TRUE(manager);
    EXPECT_FALSE(prop);
    // The survivor belongs to the persistent scene and not to "First", which is why replacing
    // "First" does not take it along.
    EXPECT_EQ(manager->SceneHandle(), world.PersistentScene().Handle());
    EXPECT_EQ(world.ActiveScene()->Name(), "Second");
}

} // namespace
} // namespace enginetest
