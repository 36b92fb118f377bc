/*
 * Checks the 2D overlap queries and box casts against small scenes whose answers can be worked out
 * by hand. A query fills the caller's buffer and returns how many entries it wrote, so the tests
 * read just that many. Overlap results are compared as sorted names, or by count alone, while cast
 * hits are also checked for nearest-first order. Many of the scenes are queried without a tick
 * after they are built or changed, so these tests also rely on queries seeing such changes at
 * once.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::Physics2D;
using engine::Vector2;

// Every pointer in the span is dereferenced, so pass just the filled part of a buffer: the slots
// after it are null. Sorting makes the result independent of the order in which a query reports
// colliders.
std::vector<std::string> Names(std::span<engine::Collider2D* const> found)
{
    std::vector<std::string> names;
    for (const engine::Collider2D* collider : found)
        names.push_back(collider->Name());
    std::sort(names.begin(), names.end());
    return names;
}

// A box on layer 0 at the origin, a circle on layer 1 at (3, 0), a box turned 45 degrees on layer 2 at
// (0, 3), a trigger on layer 0 at (6, 0).
struct QueryScene {
    engine::World world;
    // Initialised from `world`, so it must stay declared after it.
    Physics2D& physics = world.GetSystem<Physics2D>();

    QueryScene()
    {
        MakeBox(world, "Box", {0.0f, 0.0f});
        engine::SceneObject& circle = world.CreateObject("Circle");
        circle.SetPosition({3.0f, 0.0f});
        circle.SetLayer(1);
        // The cases count on the default radius of 0.5, which puts the circle's near edge at x =
        // 2.5.
        circle.AddComponent<engine::CircleCollider2D>();
        engine::SceneObject& diamond = MakeBox(world, "Diamond", {0.0f, 3.0f});
        // Turned by 45 degrees, the unit box reaches 0.707 from its centre along each axis, so its
        // top corner is at (0, 3.707).
        diamond.SetZAngle(45.0f);
        diamond.SetLayer(2);
        MakeBox(world, "Trigger", {6.0f, 0.0f}).GetComponent<engine::Collider2D>()->SetIsTrigger(true);
        world.Tick();
    }
};

// The table also fixes some rules of the queries: touching edges count as an overlap, the corners
// of an area may come in either order, and triggers are found by default.
TEST(Physics2DQueries, EachOverlapQueryFindsTheCollidersItsShapeTouches)
{
    using Query = std::function<int(Physics2D&, std::span<engine::Collider2D*>)>;
    // The gap between box and circle runs from x = 0.5 to 2.5, with its middle at 1.5. A radius of
    // 0.9 there falls 0.1 short on both sides and 1.1 reaches both; a box 2.2 wide spans 0.4 to
    // 2.6, but only 1.4 to 1.6 when stood up. The diamond holds points with |x| + |y - 3| up to
    // 0.707: (0, 3.69) gives 0.69 and is inside, (0.45, 3.45) gives 0.9 and is outside, though an
    // unturned box would hold it.
    const struct {
        const char* what;
        Query query;
        // In alphabetical order, to match what Names returns.
        std::vector<std::string> expected;
    } cases[] = {
        {"point inside the box", [](Physics2D& p, auto out) { return p.OverlapPoint({0.4f, -0.4f}, out); }, {"Box"}},
        {"point beside the box", [](Physics2D& p, auto out) { return p.OverlapPoint({0.6f, 0.0f}, out); }, {}},
        {"point in the circle", [](Physics2D& p, auto out) { return p.OverlapPoint({3.0f, 0.45f}, out); }, {"Circle"}},
        {"point in the turned box's corner", [](Physics2D& p, auto out) { return p.OverlapPoint({0.0f, 3.69f}, out); }, {"Diamond"}},
        {"point where the turned box is cut away", [](Physics2D& p, auto out) { return p.OverlapPoint({0.45f, 3.45f}, out); }, {}},
        {"small circle in the gap", [](Physics2D& p, auto out) { return p.OverlapCircle({1.5f, 0.0f}, 0.9f, out); }, {}},
        {"circle reaching both", [](Physics2D& p, auto out) { return p.OverlapCircle({1.5f, 0.0f}, 1.1f, out); }, {"Box", "Circle"}},
        {"circle on layer 1 only", [](Physics2D& p, auto out) { return p.OverlapCircle({1.5f, 0.0f}, 1.1f, out, LayerMask::Of(1)); }, {"Circle"}},
        {"long box across the gap", [](Physics2D& p, auto out) { return p.OverlapBox({1.5f, 0.0f}, {2.2f, 0.2f}, 0.0f, out); }, {"Box", "Circle"}},
        {"the same box stood up", [](Physics2D& p, auto out) { return p.OverlapBox({1.5f, 0.0f}, {2.2f, 0.2f}, 90.0f, out); }, {}},
        {"area from corner to corner", [](Physics2D& p, auto out) { return p.OverlapArea({4.0f, 4.0f}, {-1.0f, -1.0f}, out); }, {"Box", "Circle", "Diamond"}},
        {"area in the gap", [](Physics2D& p, auto out) { return p.OverlapArea({0.6f, -1.0f}, {2.4f, 1.0f}, out); }, {}},
        {"area edge on edge counts", [](Physics2D& p, auto out) { return p.OverlapArea({0.5f, -1.0f}, {1.0f, 1.0f}, out); }, {"Box"}},
        {"a trigger is found", [](Physics2D& p, auto out) { return p.OverlapPoint({6.0f, 0.0f}, out); }, {"Trigger"}},
        {"everything but layer 0", [](Physics2D& p, auto out) { return p.OverlapArea({-9.0f, -9.0f}, {9.0f, 9.0f}, out, ~LayerMask::Of(0)); }, {"Circle", "Diamond"}},
    };
    QueryScene scene;
    for (const auto& c : cases) {
        // Larger than the scene's four colliders, so no case is cut short by the buffer.
        std::array<engine::Collider2D*, 8> buffer{};
        const int count = c.query(scene.physics, buffer);
        EXPECT_EQ(Names(std::span(buffer.data(), static_cast<std::size_t>(count))), c.expected) << c.what;
    }
}

TEST(Physics2DQueries, TriggersAreLeftOutWhenQueriesDoNotHitTriggers)
{
    QueryScene scene;
    std::array<engine::Collider2D*, 4> buffer{};
    scene.physics.SetQueriesHitTriggers(false);
    EXPECT_EQ(scene.physics.OverlapPoint({6.0f, 0.0f}, buffer), 0);
    // The cast goes straight down through the trigger at (6, 0), and nothing else stands in its
    // path.
    EXPECT_FALSE(scene.physics.BoxCast({6.0f, 3.0f}, {1.0f, 1.0f}, 0.0f, {0.0f, -1.0f}, 10.0f));
    scene.physics.SetQueriesHitTriggers(true);
    // Found again once the setting is back, so the setting only filters results and does not
    // remove the trigger.
    EXPECT_EQ(scene.physics.OverlapPoint({6.0f, 0.0f}, buffer), 1);
}

TEST(Physics2DQueries, ResultsStopAtTheCallersBufferSize)
{
    engine::World world;
    // The centres run from x = 0 to 0.4 and each box reaches 0.5 to either side, so all five cover
    // (0.2, 0).
    for (int i = 0; i < 5; ++i)
        MakeBox(world, "Stack" + std::to_string(i), {0.1f * static_cast<float>(i), 0.0f});
    // A polygon of two outlines still counts once.
    auto& twoParts = world.CreateObject("TwoParts").AddComponent<engine::PolygonCollider2D>();
    // Adds an outline beside the one at index 0.
    twoParts.SetPath(1, {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.0f, 0.3f}});
    auto& physics = world.GetSystem<Physics2D>();

    std::array<engine::Collider2D*, 2> small{};
    // The return value is the number written, not the number of matches: six colliders match here,
    // but two fit.
    EXPECT_EQ(physics.OverlapPoint({0.2f, 0.0f}, small), 2);
    EXPECT_NE(small[0], small[1]);
    std::array<engine::Collider2D*, 10> large{};
    EXPECT_EQ(physics.OverlapPoint({0.2f, 0.0f}, large), 6);
    // An empty span is a valid buffer with room for nothing, so the result is 0 although the
    // circle overlaps the stack.
    EXPECT_EQ(physics.OverlapCircle({0.2f, 0.0f}, 0.1f, std::span<engine::Collider2D*>()), 0);
    std::array<engine::RaycastHit2D, 3> hits{};
    EXPECT_EQ(physics.BoxCast({0.2f, 5.0f}, {0.1f, 0.1f}, 0.0f, {0.0f, -1.0f}, 10.0f, hits), 3);
}

TEST(Physics2DQueries, DisabledCollidersInactiveObjectsAndUnsimulatedBodiesAreNeverFound)
{
    engine::World world;
    auto& disabled = *MakeBox(world, "Disabled", {0.0f, 0.0f}).GetComponent<engine::Collider2D>();
    engine::SceneObject& inactive = MakeBox(world, "Inactive", {0.0f, 0.0f});
    engine::SceneObject& parked = MakeDynamicBox(world, "Parked", {0.0f, 0.0f});
    MakeBox(world, "Found", {0.0f, 0.0f});
    auto& physics = world.GetSystem<Physics2D>();
    std::array<engine::Collider2D*, 8> buffer{};
    // All four are found first, so each later miss comes from the switch thrown below and not from
    // the setup.
    EXPECT_EQ(physics.OverlapPoint({0.0f, 0.0f}, buffer), 4);

    // Three separate switches are thrown: on the component, on the whole object and on the body
    // that carries the collider.
    disabled.SetEnabled(false);
    inactive.SetActive(false);
    parked.GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
    const int count = physics.OverlapPoint({0.0f, 0.0f}, buffer);
    EXPECT_EQ(Names(std::span(buffer.data(), static_cast<std::size_t>(count))), std::vector<std::string>{"Found"});
    std::array<engine::RaycastHit2D, 8> hits{};
    // The cast starts on top of all four boxes, so any collider that was wrongly kept would add a
    // hit.
    ASSERT_EQ(physics.BoxCast({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, {1.0f, 0.0f}, 1.0f, hits), 1);
    EXPECT_EQ(hits[0].collider->Name(), "Found");

    disabled.SetEnabled(true);
    inactive.SetActive(true);
    // "Parked" is still unsimulated, which leaves "Disabled", "Inactive" and "Found".
    EXPECT_EQ(physics.OverlapPoint({0.0f, 0.0f}, buffer), 3);
}

TEST(Physics2DQueries, CollidersMovedByCodeAreFoundWhereTheyStandBeforeAnyStep)
{
    engine::World world;
    engine::SceneObject& box = MakeBox(world, "Box", {0.0f, 0.0f});
    auto& physics = world.GetSystem<Physics2D>();
    std::array<engine::Collider2D*, 2> buffer{};
    box.SetPosition({10.0f, 0.0f});
    EXPECT_EQ(physics.OverlapPoint({0.0f, 0.0f}, buffer), 0);
    EXPECT_EQ(physics.OverlapPoint({10.0f, 0.0f}, buffer), 1);
    // The layer changes after queries have already found the box on its old one, so a mask for
    // layer 0 must now miss it.
    box.SetLayer(7);
    EXPECT_EQ(physics.OverlapPoint({10.0f, 0.0f}, buffer, LayerMask::Of(0)), 0);
    EXPECT_EQ(physics.OverlapPoint({10.0f, 0.0f}, buffer, LayerMask::Of(7)), 1);
}

// Distances are measured along the path of the cast box's centre, from its start to the first
// touch, so the box's own half size comes off the gap.
TEST(Physics2DQueries, BoxCastReportsDistanceNormalPointAndFractionOfTheNearestHit)
{
    engine::World world;
    MakeBox(world, "Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    MakeBox(world, "Wall", {5.5f, 2.0f}, {1.0f, 4.0f}).SetLayer(3);
    engine::SceneObject& ball = world.CreateObject("Ball");
    ball.SetPosition({-4.0f, 1.0f});
    ball.AddComponent<engine::CircleCollider2D>();
    auto& physics = world.GetSystem<Physics2D>();

    // The ground's top is at y = 0 and the cast box is 1 by 1. From y = 3 its underside starts at
    // 2.5, hence 2.5; turned by 45 degrees it reaches 0.70711 down, hence 3 - 0.70711. The wall's
    // face at x = 5 less 0.5 gives 4.5, and the ball's edge at -3.5 against the box's side at -0.5
    // gives 3.
    const struct {
        const char* what;
        Vector2 origin;
        float angle;
        // Need not have length 1: the turned box uses (0, -2), and its distance is still in world
        // units.
        Vector2 direction;
        float distance;
        LayerMask layers;
        const char* hit; // none when nothing should be hit
        float hitDistance;
        // Points from the struck surface back against the cast. A cast that starts inside a
        // collider has no struck face, and the expected normal is then the reversed direction at
        // distance 0.
        Vector2 normal;
    } cases[] = {
        {"straight down onto the ground", {0.0f, 3.0f}, 0.0f, {0.0f, -1.0f}, 10.0f, LayerMask::Everything(), "Ground", 2.5f, {0.0f, 1.0f}},
        {"a turned box lands on its corner", {0.0f, 3.0f}, 45.0f, {0.0f, -2.0f}, 10.0f, LayerMask::Everything(), "Ground", 3.0f - 0.70711f, {0.0f, 1.0f}},
        {"sideways into the wall", {0.0f, 1.0f}, 0.0f, {1.0f, 0.0f}, 10.0f, LayerMask::Everything(), "Wall", 4.5f, {-1.0f, 0.0f}},
        {"sideways, the wall's layer left out", {0.0f, 1.0f}, 0.0f, {1.0f, 0.0f}, 10.0f, ~LayerMask::Of(3), nullptr, 0.0f, {}},
        {"into the ball", {0.0f, 1.0f}, 0.0f, {-1.0f, 0.0f}, 10.0f, LayerMask::Everything(), "Ball", 3.0f, {1.0f, 0.0f}},
        {"too short to arrive", {0.0f, 3.0f}, 0.0f, {0.0f, -1.0f}, 2.0f, LayerMask::Everything(), nullptr, 0.0f, {}},
        {"starting inside the ground", {0.0f, -0.5f}, 0.0f, {1.0f, 0.0f}, 1.0f, LayerMask::Of(0) , "Ground", 0.0f, {-1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const engine::RaycastHit2D hit = physics.BoxCast(c.origin, {1.0f, 1.0f}, c.angle, c.direction, c.distance, c.layers);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        // Stops the test on a miss, since the next line dereferences the collider.
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit.collider->Name(), c.hit) << c.what;
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f) << c.what;
        // The share of the cast's length that was travelled: 2.5 of 10 gives 0.25.
        EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f) << c.what;
    }
    const engine::RaycastHit2D onGround = physics.BoxCast({2.0f, 3.0f}, {1.0f, 1.0f}, 0.0f, {0.0f, -1.0f}, 10.0f);
    EXPECT_NEAR(onGround.point.y, 0.0f, 1e-3f) << "the point lies on the ground's top";
    // Two flat faces touch along a whole stretch, so any x from 1.5 to 2.5 is accepted.
    EXPECT_NEAR(onGround.point.x, 2.0f, 0.5f + 1e-3f) << "under the box";
}

TEST(Physics2DQueries, BoxCastHitsComeNearestFirstOnePerCollider)
{
    engine::World world;
    // The farthest post is made first, so creation order cannot pass for nearest-first order.
    for (int i = 3; i >= 1; --i)
        MakeBox(world, "Post" + std::to_string(i), {2.0f * static_cast<float>(i), 0.0f});
    auto& physics = world.GetSystem<Physics2D>();
    std::array<engine::RaycastHit2D, 8> hits{};
    const int count = physics.BoxCast({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, {1.0f, 0.0f}, 100.0f, hits);
    ASSERT_EQ(count, 3);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(hits[static_cast<std::size_t>(i)].collider->Name(), "Post" + std::to_string(i + 1));
        // Post i + 1 has its near face at 2i + 1.5 and the cast box starts with its side at 0.5,
        // which gives 1, 3 and 5.
        EXPECT_NEAR(hits[static_cast<std::size_t>(i)].distance, 1.0f + 2.0f * static_cast<float>(i), 1e-3f);
    }
    std::array<engine::RaycastHit2D, 2> two{};
    // An infinite distance is accepted and means a cast without an end.
    EXPECT_EQ(physics.BoxCast({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, {1.0f, 0.0f}, INFINITY, two), 2);
    EXPECT_EQ(two[1].collider->Name(), "Post2") << "a short buffer keeps the nearest";
}

// The box at the origin is where both queries look, so finding nothing comes from the bad
// arguments and not from an empty scene.
TEST(Physics2DQueries, ABadQueryLogsWhatIsWrongAndFindsNothing)
{
    engine::World world;
    MakeBox(world, "Box", {0.0f, 0.0f});
    auto& physics = world.GetSystem<Physics2D>();
    engine::LogCapture log;
    std::array<engine::Collider2D*, 2> buffer{};
    EXPECT_EQ(physics.OverlapCircle({0.0f, 0.0f}, -1.0f, buffer), 0);
    EXPECT_FALSE(physics.BoxCast({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, {0.0f, 0.0f}, 1.0f));
    const auto errors = log.Texts(engine::LogLevel::Error);
    // Asserted before the indexing below; it also holds each bad query to a single error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Physics2D.OverlapCircle: centre (0, 0) and radius -1 must be finite, the radius 0 or more; "
                         "nothing is found");
    EXPECT_EQ(errors[1], "Physics2D.BoxCast: origin (0, 0), size (1, 1), direction (0, 0) and distance 1 must be finite, "
                         "with a direction of some length and a distance of 0 or more; nothing is hit");
}

} // namespace
} // namespace physicstest
