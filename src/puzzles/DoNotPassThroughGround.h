#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/LayerMask.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// Lifts its object back onto the ground when it has ended up below the ground's surface, as a dropped
// object can: a box as wide as the object's collider, cast down from the world height 1, finds the
// surface.
class DoNotPassThroughGround : public engine::Component {
    QUOR_OBJECT(DoNotPassThroughGround, engine::Component)

public:
    // One check, at once: an object below the surface is set on it, 0.05 units clear of it, and its
    // body's kinematic flag becomes _isKinematicAtEnd; an object on or above it is left alone.
    void PlaceOnGround();

    void Awake() override;

private:
    bool _isKinematicAtEnd = false;
    engine::LayerMask _groundLayerMask;
    engine::Handle<engine::Collider2D> _collider;
    engine::Handle<engine::Rigidbody2D> _rigidbody;
};
