#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One point where two colliders touch, in world units.
struct ContactPoint2D {
    Vector2 point;
    // Unit length, pointing from the other collider toward the one receiving the callback: a box
    // resting on the ground reads (0, 1) in the box's callbacks and (0, -1) in the ground's.
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// What OnCollisionEnter2D/Stay2D/Exit2D receive, seen from the receiving collider. It is lent for the
// call only: copy what you keep. Handles read as none once their object is destroyed.
struct Collision2D {
    Handle<Collider2D> collider;        // the other collider
    Handle<Rigidbody2D> rigidbody;      // the other collider's body; none for a collider without one
    Handle<Collider2D> otherCollider;   // the receiving collider itself
    Handle<Rigidbody2D> otherRigidbody; // the receiving collider's body, or none
    // The receiving body's velocity minus the other's, world units per second. On enter it is taken
    // as the contact begins, before the step resolves it: the speed of the impact.
    Vector2 relativeVelocity;
    // Empty on exit.
    std::vector<ContactPoint2D> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
};

} // namespace engine
