#pragma once

#include <cstdint>

namespace engine {

// SDL's software blitters' blending of a straight-alpha ARGB8888 source pixel over an ARGB8888 destination,
// step for step, for the drawing done in memory where SDL's software renderer is slow (SoftwareGlitch,
// SoftwareSprite). SDL picks one of two blitters by the copy: these are both.

// The blitter of copies that modulate colour or alpha (SDL's generated ones): a division by 255 at each
// step. Most pixels of a picture are opaque or empty; those need no arithmetic.
inline std::uint32_t BlendModulated(std::uint32_t source, std::uint32_t destination)
{
    const std::uint32_t a = source >> 24;
    if (a == 255)
        return source;
    if (a == 0)
        return destination;
    const std::uint32_t rest = 255 - a;
    const auto channel = [&](int shift) {
        const std::uint32_t from = (source >> shift & 0xFF) * a / 255;
        return (from + rest * (destination >> shift & 0xFF) / 255) << shift;
    };
    return channel(0) | channel(8) | channel(16) | (a + rest * (destination >> 24) / 255) << 24;
}

// The blitter of unmodulated copies between images whose colour channels sit alike (its MMX one on x86): a
// shift for the division by 255, and the destination's alpha blended towards opaque.
inline std::uint32_t BlendUnmodulated(std::uint32_t source, std::uint32_t destination)
{
    const std::uint32_t a = source >> 24;
    if (a == 255)
        return source;
    if (a == 0)
        return destination;
    const auto channel = [a](std::uint32_t from, std::uint32_t to) { return (from * a >> 8) + (to * (255 - a) >> 8); };
    return channel(255, destination >> 24) << 24 | channel(source >> 16 & 0xFF, destination >> 16 & 0xFF) << 16 |
           channel(source >> 8 & 0xFF, destination >> 8 & 0xFF) << 8 | channel(source & 0xFF, destination & 0xFF);
}

// A source pixel as a modulating blitter reads it: each colour channel times its modulation, and the alpha
// times the alpha modulation, over 255.
inline std::uint32_t Modulate(std::uint32_t pixel, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    return ((pixel >> 24) * a / 255) << 24 | ((pixel >> 16 & 0xFF) * r / 255) << 16 |
           ((pixel >> 8 & 0xFF) * g / 255) << 8 | (pixel & 0xFF) * b / 255;
}

} // namespace engine
