/*
 * Checks the mouse cursor's recorded settings, its software drawing and its locked position.
 * Cursor keeps its state in static functions rather than in the world, so the fixture resets it
 * around each test. Pointer moves are pushed into SDL's queue and take effect in the world.Tick()
 * that follows, which also draws the frame the pixels are read from.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderFixture.h"
#include "engine/render/Cursor.h"

namespace rendertest {
namespace {

using engine::Cursor;
using engine::CursorLockMode;
using engine::CursorMode;

class Cursors : public RenderFixture {
protected:
    // Reset on both sides: a lock or an image left by one test would otherwise reach the next, or
    // tests outside this fixture.
    Cursors() { Cursor::Reset(); }
    ~Cursors() override { Cursor::Reset(); }

    // A 4x4 green arrow stand-in.
    static std::shared_ptr<engine::Texture> GreenSquare()
    {
        return engine::Texture::Create(4, 4, "cursor", [](int, int) { return engine::Color{0.0f, 1.0f, 0.0f, 1.0f}; });
    }
};

TEST_F(Cursors, HeadlessTheCursorRecordsItsVisibilityLockAndImage)
{
    EXPECT_TRUE(Cursor::Visible());
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
    EXPECT_EQ(Cursor::Image(), nullptr);

    auto image = GreenSquare();
    Cursor::SetVisible(false);
    Cursor::SetLockState(CursorLockMode::Confined);
    Cursor::SetCursor(image, {1.0f, 2.0f}, CursorMode::Auto);
    world.Tick();
    EXPECT_FALSE(Cursor::Visible());
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Confined);
    EXPECT_EQ(Cursor::Image(), image);
    EXPECT_EQ(Cursor::HotSpot(), (engine::Vector2{1.0f, 2.0f}));
    EXPECT_EQ(Cursor::Mode(), CursorMode::Auto);
    EXPECT_FALSE(Cursor::DrawnBySoftware());
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

TEST_F(Cursors, ASoftwareCursorIsDrawnOverTheFrameWithItsHotSpotOnThePointer)
{
    AddCamera();
    Cursor::SetCursor(GreenSquare(), {0.0f, 0.0f}, CursorMode::ForceSoftware);
    EXPECT_TRUE(Cursor::DrawnBySoftware());
    // SDL row 8 from the top is row 39 from the bottom; the image hangs down and right from there.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 20;
    motion.motion.y = 8;
    SDL_PushEvent(&motion);
    world.Tick();
    EXPECT_EQ(world.GetInput().MousePosition(), (engine::Vector2{20.0f, 39.0f}));
    // With the hot spot at the image's top left, the 4x4 square covers x 20 to 23 and y 36 to 39.
    // The two green reads are opposite corners, the two blue ones lie one pixel outside.
    EXPECT_EQ(At(20, 39), Green);
    EXPECT_EQ(At(23, 36), Green);
    EXPECT_EQ(At(24, 39), Blue);
    EXPECT_EQ(At(20, 40), Blue);

    // No new motion is pushed, so the pointer stays put and hiding alone must bring the background
    // back.
    Cursor::SetVisible(false);
    world.Tick();
    EXPECT_EQ(At(20, 39), Blue);
}

TEST_F(Cursors, ALockedCursorReadsAsTheCentreOfTheScreen)
{
    Cursor::SetLockState(CursorLockMode::Locked);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // A point far from the centre, so that the lock has to override a real motion event.
    motion.motion.x = 3;
    motion.motion.y = 3;
    SDL_PushEvent(&motion);
    world.Tick();
    EXPECT_EQ(world.GetInput().MousePosition(), (engine::Vector2{Width / 2, Height / 2}));
}

} // namespace
} // namespace rendertest
