#include <array>
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

namespace physicstest {
namespace {

using engine::Physics2D;
using engine::SceneObject;
using engine::Vector2;

int CountAt(Physics2D& physics, Vector2 point)
{
    std::array<engine::Collider2D*, 4> buffer{};
    return physics.OverlapPoint(point, buffer);
}

// A root "Holder" at the origin and, below it, the object under test with a unit box collider 2 units
// to the right, all built by the physics. `move` then changes the object's ancestors, or which
// ancestors it has, never its own local pose.
struct AncestorCase {
    const char* name;
    int depth;          // 1: the collider's object is a child of the holder; 2: a grandchild
    bool kinematicBody; // the collider's object carries a kinematic body of its own
    std::function<void(engine::World&, SceneObject& holder, SceneObject& collider)> move;
    Vector2 expected;
};

void PrintTo(const AncestorCase& c, std::ostream* out) { *out << c.name; }

class AncestorMoves : public ::testing::TestWithParam<AncestorCase> {};

TEST_P(AncestorMoves, AColliderFollowsWhenOnlySomethingAboveItMovedBetweenSteps)
{
    const AncestorCase& c = GetParam();
    engine::World world;
    auto& physics = world.GetSystem<Physics2D>();
    SceneObject& holder = world.CreateObject("Holder");
    SceneObject* parent = &holder;
    for (int level = 1; level < c.depth; ++level) {
        SceneObject& middle = world.CreateObject("Middle");
        middle.SetParent(*parent);
        parent = &middle;
    }
    SceneObject& object = world.CreateObject("Box");
    object.SetParent(*parent);
    object.SetLocalPosition({2.0f, 0.0f, 0.0f});
    object.AddComponent<engine::BoxCollider2D>();
    if (c.kinematicBody)
        object.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    RunSteps(world, 1);
    ASSERT_EQ(CountAt(physics, {2.0f, 0.0f}), 1);

    c.move(world, holder, object);
    // Queries see the move before any step, and the step keeps the collider there.
    EXPECT_EQ(CountAt(physics, c.expected), 1);
    EXPECT_EQ(CountAt(physics, {2.0f, 0.0f}), 0);
    RunSteps(world, 1);
    EXPECT_EQ(CountAt(physics, c.expected), 1);
    EXPECT_EQ(CountAt(physics, {2.0f, 0.0f}), 0);
}

void MoveUp(engine::World&, SceneObject& holder, SceneObject&) { holder.SetPosition({0.0f, 5.0f}); }

INSTANTIATE_TEST_SUITE_P(
    Hierarchies, AncestorMoves,
    ::testing::Values(
        AncestorCase{"Child", 1, false, MoveUp, {2.0f, 5.0f}},
        AncestorCase{"Grandchild", 2, false, MoveUp, {2.0f, 5.0f}},
        AncestorCase{"ChildWithAKinematicBody", 1, true, MoveUp, {2.0f, 5.0f}},
        AncestorCase{"ChildOfATurnedParent", 1, false,
                     [](engine::World&, SceneObject& holder, SceneObject&) { holder.SetZAngle(90.0f); }, {0.0f, 2.0f}},
        AncestorCase{"ChildOfAScaledParent", 1, false,
                     [](engine::World&, SceneObject& holder, SceneObject&) { holder.SetLocalScale({3.0f, 1.0f, 1.0f}); },
                     {6.0f, 0.0f}},
        // A parent that has moved in this frame takes the object as its child and moves again: the
        // object follows the second move too.
        AncestorCase{"ChildOfAParentMovingTwiceInAFrame", 1, false,
                     [](engine::World& world, SceneObject&, SceneObject& object) {
                         SceneObject& other = world.CreateObject("Other");
                         other.SetPosition({0.0f, 5.0f});
                         object.SetParent(other, false);
                         other.SetPosition({0.0f, -5.0f});
                     },
                     {2.0f, -5.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics2DMovedObjects, AnObjectMovedAndDestroyedInTheSameFrameIsGoneFromQueriesAndSteps)
{
    engine::World world;
    auto& physics = world.GetSystem<Physics2D>();
    SceneObject& parent = MakeDynamicBox(world, "Parent", {0.0f, 0.0f});
    parent.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    SceneObject& child = MakeBox(world, "Child", {3.0f, 0.0f});
    child.SetParent(parent);
    SceneObject& bystander = MakeBox(world, "Bystander", {-3.0f, 0.0f});
    RunSteps(world, 1);

    parent.SetPosition({0.0f, 4.0f});
    bystander.SetPosition({-3.0f, 4.0f});
    world.Destroy(parent);
    EXPECT_EQ(CountAt(physics, {0.0f, 4.0f}), 0);
    EXPECT_EQ(CountAt(physics, {3.0f, 4.0f}), 0);
    EXPECT_EQ(CountAt(physics, {-3.0f, 4.0f}), 1);
    RunSteps(world, 2);
    EXPECT_EQ(CountAt(physics, {-3.0f, 4.0f}), 1);
}

// An object destroyed while it waits to be synced frees its slot, and the next object made takes the
// slot: a move of the newcomer before any sync still reaches its body.
TEST(Physics2DMovedObjects, AnObjectInTheSlotOfOneDestroyedWhileWaitingIsSyncedToo)
{
    engine::World world;
    world.SetFixedDeltaTime(10.0f); // no step in the frames below: only the queries sync
    auto& physics = world.GetSystem<Physics2D>();
    SceneObject& gone = MakeBox(world, "Gone", {0.0f, 0.0f});
    ASSERT_EQ(CountAt(physics, {0.0f, 0.0f}), 1);
    const engine::ObjectId goneId = gone.Id();
    gone.SetPosition({5.0f, 0.0f});
    world.Destroy(gone);
    world.Tick();

    SceneObject& newcomer = world.CreateObject("Newcomer");
    ASSERT_EQ(newcomer.Id().index, goneId.index);
    newcomer.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    newcomer.AddComponent<engine::BoxCollider2D>();
    newcomer.SetPosition({-5.0f, 0.0f});
    EXPECT_EQ(CountAt(physics, {-5.0f, 0.0f}), 1);
    EXPECT_EQ(CountAt(physics, {0.0f, 0.0f}), 0);
    EXPECT_EQ(CountAt(physics, {5.0f, 0.0f}), 0);
}

} // namespace
} // namespace physicstest
