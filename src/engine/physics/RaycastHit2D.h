#pragma once

#include "engine/Math.h"

namespace engine {

class Collider2D;

// One hit of a cast. The collider pointer is good for the rest of the frame; keep a Handle to hold on
// to it longer.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    // Where the cast shape first touches the collider, world units.
    Vector2 point;
    // The collider's surface normal there, unit length, facing the cast. A cast that starts inside a
    // collider hits it at distance 0 with the normal opposite to the cast direction.
    Vector2 normal;
    // How far the shape travelled before it touched, world units; `fraction` is that share of the
    // cast's whole distance.
    float distance = 0.0f;
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
