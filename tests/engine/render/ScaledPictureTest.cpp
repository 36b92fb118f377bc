#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderFixture.h"

namespace rendertest {
namespace {

// A simulated phone whose 128x96 screen shows a game that lowered its resolution to 64x24: the
// picture is scaled twice over to 128x48, with 24-pixel bands above and below.
class ScaledPicture : public ::testing::Test {
protected:
    ScaledPicture()
    {
        world.App().platform = engine::Platform::Android;
        engine::Screen& screen = world.GetScreen();
        screen.width = screen.nativeWidth = 128;
        screen.height = screen.nativeHeight = 96;
        renderer.Open({.headless = true});
        renderer.SetCapturesFrames(true);
        engine::SceneObject& object = world.CreateObject("Camera");
        object.SetPosition({0.0f, 0.0f, -10.0f});
        object.AddComponent<engine::Camera>().SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
        world.Tick();
        screen.SetResolution(64, 24, true);
        world.Tick();
    }

    // Where the pointer reads after it moved to (x, y) of the window, SDL's rows counted from the top.
    engine::Vector2 PointerAfterMoveTo(int x, int y)
    {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(renderer.Window());
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
        world.Tick();
        return world.GetInput().MousePosition();
    }

    engine::LogCapture log;
    engine::World world;
    engine::Renderer& renderer = world.GetSystem<engine::Renderer>();
};

TEST_F(ScaledPicture, APhoneWindowKeepsItsNativeSizeAndShowsTheLowerResolutionScaledToFit)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(renderer.Window(), &width, &height);
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 96);
    const engine::Image& frame = renderer.LastFrame();
    EXPECT_EQ(frame.width, 128) << "the frame as the window shows it, without the bands";
    EXPECT_EQ(frame.height, 48);
    EXPECT_EQ(ToPixel(frame.PixelAt(0, 0)), Blue);
    EXPECT_EQ(ToPixel(frame.PixelAt(127, 47)), Blue);
}

TEST_F(ScaledPicture, ThePointerIsReadInThePicturesPixels)
{
    struct Case {
        int windowX, windowY;
        engine::Vector2 picture;
    };
    const Case cases[] = {
        {64, 48, {32.0f, 11.0f}}, // the centre
        {0, 24, {0.0f, 23.0f}},   // the picture's top-left, below the upper band
        {126, 70, {63.0f, 0.0f}}, // its bottom-right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowX) + ", " + std::to_string(c.windowY));
        EXPECT_EQ(PointerAfterMoveTo(c.windowX, c.windowY), c.picture);
    }
    EXPECT_GE(PointerAfterMoveTo(64, 4).y, 24.0f) << "a pointer over the upper band is above the picture";
}

TEST_F(ScaledPicture, ADesktopWindowFollowsTheResolution)
{
    world.App().platform = engine::Platform::Desktop;
    world.GetScreen().SetResolution(80, 40, false);
    world.Tick();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(renderer.Window(), &width, &height);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 40);
    EXPECT_EQ(renderer.LastFrame().width, 80);
    EXPECT_EQ(PointerAfterMoveTo(10, 0), (engine::Vector2{10.0f, 39.0f}));
}

} // namespace
} // namespace rendertest
