#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/PixelPagesWarmUp.h"

namespace rendertest {
namespace {

TEST(PixelPagesWarmUp, WritingThePagesLeavesFreshPixelsAsTheyWere)
{
    // Pages and a ragged end, so the last byte is written on its own; an empty block is left alone.
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{3 * 4096 + 7}}) {
        std::vector<unsigned char> pixels(bytes + 1, 0);
        pixels.back() = 0xAB; // just past the block
        engine::PixelPagesWarmUp warmUp;
        warmUp.Start(pixels.data(), bytes);
        warmUp.Wait();
        warmUp.Wait();
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end() - 1, [](unsigned char byte) { return byte == 0; }))
            << bytes << " bytes";
        EXPECT_EQ(pixels.back(), 0xAB) << "nothing past the block is written, " << bytes << " bytes";
    }
}

TEST_F(RenderFixture, TheBlankPictureBeforeTheFirstFrameIsNoFrameAndLeavesTheFramesAsTheyAre)
{
    AddCamera();
    AddSquare("Square", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    renderer.PresentBlank();
    EXPECT_TRUE(renderer.LastFrame().Empty()) << "nothing is captured: it is not one of the game's frames";
    EXPECT_EQ(world.GetTime().frameCount, 0);
    world.Tick();
    EXPECT_EQ(At(Width / 2, Height / 2), Red);
    EXPECT_EQ(At(1, 1), Blue);
}

} // namespace
} // namespace rendertest
