/*
 * Checks two components that decide which sprite is drawn in front: SpritesYOrdering, which turns
 * heights into sorting orders, and ChangeLayerOnTrigger, which switches a sprite's sorting layer
 * while bodies touch a trigger. The tests load a scene from JSON through the DepthOrder fixture,
 * whose Load also ticks one frame, then move objects or let physics carry them and read the orders
 * or layers after further ticks. The sorting layers are shared static state, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/ChangeLayerOnTrigger.h"
#include "effects/SpritesYOrdering.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace effectstest {
namespace {

class DepthOrder : public ::testing::Test {
protected:
    // Resetting both before and after keeps layers named by one scene from shifting the ids seen
    // by another test, in this fixture or elsewhere.
    DepthOrder() { engine::SortingLayers::Reset(); }
    ~DepthOrder() override { engine::SortingLayers::Reset(); }

    void Load(const std::string& json)
    {
        ASSERT_NE(world.Scenes().LoadSceneFromText(json, "depth.json", engine::LoadSceneMode::Single), nullptr);
        // The sorter assigns its orders during a frame, so this tick lets a test read them as soon
        // as Load returns.
        world.Tick();
    }
    // Dereferences without a check, so the name must belong to an object in the loaded scene.
    engine::SceneObject& Object(const char* name) const { return *world.FindObject(name); }
    engine::SpriteRenderer& Sprite(const char* name) const { return *Object(name).GetComponent<engine::SpriteRenderer>(); }
    int Order(const char* name) const { return Sprite(name).SortingOrder(); }

    engine::World world;
};

std::string SpriteAt(const char* id, float x, float y)
{
    // The id doubles as the name: the sorter's list refers to the sprite by id, and the tests look
    // it up by name.
    return std::string(R"({"id": ")") + id + R"(", "name": ")" + id + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "components": [{"type": "SpriteRenderer", "settings": {"shape": "Rectangle"}}]})";
}

// Four sprites at y = 2, -1, 0.5 and 0.5 (the last two at equal heights), ordered by one component.
std::string OrderingScene()
{
    return R"({"objects": [)" + SpriteAt("high", 0, 2) + "," + SpriteAt("low", 1, -1) + "," + SpriteAt("twinA", 2, 0.5f) +
           "," + SpriteAt("twinB", 3, 0.5f) + R"(,
        {"name": "Sorter", "components": [{"type": "SpritesYOrdering", "settings": {"_spritesToOrder": [
            {"ref": "twinB"}, {"ref": "high"}, {"ref": "low"}, {"ref": "twinA"}]}}]}]})";
}

TEST_F(DepthOrder, LowerSpritesTakeHigherOrdersAndEqualHeightsNeverSwap)
{
    Load(OrderingScene());
    // Orders count up from 0 as the height falls: 2 gives 0, the two sprites at 0.5 give 1 and 2,
    // and -1 gives 3.
    EXPECT_EQ(Order("high"), 0);
    EXPECT_EQ(Order("twinB"), 1) << "of equal heights, the one listed first comes first";
    EXPECT_EQ(Order("twinA"), 2);
    EXPECT_EQ(Order("low"), 3) << "the lowest sprite is drawn in front";
    // Nothing moves in these frames, so a sort that treats equal heights as interchangeable would
    // show up as the twins trading orders, seen on screen as flicker.
    for (int frame = 0; frame < 30; ++frame) {
        world.Tick();
        ASSERT_EQ(Order("twinB"), 1) << "frame " << frame;
        ASSERT_EQ(Order("twinA"), 2) << "frame " << frame;
    }
}

TEST_F(DepthOrder, ASpriteThatMovesDownPastAnotherIsDrawnInFrontFromTheNextFrame)
{
    Load(OrderingScene());
    // At -2 it is now below "low" at -1, so the falling sequence is 0.5, 0.5, -1, -2.
    Object("high").SetPosition({0, -2});
    world.Tick();
    EXPECT_EQ(Order("high"), 3);
    EXPECT_EQ(Order("low"), 2);
    // Passing the twins' height keeps the twins' order between themselves.
    Object("low").SetPosition({1, 0.5f});
    world.Tick();
    // Ties follow the order of the previous frame, which was twinB, twinA, low, high. Sorting
    // afresh from the authored list, where "low" stands before "twinA", would put "low" at 1
    // instead.
    EXPECT_EQ(Order("twinB"), 0);
    EXPECT_EQ(Order("twinA"), 1);
    EXPECT_EQ(Order("low"), 2) << "it reached the twins' height last, so it stays after them";
    EXPECT_EQ(Order("high"), 3);
}

TEST_F(DepthOrder, TheRendererDrawsTheOrderedSpritesLowestLast)
{
    // The sorter lists "low" first, so the expected drawing order has to come from the heights and
    // not from the list.
    Load(R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},)" +
         SpriteAt("high", 0, 0.2f) + "," + SpriteAt("low", 0, -0.2f) + R"(,
        {"name": "Sorter", "components": [{"type": "SpritesYOrdering", "settings": {"_spritesToOrder": [{"ref": "low"}, {"ref": "high"}]}}]}]})");
    const std::vector<engine::Renderable*> drawn =
        world.GetSystem<engine::Renderer>().DrawList(*world.FindObject("Camera")->GetComponent<engine::Camera>());
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], &Sprite("high"));
    EXPECT_EQ(drawn[1], &Sprite("low"));
}

// A trigger box 2 wide at the origin that moves the door sprite from "Back" to "Front" while anything
// touches it; two balls fly through it, the fast one leaving while the slow one is still inside.
constexpr const char* TriggerScene = R"({
  "sortingLayers": ["Back", "Front"],
  "objects": [
    {"name": "Door", "components": [{"id": "door", "type": "SpriteRenderer", "settings": {"shape": "Rectangle", "sortingLayer": "Back"}}]},
    {"name": "Porch", "components": [{"type": "BoxCollider2D", "settings": {"size": [2, 2], "isTrigger": true}},
      {"type": "ChangeLayerOnTrigger", "settings": {"_objectsToChange": [
        {"type": "LayerObject", "settings": {"sprite": {"ref": "door"}, "enterLayerId": 2, "exitLayerId": 0}}]}}]},
    {"name": "Fast", "position": [-2.5, -0.5], "components": [{"type": "Rigidbody2D", "settings": {"gravityScale": 0, "velocity": [12, 0]}},
      {"type": "CircleCollider2D", "settings": {"radius": 0.1}}]},
    {"name": "Slow", "position": [-1.5, 0.5], "components": [{"type": "Rigidbody2D", "settings": {"gravityScale": 0, "velocity": [4, 0]}},
      {"type": "CircleCollider2D", "settings": {"radius": 0.1}}]}
  ]})";

TEST_F(DepthOrder, TheLayerGoesBackOnlyWhenTheLastOfTwoBodiesHasLeftTheTrigger)
{
    Load(TriggerScene);
    const int back = engine::SortingLayers::Find("Back");
    const int front = engine::SortingLayers::Find("Front");
    // The scene text gives enterLayerId as the bare number 2, so the test first pins down which
    // ids the two names received.
    ASSERT_EQ(back, 1);
    ASSERT_EQ(front, 2);
    // Compares x alone: the box spans -1 to 1 and the balls have radius 0.1. Height needs no test,
    // since both balls fly level at y = -0.5 and 0.5 without gravity.
    const auto inside = [&](const char* name) {
        const float x = Object(name).Position().x;
        return x + 0.1f > -1.0f && x - 0.1f < 1.0f;
    };
    // The fast ball overlaps the box from about 0.12 s to 0.3 s (1.4 / 12 and 3.6 / 12), the slow
    // one from 0.1 s to 0.65 s (0.4 / 4 and 2.6 / 4). The flags prove that the run really passed
    // through both situations.
    bool sawOnlySlowInside = false, sawBothInside = false;
    for (int frame = 0; frame < 90 && Object("Slow").Position().x < 2.0f; ++frame) {
        world.Tick();
        const bool fast = inside("Fast"), slow = inside("Slow");
        sawBothInside |= fast && slow;
        // The slow ball touches the box slightly before the fast one, so "slow inside, fast
        // outside" also holds at the start; x > 1 picks out the time after the fast ball has left.
        if (!fast && slow && Object("Fast").Position().x > 1.0f) {
            sawOnlySlowInside = true;
            ASSERT_EQ(Sprite("Door").SortingLayerID(), front) << "the fast ball left while the slow one is inside";
        }
    }
    EXPECT_TRUE(sawBothInside);
    EXPECT_TRUE(sawOnlySlowInside);
    world.Tick();
    EXPECT_EQ(Sprite("Door").SortingLayerID(), back) << "the layer it had when the component woke, not the authored 0";
    // Two entries must be matched by two exits; a leftover count would keep the door from
    // returning to its layer on later visits.
    EXPECT_EQ(Object("Porch").GetComponent<Quor::Framework::ChangeLayerOnTrigger>()->ContactCount(), 0);
}

} // namespace
} // namespace effectstest
