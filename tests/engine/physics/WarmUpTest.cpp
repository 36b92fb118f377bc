#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

namespace physicstest {
namespace {

// The browser build warms the physics up before the game's first scene, with the game's world already
// made: the warm-up's world must come and go without touching it.
TEST(Physics2DWarmUp, RunsInAWorldOfItsOwnAndLeavesTheCurrentWorldAsItWas)
{
    engine::World world;
    engine::LogCapture log;
    MakeBox(world, "Ground", {0.0f, -0.5f}, {20.0f, 1.0f});
    engine::SceneObject& box = MakeDynamicBox(world, "Box", {0.0f, 3.0f});
    RunSteps(world, 5);
    const engine::Vector3 before = box.Position();
    const long steps = world.GetSystem<engine::Physics2D>().StepCount();

    engine::Physics2D::WarmUp();

    EXPECT_EQ(&engine::World::Current(), &world);
    EXPECT_EQ(world.GetSystem<engine::Physics2D>().StepCount(), steps);
    EXPECT_EQ(box.Position(), before);
    EXPECT_EQ(world.FindObject("Crate"), nullptr) << "the warm-up's objects are its own world's";
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
    RunSteps(world, 150);
    EXPECT_NEAR(box.Position().y, 0.5f, 0.03f) << "the game's physics goes on as before";
}

} // namespace
} // namespace physicstest
