#pragma once

#include <cstdint>

namespace engine {

// A set of the 32 object layers: bit n stands for layer n. Queries and cameras take one.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

} // namespace engine
