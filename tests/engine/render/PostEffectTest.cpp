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

} // namespace
} // namespace rendertest
