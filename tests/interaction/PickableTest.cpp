/*
 * Exercises pickables through whole scenes: the way back after a drop, a hard landing, the
 * highlight sprite, the choice of collider and the draw order. Each test builds its own world,
 * moves it on by frames and reads the result from the objects, so durations are frame counts at 60
 * per second. The draw order tests rely on a count held by the controller: a pickable brought to
 * the front takes the next number as its sorting order and a matching small step in local z.
 */
#include <gtest/gtest.h>

#include "DragTestKit.h"
#include "effects/ShakePostEffectController.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"

namespace interactiontest {
namespace {

using Quor::Framework::Pickable;
using Strings = std::vector<std::string>;

// Neither lookup is checked, so the named object must exist and carry a Pickable.
Pickable& PickableOf(engine::World& world, const char* name)
{
    return *world.FindObject(name)->GetComponent<Pickable>();
}

// The frame count follows from the distance: 4 units at 2 units per second take 2 seconds, or 120
// frames. A velocity of 0 means a jump, with no frames to wait.
struct ReturnCase {
    const char* name;
    float velocity;
    const char* noted; // where the key stood when its drop event arrived
    int framesBack;    // frames after the release until it is back
};

class ReturnToStart : public ::testing::TestWithParam<ReturnCase> {};

// Released 4 units from where it was picked up.
TEST_P(ReturnToStart, AKeyThatGoesBackGlidesAtItsSpeedUnpickableOnTheWayOrJumpsBack)
{
    const ReturnCase& c = GetParam();
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(
        DragLogicJson() + ",\n" +
        PickableJson("Key", -2, 0,
                     R"("_snapToCursor": false, "_fsmController": {"ref": "logic"}, "_dropEvent": "DROP",
                        "_restorePosOnDrop": true, "_restorePosVelocity": )" + std::to_string(c.velocity)))));
    DragTo(scene, {-2.0f, 0.0f}, {2.0f, 0.0f}, 10, 0);
    scene.Release({2.0f, 0.0f});
    scene.Tick();
    // The note tells the order of events within the release frame. A gliding key is still at x =
    // 2.0 when DROP arrives, while a jumping key has already been put back at x = -2.0.
    EXPECT_EQ(Notes(), Strings{c.noted});
    const engine::Collider2D& collider = *PickableOf(world, "Key").CachedCollider();
    if (c.framesBack > 0) {
        EXPECT_FALSE(collider.Enabled()) << "not pickable on the way back";
        // Sixty frames at 2 units per second cover 2 of the 4 units, from x = 2 to x = 0. The
        // tolerance of 0.1 allows for about three frames of travel.
        scene.Tick(c.framesBack / 2);
        EXPECT_NEAR(world.FindObject("Key")->Position().x, 0.0f, 0.1f) << "half way after half the time";
        // Subtracting the first half, rather than halving again, keeps the total exact for an odd
        // frame count.
        scene.Tick(c.framesBack - c.framesBack / 2);
    }
    // In the immediate case the block above is skipped, so these two checks apply straight after
    // the release frame.
    EXPECT_NEAR(world.FindObject("Key")->Position().x, -2.0f, 1e-4f);
    EXPECT_TRUE(collider.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Speeds, ReturnToStart,
                         ::testing::Values(ReturnCase{"TwoUnitsPerSecond", 2.0f, "drop:x=2.0", 120},
                                           ReturnCase{"Immediate", 0.0f, "drop:x=-2.0", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReturnToStart, AKeyPickedAgainOnItsWayBackStopsWhereItIsWithItsColliderStillOff)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(
        PickableJson("Key", -2, 0, R"("_snapToCursor": false, "_restorePosOnDrop": true, "_restorePosVelocity": 2)") + R"(,
      {"name": "Handle", "layer": 9, "components": [{"type": "BoxCollider2D", "settings": {"size": [0.5, 0.5]}}]})")));
    // As a child the handle travels with the key, which leaves a collider to press at the key's
    // centre while the key's own is off.
    world.FindObject("Handle")->SetParent(world.FindObject("Key"), false);
    DragTo(scene, {-2.0f, 0.0f}, {2.0f, 0.0f}, 10, 0);
    scene.Release({2.0f, 0.0f});
    scene.Tick(60);
    const float halfWay = world.FindObject("Key")->Position().x;
    ASSERT_NEAR(halfWay, 0.0f, 0.1f);
    scene.Press({halfWay, 0.0f}); // lands on the handle: the key's own collider is off
    scene.Tick();
    // The reference is taken after the press frame, so movement within that frame does not count.
    // The remaining 2 units would take about 60 frames, so a glide that went on would be plain to
    // see after 120.
    const float pickedAt = world.FindObject("Key")->Position().x;
    scene.Tick(120);
    EXPECT_NEAR(world.FindObject("Key")->Position().x, pickedAt, 1e-4f);
    EXPECT_FALSE(PickableOf(world, "Key").CachedCollider()->Enabled());
}

struct LandingCase {
    const char* name;
    float gap; // how far above the ground the key starts
    bool thud;
};

class HardLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(HardLanding, AKeyFallingOntoTheGroundFasterThanAUnitPerSecondThudsAndShakesTheScreen)
{
    const LandingCase& c = GetParam();
    engine::World world;
    Scene scene(world);
    engine::LogCapture log;
    ASSERT_TRUE(scene.Load(SceneJson(
        std::string(R"({"name": "Shaker", "components": [{"type": "ShakePostEffectController", "settings": {"defaultPreset": {"ref": "soft"}}}]},
      {"name": "Floor", "tag": "Ground", "position": [0, -3, 0], "components": [{"type": "BoxCollider2D", "settings": {"size": [10, 1]}}]},
      {"name": "Key", "position": [0, )") + std::to_string(-2.0f + c.gap) + R"(, 0], "components": [
         {"type": "SpriteRenderer", "settings": {"shape": "Rectangle"}}, {"type": "BoxCollider2D"},
         {"type": "Rigidbody2D"}, {"type": "Pickable"}]})",
        R"({"id": "soft", "type": "ShakePreset", "settings": {"screenShakeIntensity": 10, "screenShakeReductionInSpeed": 1}})")));
    // The peak over all frames is kept because a shake dies down; reading the intensity after the
    // last frame could miss it.
    float strongest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        scene.Tick();
        strongest = std::max(strongest, Quor::Framework::ShakePostEffectController::Instance()->Intensity());
    }
    // The thud is recognised by the warning that names the DropBounce sound group, so no sound has
    // to be loaded for the test. The short fall must leave neither the warning nor a shake.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, NoSoundGroup("DropBounce")), c.thud);
    EXPECT_EQ(strongest > 0.0f, c.thud);
}

INSTANTIATE_TEST_SUITE_P(Falls, HardLanding,
                         ::testing::Values(LandingCase{"FromThreeUnits", 3.0f, true}, LandingCase{"FromAHair", 0.02f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Highlight, WithoutAHighlightSpriteTheSpriteStaysAndSwitchingOffAlwaysShowsTheDefault)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(PickableJson("Key", 0, 0))));
    Pickable& key = PickableOf(world, "Key");
    engine::SpriteRenderer& renderer = *key.CachedRenderer();
    const auto defaultTexture = renderer.GetSprite().texture;
    ASSERT_TRUE(defaultTexture);
    // Giving the renderer a sprite other than the default is what tells the two outcomes apart:
    // switching the highlight on leaves this circle, switching it off puts the default texture
    // back.
    renderer.SetSprite(engine::Sprite::Circle(1.0f));
    const auto shown = renderer.GetSprite().texture;
    key.SetHighlight(true);
    EXPECT_EQ(renderer.GetSprite().texture, shown);
    key.SetHighlight(false);
    EXPECT_EQ(renderer.GetSprite().texture, defaultTexture);
}

// The checks go down the order of choice: the key's own collider while it is enabled, then the
// child's, then null once the child is inactive too. Code that uses ActiveCollider has to expect
// that null.
TEST(ActiveCollider, IsTheFirstEnabledColliderOfTheObjectAndItsActiveChildren)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(PickableJson("Key", 0, 0) + R"(,
      {"name": "Handle", "layer": 9, "components": [{"type": "BoxCollider2D"}]})")));
    world.FindObject("Handle")->SetParent(world.FindObject("Key"));
    Pickable& key = PickableOf(world, "Key");
    EXPECT_EQ(key.ActiveCollider(), key.CachedCollider());
    key.CachedCollider()->SetEnabled(false);
    EXPECT_EQ(key.ActiveCollider(), world.FindObject("Handle")->GetComponent<engine::Collider2D>());
    world.FindObject("Handle")->SetActive(false);
    EXPECT_EQ(key.ActiveCollider(), nullptr);
}

// [SECTION] Draw order

float LocalZ(engine::World& world, const char* name) { return world.FindObject(name)->LocalPosition().z; }
int Order(engine::World& world, const char* name) { return PickableOf(world, name).CachedRenderer()->SortingOrder(); }

// The three unit boxes start 0.2 apart, so a point at x = 0.2 lies in all of them and the smallest
// z decides. C has the last number and so the smallest z, -0.00002.
TEST(DrawOrder, PickablesEnabledInTurnAreNumberedInTurnTheLastDrawnInFrontAndPickedFirst)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(PickableJson("A", 0, 0, R"("_snapToCursor": false)") + ",\n" +
                                     PickableJson("B", 0.2f, 0) + ",\n" + PickableJson("C", 0.4f, 0))));
    EXPECT_EQ((std::vector{Order(world, "A"), Order(world, "B"), Order(world, "C")}), (std::vector{0, 1, 2}));
    EXPECT_FLOAT_EQ(LocalZ(world, "A"), 0.0f);
    EXPECT_FLOAT_EQ(LocalZ(world, "B"), -0.00001f);
    EXPECT_FLOAT_EQ(LocalZ(world, "C"), -0.00002f);
    scene.Tap({0.2f, 0.0f});
    // The check runs after the tap's release, so a pickable still counts as picked once the
    // pointer is up.
    EXPECT_TRUE(scene.Controller().CheckIfGaoIsPicked(world.FindObject("C")));

    // A translation drag brings A to the front.
    scene.Tap({-0.4f, 0.0f});
    EXPECT_TRUE(scene.Controller().CheckIfGaoIsPicked(world.FindObject("A")));
    // Orders come from a running count, not from the rank among the three pickables: A gets 4, and
    // its z becomes 4 * -0.00001.
    EXPECT_EQ(Order(world, "A"), 4);
    EXPECT_FLOAT_EQ(LocalZ(world, "A"), -0.00004f);
    scene.Tap({0.2f, 0.0f});
    EXPECT_TRUE(scene.Controller().CheckIfGaoIsPicked(world.FindObject("A"))) << "now in front";
}

TEST(DrawOrder, APickableThatIgnoresOrderingIsNeverNumberedByDragsButSceneLogicCanStillBringItToTheFront)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(PickableJson("A", 0, 0) + ",\n" +
                                     PickableJson("Loose", 3, 0, R"("_ignoreReordering": true, "_snapToCursor": false)"))));
    // Just A is registered. The tap below leaves Loose at order 0 and z 0, whereas the direct call
    // to MovePickableToFront hands it the next number after A's 0.
    EXPECT_EQ(scene.Controller().OrderListSize(), 1u);
    scene.Tap({3.0f, 0.0f});
    EXPECT_EQ(Order(world, "Loose"), 0);
    EXPECT_FLOAT_EQ(LocalZ(world, "Loose"), 0.0f);
    scene.Controller().MovePickableToFront(&PickableOf(world, "Loose"));
    EXPECT_EQ(Order(world, "Loose"), 1);
    EXPECT_FLOAT_EQ(LocalZ(world, "Loose"), -0.00001f);
}

TEST(DrawOrder, At32768FrontingsEveryRegisteredRendererIsRenumberedFromZeroInItsDrawingOrder)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(PickableJson("A", 0, 0) + ",\n" + PickableJson("B", 2, 0) + ",\n" +
                                     PickableJson("C", 4, 0) + ",\n" + PickableJson("Gone", 6, 0))));
    auto& controller = scene.Controller();
    Pickable& a = PickableOf(world, "A");
    world.Destroy(*world.FindObject("Gone"));
    // A frame passes so that the destruction is done with before the renumbering, which has to
    // skip this entry.
    scene.Tick();
    // Three registered so far (and one destroyed); A comes to the front until the numbers run out.
    while (controller.OrderMax() < 32767)
        controller.MovePickableToFront(&a);
    // OrderMax is the next number to give out, so at 32767 the last one given is 32766.
    EXPECT_EQ(Order(world, "A"), 32766);
    // B takes 32767, which brings the count to 32768 and sets off the renumbering. Sorted by their
    // old orders, C with 2, A with 32766 and B with 32767 become 0, 1 and 2, and the next free
    // number is 3.
    controller.MovePickableToFront(&PickableOf(world, "B"));
    EXPECT_EQ((std::vector{Order(world, "C"), Order(world, "A"), Order(world, "B")}), (std::vector{0, 1, 2}));
    // The depth is rewritten along with the order; otherwise B would keep a z that belongs to its
    // old number.
    EXPECT_FLOAT_EQ(LocalZ(world, "B"), -0.00002f);
    EXPECT_EQ(controller.OrderMax(), 3) << "the destroyed one is left out";
}

} // namespace
} // namespace interactiontest
