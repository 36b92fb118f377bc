/*
 * Loads scenes from JSON text and checks that the physics components come out with their authored
 * values, and that a value the physics cannot use is reported while the other objects still work.
 * Both tests go through Load, which puts the scene in place and ticks the world once; only then do
 * they look objects up by name and read them back through getters and overlap queries. The second
 * test also repairs one collider through its setter and lets the physics run on.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SphereCollider3D.h"

namespace physicstest {
namespace {

using Entries = std::vector<std::string>;

// The JSON comes from `text`, with "physics.json" passed beside it as a name. The tick runs even
// when loading gives null, so callers must test the result before they look anything up.
engine::Scene* Load(engine::World& world, const std::string& text)
{
    engine::Scene* scene = world.Scenes().LoadSceneFromText(text, "physics.json", engine::LoadSceneMode::Single);
    world.Tick();
    return scene;
}

TEST(PhysicsSceneFiles, EveryPhysicsSettingCanBeAuthored)
{
    engine::World world;
    // Asserted, not expected: the lookups below dereference FindObject and GetComponent results
    // without a null check.
    ASSERT_NE(Load(world, R"({"objects": [
        {"name": "Rules", "components": [{"type": "Physics2DSettings", "settings": {
            "gravity": [0, -20], "queriesHitTriggers": false, "layerCollisionMasks": [-1, -3]}}]},
        {"name": "Crate", "layer": 2, "position": [1, 2], "components": [
            {"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic", "gravityScale": 0.5, "mass": 2,
                                                 "linearDrag": 0.1, "freezeRotation": true, "velocity": [1, 0]}},
            {"type": "BoxCollider2D", "settings": {"size": [2, 3], "offset": [0.5, 0], "isTrigger": true,
                                                   "friction": 0.1, "bounciness": 0.8}}]},
        {"name": "Ball", "components": [{"type": "CircleCollider2D", "settings": {"radius": 0.25}}]},
        {"name": "Rock", "components": [{"type": "PolygonCollider2D", "settings": {"paths": [
            [[0, 0], [2, 0], [2, 2], [1, 1], [0, 2]],
            [[5, 5], [6, 5], [5, 6]]]}}]},
        {"name": "Volume", "components": [{"type": "BoxCollider3D", "settings": {"size": [1, 2, 3], "center": [0, 0, 1], "isTrigger": true}},
                                          {"type": "SphereCollider3D", "settings": {"radius": 2}}]}
    ]})"),
              nullptr);
    auto& physics = world.GetSystem<engine::Physics2D>();
    EXPECT_EQ(physics.Gravity(), (engine::Vector2{0.0f, -20.0f}));
    EXPECT_FALSE(physics.QueriesHitTriggers());
    // As bits, -3 is ...11111101: bit 1 is clear, so layer 1 ignores itself, while bit 0 is set.
    // Entry 0 is -1, all bits set, so layers 0 and 1 still collide.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(1, 1)) << "entry 1 is every layer but 1";
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(1, 0));

    const engine::SceneObject& crate = *world.FindObject("Crate");
    const auto& body = *crate.GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body.BodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body.GravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body.Mass(), 2.0f);
    EXPECT_FLOAT_EQ(body.LinearDrag(), 0.1f);
    EXPECT_TRUE(body.FreezeRotation());
    EXPECT_FLOAT_EQ(body.Velocity().x, 1.0f) << "the starting velocity";
    const auto& box = *crate.GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box.Size(), (engine::Vector2{2.0f, 3.0f}));
    EXPECT_EQ(box.Offset(), (engine::Vector2{0.5f, 0.0f}));
    EXPECT_TRUE(box.IsTrigger());
    EXPECT_FLOAT_EQ(box.Friction(), 0.1f);
    EXPECT_FLOAT_EQ(box.Bounciness(), 0.8f);
    EXPECT_FLOAT_EQ(world.FindObject("Ball")->GetComponent<engine::CircleCollider2D>()->Radius(), 0.25f);

    const auto& rock = *world.FindObject("Rock")->GetComponent<engine::PolygonCollider2D>();
    ASSERT_EQ(rock.PathCount(), 2);
    // The outline is compared point by point, so its order and starting point must survive loading
    // too.
    EXPECT_EQ(rock.GetPath(1), (std::vector<engine::Vector2>{{5, 5}, {6, 5}, {5, 6}}));
    std::array<engine::Collider2D*, 4> found{};
    // The outline is only 1 high at x = 1, so (1, 1.5) is in the notch. The edge from (1, 1) to
    // (0, 2) has height 2 - x, so (0.5, 1.5) lies right on it and counts. The crate's box also
    // covers (1, 1.5), but it is a trigger, and the scene's queriesHitTriggers of false keeps it
    // out of the counts.
    EXPECT_EQ(physics.OverlapPoint({1.0f, 1.5f}, found), 0) << "the notch of the concave outline is empty";
    EXPECT_EQ(physics.OverlapPoint({0.5f, 1.5f}, found), 1);
    EXPECT_EQ(physics.OverlapPoint({5.2f, 5.2f}, found), 1) << "the second outline";

    const engine::SceneObject& volume = *world.FindObject("Volume");
    EXPECT_EQ(volume.GetComponent<engine::BoxCollider3D>()->Size(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(volume.GetComponent<engine::BoxCollider3D>()->Center(), (engine::Vector3{0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(volume.GetComponent<engine::BoxCollider3D>()->IsTrigger());
    EXPECT_FLOAT_EQ(volume.GetComponent<engine::SphereCollider3D>()->Radius(), 2.0f);
}

// Two outcomes are told apart: a collider without a usable shape stays out of the physics, while a
// bad body setting is replaced by a default. In "Bow" the edges (0, 0)-(1, 1) and (1, 0)-(0, 1)
// cross at (0.5, 0.5).
TEST(PhysicsSceneFiles, ASettingThatCannotMakeAShapeIsNamedAndTheRestOfTheSceneRuns)
{
    engine::World world;
    // Must exist before Load, because the errors are logged during the load and its tick.
    engine::LogCapture log;
    ASSERT_NE(Load(world, R"({"objects": [
        {"name": "Room", "children": [
            {"name": "Flat", "components": [{"type": "BoxCollider2D", "settings": {"size": [0, 1]}}]},
            {"name": "Dot", "components": [{"type": "CircleCollider2D", "settings": {"radius": -1}}]},
            {"name": "Line", "components": [{"type": "PolygonCollider2D", "settings": {"paths": [[[0, 0], [1, 1]]]}}]},
            {"name": "Bow", "components": [{"type": "PolygonCollider2D", "settings": {"paths": [[[0, 0], [1, 1], [1, 0], [0, 1], [0.5, 2], [-1, 3]]]}}]},
            {"name": "Feather", "components": [{"type": "Rigidbody2D", "settings": {"mass": -1, "bodyType": 7}},
                                               {"type": "BoxCollider2D"}]}
        ]}
    ]})"),
              nullptr);
    // The whole list is compared, so an extra, missing or reordered error fails. The body reports
    // bodyType before mass, although the JSON gives mass first.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (Entries{
                  "BoxCollider2D on \"Room/Flat\": size (0, 1): both sides must be greater than 0; the collider stays "
                  "out of the physics until a setter fixes it",
                  "CircleCollider2D on \"Room/Dot\": radius -1 must be greater than 0; the collider stays out of the "
                  "physics until a setter fixes it",
                  "PolygonCollider2D on \"Room/Line\": paths[0] has 2 distinct points; an outline needs at least 3; the "
                  "collider stays out of the physics until a setter fixes it",
                  "PolygonCollider2D on \"Room/Bow\": paths[0] crosses itself; an outline must not; the collider stays "
                  "out of the physics until a setter fixes it",
                  "Rigidbody2D on \"Room/Feather\": bodyType 7 is none of Dynamic (0), Kinematic (1), Static (2); using "
                  "Dynamic",
                  "Rigidbody2D on \"Room/Feather\": mass -1 must be greater than 0; using 1",
              }));
    auto& physics = world.GetSystem<engine::Physics2D>();
    std::array<engine::Collider2D*, 4> found{};
    EXPECT_EQ(physics.OverlapArea({-5.0f, -5.0f}, {5.0f, 5.0f}, found), 1) << "only the feather's sound box";

    auto& flat = *world.FindObject("Flat")->GetComponent<engine::BoxCollider2D>();
    // No tick follows the setter: the next query must already find the repaired box.
    flat.SetSize({1.0f, 1.0f});
    EXPECT_EQ(physics.OverlapArea({-5.0f, -5.0f}, {5.0f, 5.0f}, found), 2) << "a setter with a sound value brings it in";
    RunSteps(world, 5);
    // A static or kinematic body would stay at y = 0, so the fall also shows that bodyType 7 ended
    // up as Dynamic.
    EXPECT_LT(world.FindObject("Feather")->Position().y, 0.0f) << "the feather falls with its mass replaced";
}

} // namespace
} // namespace physicstest
