#pragma once

#include <cstdint>

#include "engine/Value.h"

namespace engine {

// Object layers run from 0 to 31.
constexpr bool IsLayer(int layer) { return layer >= 0 && layer < 32; }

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

// In scene files and state machines a mask is its 32 bits as an int.
template <>
struct ValueTraits<LayerMask> {
    static const ValueKind& Kind() { return ValueTraits<int>::Kind(); }
    static Value To(LayerMask mask) { return Value(static_cast<int>(mask.bits)); }
    static LayerMask From(const Value& value) { return {static_cast<std::uint32_t>(value.AsInt())}; }
};

} // namespace engine
