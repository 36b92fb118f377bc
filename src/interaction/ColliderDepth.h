#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/physics/Collider2D.h"

namespace Quor::Framework {

// Relative equality of floats: within a millionth of the larger, or eight of the smallest float
// above zero, whichever is larger. Depths this close count as the same depth.
inline bool Approximately(float a, float b)
{
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

// The world z of the collider's object: smaller is nearer the cameras.
inline float DepthOf(const engine::Collider2D& collider) { return collider.GetSceneObject().Position().z; }

} // namespace Quor::Framework
