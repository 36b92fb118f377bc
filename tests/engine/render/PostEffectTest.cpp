#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Random.h"
#include "engine/render/EarthquakeEffect.h"
#include "engine/render/GlitchEffect.h"

namespace rendertest {
namespace {

using engine::EarthquakeEffect;
using engine::GlitchEffect;

// A red square on the blue background, so any move or split of the image changes pixels.
class PostEffects : public RenderFixture {
protected:
    PostEffects()
    {
        camera = &AddCamera();
        AddSquare("Red", {}, {1.0f, 0.0f, 0.0f, 1.0f});
        engine::Random::Seed(7);
        world.Tick();
        reference = renderer.LastFrame().rgba;
    }
    // How many of the next frames differ from the frame without effects.
    int ChangedFrames(int frames)
    {
        int changed = 0;
        for (int i = 0; i < frames; ++i) {
            world.Tick();
            changed += renderer.LastFrame().rgba != reference ? 1 : 0;
        }
        return changed;
    }
    engine::Camera* camera = nullptr;
    std::vector<std::uint8_t> reference;
};

TEST_F(PostEffects, EachEffectChangesTheCamerasImageOnlyWhileEnabled)
{
    struct Case {
        const char* what;
        std::function<engine::PostEffect&(engine::SceneObject&)> add;
    };
    const Case cases[] = {
        {"earthquake",
         [](engine::SceneObject& object) -> engine::PostEffect& {
             auto& effect = object.AddComponent<EarthquakeEffect>();
             effect.SetHorizontalIntensity(1.0f);
             effect.SetVerticalIntensity(1.0f);
             return effect;
         }},
        {"glitch",
         [](engine::SceneObject& object) -> engine::PostEffect& { return object.AddComponent<GlitchEffect>(); }},
    };
    for (const Case& c : cases) {
        engine::PostEffect& effect = c.add(camera->GetSceneObject());
        EXPECT_GE(ChangedFrames(4), 3) << c.what << " enabled";
        effect.SetEnabled(false);
        EXPECT_EQ(ChangedFrames(3), 0) << c.what << " disabled";
        world.Destroy(effect);
    }
}

TEST_F(PostEffects, ZeroStrengthLeavesTheImageAsItIs)
{
    auto& quake = camera->GetSceneObject().AddComponent<EarthquakeEffect>();
    quake.SetHorizontalIntensity(0.0f);
    quake.SetVerticalIntensity(0.0f);
    auto& glitch = camera->GetSceneObject().AddComponent<GlitchEffect>();
    glitch.SetAmount(0.0f);
    EXPECT_EQ(ChangedFrames(3), 0);
}

TEST_F(PostEffects, AnEarthquakeShowsTheBackgroundWhereTheImageMovedAway)
{
    // A camera filled edge to edge with red, shaken hard: some frame uncovers blue at an edge.
    AddSquare("Wall", {}, {1.0f, 0.0f, 0.0f, 1.0f}, 20.0f);
    auto& quake = camera->GetSceneObject().AddComponent<EarthquakeEffect>();
    quake.SetHorizontalIntensity(4.0f);
    quake.SetVerticalIntensity(4.0f);
    bool uncovered = false;
    for (int i = 0; i < 5 && !uncovered; ++i) {
        world.Tick();
        for (const auto& [x, y] : {std::pair{0, 0}, {Width - 1, 0}, {0, Height - 1}, {Width - 1, Height - 1}})
            uncovered = uncovered || At(x, y) == Blue;
    }
    EXPECT_TRUE(uncovered);
    EXPECT_EQ(At(Width / 2, Height / 2), Red);
}

TEST_F(PostEffects, AGlitchSplitsRedFromTheRestInsideItsCamerasViewportOnly)
{
    // The camera on the right half; the red square covers x 38-56 and y 15-32 there. At this amount the
    // split is one pixel and at most two rows are slices.
    camera->SetViewport({0.5f, 0.0f, 0.5f, 1.0f});
    camera->GetSceneObject().AddComponent<GlitchEffect>().SetAmount(0.2f);
    world.Tick();
    int splitRows = 0;
    for (int y = 15; y < 33; ++y)
        splitRows += At(38, y) == Black && At(39, y) == Red && At(56, y) == Red && At(57, y) == Magenta ? 1 : 0;
    EXPECT_GE(splitRows, 16);
    for (int y = 0; y < Height; ++y) {
        EXPECT_EQ(At(31, y), Black) << "left of the viewport, row " << y;
        EXPECT_EQ(At(32, y), Blue) << "the viewport's first column, row " << y;
    }
}

} // namespace
} // namespace rendertest
