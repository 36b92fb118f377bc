#pragma once

#include "engine/Math.h"

namespace Quor::Framework {

// The box a dragged pickable looks for hotspots with, in world units relative to the pickable's
// world position, turned by `angle` degrees.
class BoxOverlapDefinition {
public:
    engine::Vector2 center;
    engine::Vector2 size;
    float angle = 0.0f;
};

} // namespace Quor::Framework
