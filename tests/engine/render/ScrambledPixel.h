#pragma once

#include <cstdint>

namespace rendertest {

// The next of a run of ARGB pixels that holds opaque, empty and translucent pixels of every colour, in a
// pattern of no period, so a blend or a copy that drops, shifts or rounds a pixel shows in some of them.
inline std::uint32_t ScrambledPixel(std::uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    const std::uint32_t kind = seed >> 29;
    const std::uint32_t alpha = kind < 3 ? 255 : kind == 3 ? 0 : (seed >> 24) & 0xFF;
    return alpha << 24 | (seed & 0xFFFFFF);
}

} // namespace rendertest
