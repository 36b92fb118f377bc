#pragma once

#include <algorithm>

#include "engine/Math.h"

namespace engine {

// An axis-aligned box in world units: its centre and its half sizes. 2D colliders report a box of
// zero depth at their object's z.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    static Bounds FromMinMax(Vector3 min, Vector3 max)
    {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    // Grows this box to hold `other` as well.
    void Encapsulate(const Bounds& other)
    {
        const Vector3 a = Min(), b = Max(), c = other.Min(), d = other.Max();
        *this = FromMinMax({std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)},
                           {std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)});
    }
    bool Contains(Vector3 point) const
    {
        const Vector3 a = Min(), b = Max();
        return point.x >= a.x && point.x <= b.x && point.y >= a.y && point.y <= b.y && point.z >= a.z && point.z <= b.z;
    }
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace engine
