#include <gtest/gtest.h>

#include "InteractionTestKit.h"
#include "effects/ForceLetterBox.h"

namespace interactiontest {
namespace {

using Strings = std::vector<std::string>;

// A pillar 4 units tall, from y = 3 to 7, that reaches out of the top of the picture: the 800 x 600
// screen letterboxed to 16:9 shows y from -5 to 5 between bands of 75 pixels.
std::string PillarScene()
{
    return SceneJson(LogicJson() + R"(,
        {"name": "Pillar", "layer": 8, "position": [0, 5], "components": [
          {"type": "BoxCollider2D", "settings": {"size": [1, 4]}},
          {"type": "Hotspot", "settings": {"_fsmController": {"ref": "logic"}, "_storeGAOToVariable": "tapped",
                                           "_activationEvent": "TAP"}}]})");
}

class BandTaps : public ::testing::TestWithParam<engine::Platform> {
protected:
    void SetUp() override
    {
        world.App().platform = GetParam();
        ASSERT_TRUE(scene.Load(PillarScene()));
        world.FindObject("Camera")->AddComponent<Quor::Utils::ForceLetterBox>();
        scene.Tick();
    }
    void TapScreen(engine::Vector2 pixel)
    {
        world.GetInput().Push({engine::PointerEvent::Kind::Down, 0, pixel});
        scene.Tick();
        world.GetInput().Push({engine::PointerEvent::Kind::Up, 0, pixel});
        scene.Tick();
    }

    engine::World world;
    Scene scene{world};
};

TEST_P(BandTaps, ATapOnALetterboxBandReachesNothingUnderIt)
{
    const engine::Camera& camera = *engine::Camera::Main();
    ASSERT_EQ(camera.PixelRect(), (engine::Rect{0, 75, 800, 450}));
    // y = 5.6 in the world lies under the top band, at screen row 552.
    ASSERT_NEAR(camera.ScreenToWorldPoint({400, 552, 10}).y, 5.6f, 1e-3f) << "the camera would map the band onto the pillar";
    TapScreen({400, 552});
    EXPECT_TRUE(scene.LogicEvents().empty()) << "the pillar is not tapped through the band";
    // The same pillar inside the picture, at y = 4.
    TapScreen(camera.WorldToScreenPoint({0, 4, 0}).XY());
    EXPECT_EQ(scene.LogicEvents(), (Strings{"TAP"}));
    EXPECT_EQ(Notes(), (Strings{"tapped:Pillar"}));
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, BandTaps, ::testing::Values(engine::Platform::Desktop, engine::Platform::Android),
                         [](const auto& info) { return std::string(engine::PlatformName(info.param)); });

} // namespace
} // namespace interactiontest
