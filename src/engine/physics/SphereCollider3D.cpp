/*
 * Keeps a sphere collider's radius finite and not negative, and gives its volume in the world.
 * Awake replaces a bad starting value with 0.5, while SetRadius refuses a bad one and leaves the
 * old radius in place.
 */
#include "engine/physics/SphereCollider3D.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsText.h"

namespace engine {

QUOR_REGISTER(SphereCollider3D)
{
    type.Field("radius", &SphereCollider3D::_radius);
    type.Method("Radius", &SphereCollider3D::Radius).Method("SetRadius", &SphereCollider3D::SetRadius);
}

void SphereCollider3D::Awake()
{
    // The negated comparison catches negative numbers and NaN; isfinite adds infinity.
    if (!(_radius >= 0.0f) || !std::isfinite(_radius)) {
        Log::Error(physics_text::PlaceOf(*this) + ": radius " + physics_text::Text(_radius) +
                   " must be finite and 0 or more; using 0.5");
        _radius = 0.5f;
    }
}

void SphereCollider3D::SetRadius(float radius)
{
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetRadius(" + physics_text::Text(radius) +
                   "): the radius must be finite and 0 or more; it stays " + physics_text::Text(_radius));
        return;
    }
    _radius = radius;
}

Volume3D SphereCollider3D::WorldVolume() const
{
    const SceneObject& object = GetSceneObject();
    const Vector3 scale = object.LossyScale();
    Volume3D volume;
    volume.sphere = true;
    volume.center = object.TransformPoint(Center());
    // The absolute values keep a mirrored object's radius positive: radius 0.5 at scale (1, -3, 2)
    // gives 1.5.
    volume.radius = _radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return volume;
}

} // namespace engine
