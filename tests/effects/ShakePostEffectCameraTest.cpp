/*
 * Renders one scene headless before and after a ShakePostEffectCamera joins its camera, and
 * requires both captured frames to be identical.
 */
#include <gtest/gtest.h>

#include "effects/ShakePostEffectCamera.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace effectstest {
namespace {

TEST(ShakePostEffectCamera, ItsPassWithAnOrdinaryMaterialLeavesTheImageAsItIs)
{
    engine::World world;
    world.GetScreen().width = 64;
    world.GetScreen().height = 48;
    auto& renderer = world.GetSystem<engine::Renderer>();
    renderer.Open({.headless = true});
    renderer.SetCapturesFrames(true);
    // The square sits off centre on both axes, so a pass that flipped or shifted the image would
    // change the frame.
    ASSERT_NE(world.Scenes().LoadSceneFromText(R"({"objects": [
        {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "settings": {"orthographicSize": 1}}]},
        {"name": "Square", "position": [0.3, -0.2], "components": [
          {"type": "SpriteRenderer", "settings": {"shape": "Rectangle", "color": [1, 0, 0]}}]}]})",
                                               "pass.json", engine::LoadSceneMode::Single),
              nullptr);
    engine::SceneObject& eye = *world.FindObject("Camera");
    world.Tick();
    const auto reference = renderer.LastFrame().rgba;
    // Two empty captures would compare as equal, so an empty reference has to stop the test here.
    ASSERT_FALSE(reference.empty());

    auto& pass = eye.AddComponent<Quor::Framework::ShakePostEffectCamera>();
    // Set before the next tick, so the second frame is already drawn with this material.
    pass.mat = "Copy";
    world.Tick();
    EXPECT_EQ(renderer.LastFrame().rgba, reference);
    EXPECT_EQ(pass.ShakeEffectMaterial(), "Copy");
}

} // namespace
} // namespace effectstest
