#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

class Component;

// How the physics names things in its log lines: `BoxCollider2D on "Room/Crate"`, `(0, 1.5)`.
namespace physics_text {
std::string PlaceOf(const Component& component);
std::string Text(float value);
std::string Text(Vector2 value);
std::string Text(Vector3 value);
} // namespace physics_text

} // namespace engine
