/*
 * Compares SoftwareFill with SDL's own blended rectangle, pixel by pixel. Two targets start from
 * the same scrambled pixels, one is filled by SDL and the other by SoftwareFill, and the results
 * must be equal once the queued drawing has been carried out. This is done on surfaces in memory
 * and on the pixels of the fixture's window. A last test checks that Draw returns false and leaves
 * the target alone where it does not take the job.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "RenderFixture.h"
#include "ScrambledPixel.h"
#include "engine/render/SoftwareFill.h"

namespace rendertest {
namespace {

using engine::SoftwareFill;

// The size of the canvases in memory. Inside a test on RenderFixture these names mean the
// fixture's 64 and 48 instead, so the window test asks the window for its size.
constexpr int Width = 37;
constexpr int Height = 21;

// Opaque, empty and translucent pixels of every colour.
std::vector<std::uint32_t> Pixels(std::uint32_t seed)
{
    // The seed is a copy that ScrambledPixel advances, so equal seeds give equal pictures: two
    // canvases can start alike, and a canvas can be checked against its beginning.
    std::vector<std::uint32_t> pixels(Width * Height);
    for (std::uint32_t& pixel : pixels)
        pixel = ScrambledPixel(seed);
    return pixels;
}

// A software renderer drawing into `pixels`, as the game's draws into a window or a camera's image.
struct Canvas {
    // The surface draws straight into this memory, so the vector must not be resized while the
    // surface exists.
    std::vector<std::uint32_t> pixels;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas(std::uint32_t format, std::uint32_t seed) : pixels(Pixels(seed))
    {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Width, Height, 32, Width * 4, format);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    // The renderer draws into the surface and goes first; the surface uses the vector's memory,
    // which is freed after this body has run.
    ~Canvas()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The reference fill. It sets blend mode and colour itself, so it does not depend on what was
// drawn before. SDL may only queue the fill, so the caller has to flush or present before reading
// pixels.
void SdlFill(SDL_Renderer* renderer, const SDL_FRect& rect, const SDL_Color& colour)
{
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer, &rect);
}

TEST(SoftwareFill, BlendsTheWholeViewportToTheSamePixelsAsSdlsBlendedFill)
{
    // The alphas go from 1 to 254, the two ends of what counts as translucent; 255 is left out
    // because Draw refuses it.
    const SDL_Color colours[] = {{255, 0, 0, 128}, {10, 200, 30, 1}, {0, 0, 0, 254}, {255, 255, 255, 77}, {90, 60, 250, 200}};
    // A camera's image keeps its alpha; the window's pixels have none.
    const std::uint32_t formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
    // The whole picture, or a camera's part of it.
    const SDL_Rect viewports[] = {{0, 0, Width, Height}, {3, 2, 20, 15}};
    for (const std::uint32_t format : formats)
        for (const SDL_Color& colour : colours)
            for (const SDL_Rect& viewport : viewports) {
            Canvas expected(format, 5);
            Canvas drawn(format, 5);
            SDL_RenderSetViewport(expected.renderer, &viewport);
            SDL_RenderSetViewport(drawn.renderer, &viewport);
            // Larger than the viewport, as a fade's rectangle often is.
            const SDL_FRect rect{-0.5f, -3.0f, viewport.w + 2.7f, viewport.h + 4.0f};
            SdlFill(expected.renderer, rect, colour);
            SDL_RenderPresent(expected.renderer);
            ASSERT_TRUE(SoftwareFill().Draw(drawn.renderer, rect, colour.r, colour.g, colour.b, colour.a));
            SDL_RenderPresent(drawn.renderer);
            // RGB888 leaves its top byte unused, so it is masked out of the comparison. The whole
            // canvas is compared, so a fill that ran over the smaller viewport's edge would count
            // too.
            const std::uint32_t compared = format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu;
            int differing = 0;
            for (std::size_t i = 0; i < drawn.pixels.size(); ++i)
                differing += (drawn.pixels[i] & compared) != (expected.pixels[i] & compared);
            EXPECT_EQ(differing, 0) << SDL_GetPixelFormatName(format) << " alpha " << int(colour.a) << " viewport "
                                    << viewport.w << "x" << viewport.h;
        }
}

// Into a window the software renderer draws into the window's own pixels, which the fill blends in place.
TEST_F(RenderFixture, ASoftwareFillOfTheWindowBlendsItsPixelsAsSdlsBlendedFillDoes)
{
    SDL_Renderer* device = renderer.Device().get();
    SDL_Surface* window = SDL_GetWindowSurface(SDL_RenderGetWindow(device));
    ASSERT_NE(window, nullptr);
    // Runs one fill on a fresh pattern and returns the window's pixels. The first flush carries
    // out what is still queued, which would otherwise land on the pattern; the second makes sure
    // the fill has reached the pixels before they are read.
    const auto drawnWith = [&](auto fill) {
        SDL_RenderFlush(device);
        const std::vector<std::uint32_t> pattern = Pixels(3);
        // The pitch is in bytes, hence the division by 4 for an index of pixels. The 777 pixels of
        // the pattern repeat until the window is full.
        for (int y = 0; y < window->h; ++y)
            for (int x = 0; x < window->w; ++x)
                static_cast<std::uint32_t*>(window->pixels)[y * window->pitch / 4 + x] = pattern[(y * window->w + x) % pattern.size()];
        fill();
        SDL_RenderFlush(device);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < window->h; ++y)
            for (int x = 0; x < window->w; ++x)
                pixels.push_back(static_cast<std::uint32_t*>(window->pixels)[y * window->pitch / 4 + x] & 0x00FFFFFFu);
        return pixels;
    };
    const SDL_Rect viewport{5, 4, 30, 20};
    SDL_RenderSetViewport(device, &viewport);
    // The rectangle counts from the viewport's corner, so 0, 0 is the window's 5, 4 and the fill
    // covers the viewport exactly.
    const SDL_FRect rect{0.0f, 0.0f, 30.0f, 20.0f};
    const SDL_Color colour{200, 40, 90, 99};
    const std::vector<std::uint32_t> expected = drawnWith([&] { SdlFill(device, rect, colour); });
    SoftwareFill fill;
    const std::vector<std::uint32_t> drawn = drawnWith([&] { EXPECT_TRUE(fill.Draw(device, rect, colour.r, colour.g, colour.b, colour.a)); });
    EXPECT_EQ(drawn, expected);
}

// The refusals share one canvas, so each changed state is put back before the next case; otherwise
// a refusal could come from the case before it.
TEST(SoftwareFill, LeavesToSdlWhatItCannotDrawTheSame)
{
    Canvas canvas(SDL_PIXELFORMAT_ARGB8888, 9);
    const SDL_FRect whole{0.0f, 0.0f, Width, Height};
    SoftwareFill fill;
    EXPECT_FALSE(fill.Draw(canvas.renderer, whole, 1, 2, 3, 255)) << "an opaque fill is a plain fill";
    // One column short: 36 of the 37 are covered.
    EXPECT_FALSE(fill.Draw(canvas.renderer, {0.0f, 0.0f, Width - 1.0f, Height}, 1, 2, 3, 100)) << "a part of it";
    const SDL_Rect clip{2, 2, 10, 10};
    SDL_RenderSetClipRect(canvas.renderer, &clip);
    EXPECT_FALSE(fill.Draw(canvas.renderer, whole, 1, 2, 3, 100)) << "clipped";
    SDL_RenderSetClipRect(canvas.renderer, nullptr);
    SDL_RenderSetScale(canvas.renderer, 2.0f, 2.0f);
    EXPECT_FALSE(fill.Draw(canvas.renderer, whole, 1, 2, 3, 100)) << "scaled";
    SDL_RenderSetScale(canvas.renderer, 1.0f, 1.0f);
    // Carries out anything a refused call might have queued, so that it would show in the
    // comparison.
    SDL_RenderPresent(canvas.renderer);
    EXPECT_EQ(canvas.pixels, Pixels(9)) << "nothing drawn";
}

} // namespace
} // namespace rendertest
