#pragma once

#include "engine/Component.h"
#include "engine/LayerMask.h"

namespace Quor::Framework {

// Blasts the bodies around its object away from it, harder the nearer they are, and never straight up
// or down: a body nearly above or below is sent off at _minAngle degrees from the vertical, upwards.
//
// Units: world units; impulses in the physics' units.
class CircleImpulse : public engine::Component {
    QUOR_OBJECT(CircleImpulse, engine::Component)

public:
    // One blast, at once: every body with a collider on _mask layers that overlaps the circle of
    // _radius is kicked once.
    void Impulse();

private:
    // _maxImpulsion at the centre down to _minImpulsion at _radius, and _minImpulsion beyond it.
    float ImpulseAt(float distance) const;

    engine::LayerMask _mask;
    float _radius = 1.0f;
    float _minImpulsion = 1.0f;
    float _maxImpulsion = 5.0f;
    float _minAngle = 30.0f;
};

} // namespace Quor::Framework
