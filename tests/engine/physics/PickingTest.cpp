#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "PhysicsTestKit.h"
#include "engine/render/Camera.h"

namespace physicstest {
namespace {

using engine::Camera;
using engine::Collider2D;
using engine::LayerMask;
using engine::Vector2;
using engine::Vector3;

// What a point-and-click game does on a press: the screen point through a camera into the world, a
// circle query there filtered by the camera's layers, the nearest collider (smallest depth) first.
class Picking : public ::testing::Test {
protected:
    Picking()
    {
        world.GetScreen().width = 800;
        world.GetScreen().height = 600;
        engine::SceneObject& eye = world.CreateObject("Camera");
        eye.SetPosition({10.0f, 0.0f, -10.0f});
        camera = &eye.AddComponent<Camera>();
        camera->SetOrthographicSize(3.0f);
        camera->SetCullingMask(LayerMask::Of(HotspotLayer) | LayerMask::Of(PickableLayer));
    }

    engine::SceneObject& Box(const char* name, Vector3 position, int layer)
    {
        engine::SceneObject& object = MakeBox(world, name, {position.x, position.y});
        object.SetPosition(position);
        object.SetLayer(layer);
        return object;
    }

    std::vector<std::string> PickAt(Vector2 screen, float radius)
    {
        const Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        std::array<Collider2D*, 10> buffer{};
        const int count = world.GetSystem<engine::Physics2D>().OverlapCircle({point.x, point.y}, radius, buffer,
                                                                            camera->CullingMask());
        std::vector<Collider2D*> found(buffer.begin(), buffer.begin() + count);
        std::stable_sort(found.begin(), found.end(), [](Collider2D* a, Collider2D* b) {
            return a->GetSceneObject().Position().z < b->GetSceneObject().Position().z;
        });
        std::vector<std::string> names;
        for (Collider2D* collider : found)
            names.push_back(collider->GetSceneObject().Name());
        return names;
    }

    static constexpr int HotspotLayer = 8;
    static constexpr int PickableLayer = 9;
    static constexpr int DecorLayer = 10;
    engine::World world;
    Camera* camera = nullptr;
};

TEST_F(Picking, AScreenPointPicksTheCollidersUnderItNearestFirstOnTheCamerasLayers)
{
    Box("Door", {10.0f, 0.0f, 2.0f}, HotspotLayer);
    Box("Key", {10.2f, 0.1f, 1.0f}, PickableLayer);
    Box("Wallpaper", {10.0f, 0.0f, 0.5f}, DecorLayer);
    Box("Far Away", {12.0f, 2.5f, 0.0f}, HotspotLayer);
    world.Tick();

    // The centre of the screen is the camera's position.
    EXPECT_EQ(PickAt({400.0f, 300.0f}, 0.1f), (std::vector<std::string>{"Key", "Door"}));
    // 100 pixels of a 600-pixel-high view of 6 units are one unit: (12, 2.5) is at (600, 550).
    const Vector3 screen = camera->WorldToScreenPoint({12.0f, 2.5f, 0.0f});
    EXPECT_NEAR(screen.x, 600.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 550.0f, 1e-3f);
    EXPECT_EQ(PickAt({screen.x, screen.y}, 0.1f), (std::vector<std::string>{"Far Away"}));
    EXPECT_TRUE(PickAt({100.0f, 100.0f}, 0.1f).empty());
    // A finger's wider circle reaches what a mouse's point misses.
    EXPECT_TRUE(PickAt({400.0f, 420.0f}, 0.1f).empty());
    EXPECT_EQ(PickAt({400.0f, 420.0f}, 0.8f), (std::vector<std::string>{"Key", "Door"}));
}

TEST_F(Picking, ThePickFollowsTheCamerasViewportAndACollidersMove)
{
    camera->SetViewport({0.5f, 0.0f, 0.5f, 1.0f}); // the right half of the screen
    engine::SceneObject& key = Box("Key", {10.0f, 0.0f, 0.0f}, PickableLayer);
    world.Tick();
    EXPECT_EQ(PickAt({600.0f, 300.0f}, 0.1f), (std::vector<std::string>{"Key"}));
    key.SetPosition({11.0f, 0.0f, 0.0f});
    const Vector3 moved = camera->WorldToScreenPoint(key.Position());
    EXPECT_EQ(PickAt({moved.x, moved.y}, 0.1f), (std::vector<std::string>{"Key"})) << "queries see moves at once";
    EXPECT_TRUE(PickAt({600.0f, 300.0f}, 0.1f).empty());
}

} // namespace
} // namespace physicstest
