#include "puzzles/CircleImpulse.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Compat.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsText.h"
#include "engine/physics/Rigidbody2D.h"
#include "utilities/Tools.h"

namespace Quor::Framework {

QUOR_REGISTER(CircleImpulse)
{
    type.Field("_mask", &CircleImpulse::_mask)
        .Field("_radius", &CircleImpulse::_radius)
        .Field("_minImpulsion", &CircleImpulse::_minImpulsion)
        .Field("_maxImpulsion", &CircleImpulse::_maxImpulsion)
        .Field("_minAngle", &CircleImpulse::_minAngle);
    type.Method("Impulse", &CircleImpulse::Impulse);
}

namespace {

// Every collider on `mask` overlapping the circle, however many there are.
std::vector<engine::Collider2D*> Overlapping(engine::Vector2 center, float radius, engine::LayerMask mask)
{
    auto& physics = engine::World::Current().GetSystem<engine::Physics2D>();
    std::vector<engine::Collider2D*> found(32);
    for (;;) {
        const int count = physics.OverlapCircle(center, radius, found, mask);
        if (count < static_cast<int>(found.size())) {
            found.resize(count);
            return found;
        }
        found.resize(found.size() * 2);
    }
}

} // namespace

float CircleImpulse::ImpulseAt(float distance) const
{
    // Clamped at the radius: a body whose collider reaches into the circle from beyond it would
    // otherwise get less than _minImpulsion, and be pulled inwards once that turns negative.
    if (!(distance < _radius))
        return _minImpulsion;
    return Tools::ConvertRange(0.0f, _radius, _maxImpulsion, _minImpulsion, distance);
}

void CircleImpulse::Impulse()
{
    const engine::Vector3 center = GetSceneObject().Position();
    // A body with several colliders in the circle is blasted once, not once per collider.
    std::vector<engine::Rigidbody2D*> blasted;
    for (engine::Collider2D* collider : Overlapping(center.XY(), _radius, _mask)) {
        const engine::SceneObject& object = collider->GetSceneObject();
        engine::Rigidbody2D* body = object.GetComponent<engine::Rigidbody2D>();
        if (!body) {
            engine::Log::Warning(engine::physics_text::PlaceOf(*this) + ": \"" + object.Name() +
                                 "\" has no Rigidbody2D of its own; it is not blasted");
            continue;
        }
        if (std::ranges::find(blasted, body) != blasted.end())
            continue;
        blasted.push_back(body);

        const engine::Vector3 offset = object.Position() - center;
        const float impulse = ImpulseAt(offset.Magnitude());
        engine::Vector3 direction = offset.Normalized();
        if (std::fabs(direction.x) < 0.5f)
            direction = engine::Quaternion::AngleZ(direction.x < 0.0f ? _minAngle : -_minAngle).Rotate({0.0f, 1.0f, 0.0f});
        body->AddImpulse({impulse * direction.x, impulse * direction.y});
    }
}

} // namespace Quor::Framework
