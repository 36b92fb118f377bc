/*
 * Checks which collider a press reaches and how large the circle is that searches for it. The
 * controller goes through its cameras in list order, stopping at a blocker, and weighs the
 * colliders it finds by depth. A hotspot that wins sends TAP to the logic machine, while a
 * pickable that wins becomes the picked object, so the tests read either the machine's events or
 * the controller. Platform, dpi and screen size are set before Scene::Load, because the radius is
 * expected to be ready when it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "InteractionTestKit.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace interactiontest {
namespace {

using Quor::Framework::InteractionController;
using Strings = std::vector<std::string>;

// The hotspot refers to "logic", so the scene must also hold LogicJson. It stores its own object
// in the variable that the machine's action then notes.
std::string Door(float z)
{
    return HotspotJson("door", "Door", 0, 0, z,
                       R"("_fsmController": {"ref": "logic"}, "_activationEvent": "TAP", "_storeGAOToVariable": "tapped")");
}

std::string Key(float x, float z)
{
    return R"({"id": "key", "name": "Key", "layer": 9, "position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) + R"(], "components": [{"type": "BoxCollider2D"}, {"type": "Pickable"}]})";
}

// The door and the key differ in z alone as far as the choice goes, and one flag describes both
// outcomes: either the key is picked and no event is sent, or the door sends TAP and the key is
// left alone.
struct DepthCase {
    const char* name;
    float doorZ;
    float keyZ;
    bool keyPicked;
};

class Depth : public ::testing::TestWithParam<DepthCase> {};

// The nearer collider (smaller z) wins; among colliders at the same depth a pickable wins over a hotspot.
TEST_P(Depth, ThePressGoesToTheNearerColliderAndToThePickableAtEqualDepth)
{
    const DepthCase& c = GetParam();
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(LogicJson() + ",\n" + Door(c.doorZ) + ",\n" + Key(0.2f, c.keyZ))));
    // The door spans x from -0.5 to 0.5 and the key from -0.3 to 0.7, so the tap at 0.1 is on both
    // and just their depth can decide.
    scene.Tap({0.1f, 0.0f});
    const bool keyPicked = scene.Controller().CheckIfGaoIsPicked(world.FindObject("Key"));
    EXPECT_EQ(keyPicked, c.keyPicked);
    EXPECT_EQ(scene.LogicEvents(), c.keyPicked ? Strings{} : Strings{"TAP"});
}

// The main camera stands at z = -10, which makes a smaller z nearer. A lead of 0.0001 is enough
// for the hotspot to win, so the tie rule does not cover a gap of that size.
INSTANTIATE_TEST_SUITE_P(Colliders, Depth,
                         ::testing::Values(DepthCase{"HotspotNearer", 0.0f, 1.0f, false},
                                           DepthCase{"SameDepth", 1.0f, 1.0f, true},
                                           DepthCase{"PickableNearer", 1.0f, 0.0f, true},
                                           DepthCase{"HotspotNearerByAHair", 0.5f, 0.5001f, false},
                                           DepthCase{"EqualWithinAMillionth", 0.5f, 0.5000002f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The side camera looks at an empty part of the world (x = 100) and is searched first; as a blocker
// it keeps the main camera from being searched.
std::string BlockerScene()
{
    return SceneJson(LogicJson() + ",\n" + Door(0) + R"(,
      {"id": "side", "name": "SideCamera", "position": [100, 0, -10],
       "components": [{"type": "Camera", "settings": {"orthographicSize": 5, "depth": -1}}]})",
                     R"({"id": "sideData", "type": "CameraData", "settings": {"camera": {"ref": "side"},
                        "interactableLayer": 256, "isBlocker": true}})",
                     R"("_camerasData": [{"ref": "sideData"}, {"ref": "mainData"}])");
}

TEST(BlockerCameras, ABlockerThatFindsNothingStopsTheSearchUntilSetBlockerCameraClearsIt)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(BlockerScene()));
    // The point is turned into a pixel by the main camera. Through the side camera that same pixel
    // shows (100, 0), where there is nothing to hit.
    scene.Tap({0.0f, 0.0f});
    EXPECT_TRUE(scene.LogicEvents().empty()) << "the side camera blocks";

    // Scene logic calls it by name, as the method-call action does.
    InteractionController& controller = scene.Controller();
    engine::Handle<engine::Camera> side = world.FindObject("SideCamera")->GetComponent<engine::Camera>();
    // The method is looked up by its parameter kinds as well as its name, so this list has to
    // match the arguments passed to invoke in number and order.
    const std::array kinds{&engine::ValueTraits<engine::Handle<engine::Camera>>::Kind(),
                           &engine::ValueTraits<bool>::Kind()};
    const engine::MethodInfo* setBlocker = controller.GetType().FindMethod("SetBlockerCamera", kinds);
    ASSERT_NE(setBlocker, nullptr);
    setBlocker->invoke(&controller, std::array{engine::ToValue(side), engine::Value(false)});
    // With the flag cleared, the side camera still finds nothing, but the search now goes on to
    // the main camera and reaches the door.
    scene.Tap({0.0f, 0.0f});
    EXPECT_EQ(scene.LogicEvents(), Strings{"TAP"});
    EXPECT_EQ(Notes(), Strings{"tapped:Door"});

    controller.SetBlockerCamera(side, true);
    scene.Tap({0.0f, 0.0f});
    // The events accumulate over the test, so a list that still holds one TAP means that this tap
    // added none.
    EXPECT_EQ(scene.LogicEvents(), Strings{"TAP"}) << "blocked again";
    // This marks the main camera's entry, which comes second in the list. The side camera keeps
    // its own flag and ends the search before that entry is reached.
    controller.SetBlockerCamera(world.FindObject("Camera")->GetComponent<engine::Camera>(), true);
    scene.Tap({0.0f, 0.0f});
    EXPECT_EQ(scene.LogicEvents(), Strings{"TAP"}) << "a flag on another entry does not unblock the side camera";
}

struct EdgeCase {
    const char* name;
    float inset; // how far inside the right edge of the view the hotspot's centre is
    bool tapped;
};

class ViewEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ViewEdge, AColliderWhoseCentreIsNotStrictlyInsideTheViewsWidthIsIgnored)
{
    engine::World world;
    Scene scene(world);
    ASSERT_TRUE(scene.Load(SceneJson(LogicJson() + ",\n" + Door(0))));
    const engine::Camera& camera = *engine::Camera::Main();
    // For the default screen this is 5 * 800 / 600, about 6.667 units.
    const float halfWidth = camera.OrthographicSize() * camera.Aspect();
    world.FindObject("Door")->SetPosition({halfWidth - GetParam().inset, 0.0f, 0.0f});
    // The tap is at about x = 6.267. The box starts at about 6.157 in the Inside case and 6.167 in
    // the OnTheEdge case, so the tap is on it both times and the position of the centre makes the
    // difference.
    scene.Tap({halfWidth - 0.4f, 0.0f});
    EXPECT_EQ(scene.LogicEvents().size(), GetParam().tapped ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(RightEdge, ViewEdge,
                         ::testing::Values(EdgeCase{"Inside", 0.01f, true}, EdgeCase{"OnTheEdge", 0.0f, false},
                                           EdgeCase{"Outside", -0.2f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The diagonal in pixels divided by dpi gives the inches: 160 x 384 has a diagonal of 416, and 416
// / 64 is 6.5. The expected radius falls in a straight line from 0.3 at 3 inches to 0.05 at 10 and
// is held at those ends, so 6.5 inches, half way, gives 0.175.
struct RadiusCase {
    const char* name;
    int width;
    int height;
    float dpi;
    bool withManager;
    const char* logged;
    float radius;
};

class TouchRadius : public ::testing::TestWithParam<RadiusCase> {};

// On a phone the picking circle is sized from the screen's diagonal, which the game manager records
// (or, without one, the controller reads the same way): the smaller the screen, the larger the circle.
TEST_P(TouchRadius, AFingersPickingCircleComesFromTheScreensDiagonal)
{
    const RadiusCase& c = GetParam();
    engine::World world;
    world.App().platform = engine::Platform::Android;
    world.GetScreen().dpi = c.dpi;
    Scene scene(world);
    scene.screenWidth = c.width;
    scene.screenHeight = c.height;
    // The capture has to exist before the scene loads, because the message is logged during
    // loading.
    engine::LogCapture log;
    const std::string manager = c.withManager ? R"({"name": "Manager", "components": [{"type": "GameManager"}]})" : "";
    // The manager is passed as a leading object so that it wakes before the controller that uses
    // its measurement.
    ASSERT_TRUE(scene.Load(SceneJson(LogicJson() + ",\n" + Door(0), "", "", manager)));
    EXPECT_NEAR(scene.Controller().CursorRadius(), c.radius, 1e-6f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logged));
    if (c.withManager) {
        // The offset 23 is the length of "Getting device inches: ", so the rest parses as the
        // number. A change to that message has to be followed here.
        EXPECT_FLOAT_EQ(Quor::Framework::GameManager::Instance()->ScreenInches(), std::stof(c.logged + 23));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TouchRadius,
    ::testing::Values(RadiusCase{"Small", 96, 128, 64.0f, true, "Getting device inches: 2.5", 0.3f},
                      RadiusCase{"Phone", 160, 384, 64.0f, true, "Getting device inches: 6.5", 0.175f},
                      RadiusCase{"FiveInches", 192, 256, 64.0f, true, "Getting device inches: 5", 0.3f - 2.0f / 7.0f * 0.25f},
                      RadiusCase{"TenInches", 384, 512, 64.0f, true, "Getting device inches: 10", 0.05f},
                      RadiusCase{"Tablet", 576, 768, 64.0f, true, "Getting device inches: 15", 0.05f},
                      RadiusCase{"PhoneWithoutManager", 160, 384, 64.0f, false, "Getting device inches: 6.5", 0.175f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchRadiusSettings, EqualDiagonalLengthsMakeAStepInsteadOfDividingByZero)
{
    for (const float dpi : {64.0f, 16.0f}) { // a 6.5-inch screen, and a 26-inch one
        engine::World world;
        world.App().platform = engine::Platform::Android;
        world.GetScreen().dpi = dpi;
        Scene scene(world);
        scene.screenWidth = 160;
        scene.screenHeight = 384;
        ASSERT_TRUE(scene.Load(SceneJson("", "", R"("minDiagonalLength": 7, "maxDiagonalLength": 7)")));
        // Both limits are 7, so there is no range to interpolate over: 6.5 inches lies below and
        // takes the large radius, 416 / 16 = 26 lies above and takes the small one.
        EXPECT_FLOAT_EQ(scene.Controller().CursorRadius(), dpi == 64.0f ? 0.3f : 0.05f) << dpi;
    }
}

// The screen measures 6.5 inches, which gives a finger a radius of 0.175, enough to bridge the
// 0.15 to the door. The same tap with a mouse has to send nothing, so its circle must be smaller
// than that gap.
TEST(TouchRadiusReach, AFingerOnAPhoneReachesAHotspotThatAMouseAtTheSamePointMisses)
{
    for (const engine::Platform platform : {engine::Platform::Desktop, engine::Platform::Android}) {
        engine::World world;
        world.App().platform = platform;
        world.GetScreen().dpi = 64.0f;
        Scene scene(world);
        scene.screenWidth = 160;
        scene.screenHeight = 384;
        ASSERT_TRUE(scene.Load(SceneJson(LogicJson() + ",\n" + Door(0))));
        scene.Tap({0.65f, 0.0f}); // 0.15 beyond the door's right side
        EXPECT_EQ(scene.LogicEvents().size(), platform == engine::Platform::Android ? 1u : 0u)
            << engine::PlatformName(platform);
    }
}

// Twelve pickables piled under the pointer, each at its own depth: the press weighs only the ten the
// picking query returns. The test moves one the query leaves out nearest of all (a change of depth
// alone, which leaves the physics as it was); the nearest of the ten is picked all the same.
TEST(PickingPile, APressOverTwelveCollidersConsidersOnlyTheTenThePickingQueryReturns)
{
    engine::World world;
    Scene scene(world);
    std::string pile;
    for (int i = 0; i < 12; ++i)
        pile += std::string(i ? ",\n" : "") + R"({"name": "P)" + std::to_string(i) + R"(", "layer": 9, "position": [0, 0, )" +
                std::to_string(1.0f + 0.1f * float(i)) + R"(], "components": [{"type": "BoxCollider2D"}, {"type": "Pickable"}]})";
    ASSERT_TRUE(scene.Load(SceneJson(pile)));
    auto& physics = world.GetSystem<engine::Physics2D>();
    // Using the controller's own radius and the pickable layer makes this query stand for the one
    // behind a press.
    const float radius = scene.Controller().CursorRadius();
    const auto query = [&physics, radius](std::span<engine::Collider2D*> buffer) {
        return physics.OverlapCircle({0.0f, 0.0f}, radius, buffer, engine::LayerMask::Of(PickableLayer));
    };
    // The buffer's size limits the result: twelve places show that the whole pile is in reach, ten
    // leave two colliders out.
    std::array<engine::Collider2D*, 12> all{};
    ASSERT_EQ(query(all), 12);
    std::array<engine::Collider2D*, 10> ten{};
    ASSERT_EQ(query(ten), 10);
    // Ten of the twelve fit, so the search is certain to find one and the result can be
    // dereferenced.
    engine::Collider2D* leftOut = *std::find_if(all.begin(), all.end(), [&ten](engine::Collider2D* collider) {
        return std::find(ten.begin(), ten.end(), collider) == ten.end();
    });
    // The pile's depths run from 1.0 to 2.1, so -1 puts this collider in front of all the others;
    // a press that looked at the whole pile would pick it.
    leftOut->GetSceneObject().SetPosition({0.0f, 0.0f, -1.0f});
    std::array<engine::Collider2D*, 10> again{};
    ASSERT_EQ(query(again), 10);
    // The same ten in the same order show that the move did not change what the query returns,
    // which the expectation below depends on.
    ASSERT_EQ(again, ten);
    const engine::Collider2D* nearestOfTen = *std::min_element(ten.begin(), ten.end(), [](auto* a, auto* b) {
        return a->GetSceneObject().Position().z < b->GetSceneObject().Position().z;
    });

    // The pointer stays down, so the pickable is read while the press is still going on.
    scene.Press({0.0f, 0.0f});
    scene.Tick();
    const engine::SceneObject* picked = scene.Controller().CurrentPickable().Get();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Name(), nearestOfTen->Name());
}

} // namespace
} // namespace interactiontest
