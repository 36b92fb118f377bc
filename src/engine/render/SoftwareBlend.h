#pragma once

#include <cstdint>

namespace engine {

// SDL's software blitters' blending of a straight-alpha ARGB8888 source pixel over an ARGB8888 destination,
// step for step, for the drawing done in memory where SDL's software renderer is slow (SoftwareGlitch,
// SoftwareSprite). SDL picks one of two blitters by the copy: these are both.

// Two 8-bit channels, each in 16 bits of a 32-bit lane, times `by` (at most 255) over 255 as SDL divides: for
// x <= 255 * 255, x / 255 is (x + 1 + (x >> 8)) >> 8, with no carry into the next channel.
inline std::uint32_t WeightedPair(std::uint32_t channels, std::uint32_t by)
{
    const std::uint32_t products = channels * by;
    return (products + 0x00010001u + (products >> 8 & 0x00FF00FFu)) >> 8 & 0x00FF00FFu;
}

// The blitter of copies that modulate colour or alpha (SDL's generated ones): the source premultiplied,
// the destination weighted by what the source leaves, a division by 255 at each step; two channels at a
// time.
inline std::uint32_t BlendModulated(std::uint32_t source, std::uint32_t destination)
{
    const std::uint32_t a = source >> 24;
    const std::uint32_t rest = 255 - a;
    const std::uint32_t redBlue = WeightedPair(source & 0x00FF00FFu, a) + WeightedPair(destination & 0x00FF00FFu, rest);
    const std::uint32_t alphaGreen =
        (a << 16 | WeightedPair(source >> 8 & 0xFFu, a)) + WeightedPair(destination >> 8 & 0x00FF00FFu, rest);
    return alphaGreen << 8 | redBlue;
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
