/*
 * Holds SoftwareGlitch::Compose to the pixels SDL gives for the same copies. WithSdlBlits draws
 * the glitch with SDL surfaces onto a copy of the destination, Compose draws it onto the
 * destination itself, and the two must agree in every channel, alpha included.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ScrambledPixel.h"
#include "engine/render/SoftwareGlitch.h"

namespace rendertest {
namespace {

using engine::GlitchSlice;
using engine::SoftwareGlitch;

constexpr int Width = 40;
constexpr int Height = 24;

// Opaque, empty and translucent pixels of every colour, in a pattern of no period that lines up with the
// split or a slice.
std::vector<std::uint32_t> Pixels(std::uint32_t seed, bool opaque)
{
    std::vector<std::uint32_t> pixels(Width * Height);
    for (std::uint32_t& pixel : pixels)
        pixel = ScrambledPixel(seed) | (opaque ? 0xFF000000u : 0u);
    return pixels;
}

// The surface borrows the vector's memory, so the vector must neither grow nor go away while the
// surface lives; a blit onto the surface writes straight into the vector.
SDL_Surface* SurfaceOf(std::vector<std::uint32_t>& pixels)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Width, Height, 32, Width * 4, SDL_PIXELFORMAT_ARGB8888);
}

// What SDL's own blits, the software renderer's, make of the glitch's copies.
std::vector<std::uint32_t> WithSdlBlits(std::vector<std::uint32_t> destination, std::vector<std::uint32_t> source,
                                        int split, const std::vector<GlitchSlice>& slices)
{
    SDL_Surface* to = SurfaceOf(destination);
    SDL_Surface* from = SurfaceOf(source);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    // This copy keeps only green and blue; the next keeps only red and adds it, moved right by the
    // split, so it does not cover this one.
    SDL_SetSurfaceColorMod(from, 0, 255, 255);
    SDL_Rect at{0, 0, Width, Height};
    SDL_BlitSurface(from, nullptr, to, &at);
    SDL_SetSurfaceColorMod(from, 255, 0, 0);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_ADD);
    // SDL takes only the position from this rectangle and writes the clipped area back into it, so
    // it is set whole before each blit.
    at = {split, 0, Width, Height};
    SDL_BlitSurface(from, nullptr, to, &at);
    SDL_SetSurfaceColorMod(from, 255, 255, 255);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    // Slices read the untouched source in order, so a later one goes over an earlier: {20, 4, 3}
    // and {21, 6, -1} share rows 21 to 23. A shift of 50 in a width of 40 draws nothing.
    for (const GlitchSlice& slice : slices) {
        SDL_Rect rows{0, slice.top, Width, slice.height};
        at = {slice.shift, slice.top, Width, slice.height};
        SDL_BlitSurface(from, &rows, to, &at);
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return destination;
}

int LargestChannelDifference(std::uint32_t a, std::uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    return largest;
}

TEST(SoftwareGlitch, ComposesThePixelsOfSdlsCopiesOverAnOpaqueOrTranslucentDestination)
{
    struct Case {
        const char* what;
        bool opaqueSource;
        bool opaqueDestination;
        int split;
        std::vector<GlitchSlice> slices;
    };
    const Case cases[] = {
        {"opaque over the window", true, true, 3, {{2, 5, 7}, {10, 3, -4}}},
        {"translucent over the window", false, true, 1, {{0, 2, -9}}},
        {"translucent over a translucent image", false, false, 5, {{20, 4, 3}, {21, 6, -1}}},
        {"slices past the edges and a split wider than the image", false, false, Width + 2, {{-3, 6, 50}, {18, 10, 2}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> source = Pixels(7, c.opaqueSource);
        std::vector<std::uint32_t> composed = Pixels(11, c.opaqueDestination);
        // Must come before Compose, which changes composed in place.
        const std::vector<std::uint32_t> expected = WithSdlBlits(composed, source, c.split, c.slices);
        SoftwareGlitch::Compose(composed, source, Width, Height, c.split, c.slices);
        int largest = 0;
        for (std::size_t i = 0; i < composed.size(); ++i)
            largest = std::max(largest, LargestChannelDifference(composed[i], expected[i]));
        EXPECT_EQ(largest, 0) << c.what;
    }
}

} // namespace
} // namespace rendertest
