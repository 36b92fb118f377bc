/*
 * Checks how 3D trigger volumes report each other and how their overlap is decided. The first two
 * tests place colliders in a world, advance it with RunSteps and compare the exact texts gathered
 * by ContactLog components, so an extra, missing or misplaced event fails them. A move shows up in
 * the logs after the next step, while destroying an object is heard without one. The last test
 * runs no steps: it passes hand-built volumes straight to Physics3D::Overlaps, then reads the
 * bounds of a scaled and turned collider.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/SphereCollider3D.h"

namespace physicstest {
namespace {

using Entries = std::vector<std::string>;

TEST(Triggers3D, ATriggerVolumeHearsEnterStayAndExitAsAnotherVolumeCrossesIt)
{
    engine::World world;
    engine::SceneObject& zone = world.CreateObject("Zone");
    zone.AddComponent<engine::SphereCollider3D>().SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    zoneLog._label = "zone";
    engine::SceneObject& crate = world.CreateObject("Crate");
    crate.SetPosition({5.0f, 0.0f, 0.0f});
    crate.AddComponent<engine::BoxCollider3D>();
    auto& crateLog = crate.AddComponent<ContactLog>();
    crateLog._label = "crate";
    // The bystander's box sits 9 units away in depth, clear of both other volumes. Its name in
    // either log would break the exact comparisons below.
    engine::SceneObject& other = world.CreateObject("Bystander");
    other.AddComponent<engine::BoxCollider3D>().SetCenter({0.0f, 0.0f, 9.0f});

    RunSteps(world, 1);
    crate.SetPosition({1.2f, 0.0f, 0.0f});
    RunSteps(world, 1);
    EXPECT_EQ(zoneLog.Texts(), Entries{}) << "a face 0.7 away is outside a sphere of radius 0.5";
    // The near face is now at 0.9 - 0.5 = 0.4, inside the radius of 0.5. The first of the two
    // steps gives the enter, the second the stay.
    crate.SetPosition({0.9f, 0.0f, 0.0f});
    RunSteps(world, 2);
    // Moving 3 units in depth parts the volumes. The first step reports the exit and the second
    // must add nothing.
    crate.SetPosition({0.0f, 0.0f, 3.0f});
    RunSteps(world, 2);
    EXPECT_EQ(zoneLog.Texts(), (Entries{"zone:OnTriggerEnter:Crate", "zone:OnTriggerStay:Crate", "zone:OnTriggerExit:Crate"}));
    EXPECT_EQ(crateLog.Texts(), (Entries{"crate:OnTriggerEnter:Zone", "crate:OnTriggerStay:Zone", "crate:OnTriggerExit:Zone"}));

    // This step adds the fourth entry, a second enter. Destroy then adds the fifth before any step
    // runs, and only zoneLog is read from there on.
    crate.SetPosition({0.0f, 0.0f, 0.0f});
    RunSteps(world, 1);
    world.Destroy(crate);
    EXPECT_EQ(zoneLog.Texts().back(), "zone:OnTriggerExit:Crate") << "a destroyed volume's partner hears at once";
    RunSteps(world, 2);
    EXPECT_EQ(zoneLog.Texts().size(), 5u);
}

TEST(Triggers3D, TwoVolumesThatAreNotTriggersAndVolumesOnOneObjectNeverMeet)
{
    engine::World world;
    engine::SceneObject& a = world.CreateObject("A");
    a.AddComponent<engine::BoxCollider3D>();
    a.AddComponent<engine::SphereCollider3D>().SetIsTrigger(true);
    auto& log = a.AddComponent<ContactLog>();
    engine::SceneObject& b = world.CreateObject("B");
    b.AddComponent<engine::BoxCollider3D>().SetCenter({0.0f, 3.0f, 0.0f});
    // With B's box 3 units up, A's own box and trigger sphere are the one overlapping pair, so an
    // entry here would mean that an object met itself.
    RunSteps(world, 2);
    EXPECT_EQ(log.Texts(), Entries{});
    b.GetComponent<engine::BoxCollider3D>()->SetCenter({0.0f, 0.0f, 0.0f});
    RunSteps(world, 1);
    EXPECT_EQ(log.Texts(), (Entries{"log:OnTriggerEnter:B"})) << "only the trigger sphere meets B's box";
}

TEST(Triggers3D, TheOverlapTestFollowsPositionRotationAndScale)
{
    // Only the first two axes are turned: a turn about z leaves the z axis where it was, so
    // axes[2] keeps its default.
    const auto box = [](engine::Vector3 center, engine::Vector3 half, float zDegrees = 0.0f) {
        engine::Volume3D volume;
        volume.center = center;
        volume.halfSize = half;
        const engine::Quaternion turn = engine::Quaternion::AngleZ(zDegrees);
        volume.axes[0] = turn.Rotate({1.0f, 0.0f, 0.0f});
        volume.axes[1] = turn.Rotate({0.0f, 1.0f, 0.0f});
        return volume;
    };
    const auto sphere = [](engine::Vector3 center, float radius) {
        engine::Volume3D volume;
        volume.sphere = true;
        volume.center = center;
        volume.radius = radius;
        return volume;
    };
    const engine::Vector3 half{0.5f, 0.5f, 0.5f};
    // The turned boxes reach half a diagonal, 0.707, along x. At 1.15 that comes to 0.443, inside
    // the other's 0.5. In the diagonal case the x and y ranges overlap as well, but along the
    // diagonal the centres are 1.556 apart and the reaches add up to 0.707 + 0.5 = 1.207, so only
    // the turned box's own axes show the gap. The sphere at the corner is 0.707 from it, more than
    // its radius of 0.6. Exact touching counts as overlap.
    const struct {
        const char* what;
        engine::Volume3D a, b;
        bool overlaps;
    } cases[] = {
        {"boxes apart", box({0, 0, 0}, half), box({1.1f, 0, 0}, half), false},
        {"boxes face to face", box({0, 0, 0}, half), box({1.0f, 0, 0}, half), true},
        {"a turned box reaches across the gap", box({0, 0, 0}, half), box({1.15f, 0, 0}, half, 45.0f), true},
        {"a turned box diagonal to a corner misses", box({0, 0, 0}, half), box({1.1f, 1.1f, 0}, half, 45.0f), false},
        {"spheres apart", sphere({0, 0, 0}, 1.0f), sphere({2.1f, 0, 0}, 1.0f), false},
        {"spheres touching", sphere({0, 0, 0}, 1.0f), sphere({2.0f, 0, 0}, 1.0f), true},
        {"a sphere beside a box's corner", sphere({1.0f, 1.0f, 0}, 0.6f), box({0, 0, 0}, half), false},
        {"a sphere on a box's face", sphere({1.0f, 0.0f, 0}, 0.6f), box({0, 0, 0}, half), true},
        {"apart in depth only", box({0, 0, 0}, half), box({0, 0, 1.5f}, half), false},
    };
    // Both argument orders are tried, so that a sphere against a box answers the same as a box
    // against a sphere.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Physics3D::Overlaps(c.a, c.b), c.overlaps) << c.what;
        EXPECT_EQ(engine::Physics3D::Overlaps(c.b, c.a), c.overlaps) << c.what << ", swapped";
    }

    engine::World world;
    engine::SceneObject& scaled = world.CreateObject("Scaled");
    scaled.SetLocalScale({4.0f, 1.0f, 1.0f});
    scaled.SetZAngle(90.0f);
    // Scale comes before rotation: the half size 0.5 becomes 2 along x, and the quarter turn moves
    // that to y. In the other order x would keep the 2.
    const engine::Bounds bounds = scaled.AddComponent<engine::BoxCollider3D>().GetBounds();
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 2.0f, 1e-5f) << "scaled along x, then turned to stand along y";
}

} // namespace
} // namespace physicstest
