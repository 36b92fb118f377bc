/*
 * Ties a 3D volume to Physics3D, joining it on enable and leaving on disable or destruction, and
 * derives an axis-aligned box from the volume a subclass reports.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/Physics3D.h"

namespace engine {

QUOR_REGISTER(Collider)
{
    type.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center);
    type.Method("IsTrigger", &Collider::IsTrigger)
        .Method("SetIsTrigger", &Collider::SetIsTrigger)
        .Method("Center", &Collider::Center)
        .Method("SetCenter", &Collider::SetCenter);
}

Bounds Collider::GetBounds() const
{
    const Volume3D volume = WorldVolume();
    if (volume.sphere)
        return {volume.center, {volume.radius, volume.radius, volume.radius}};
    const float half[3] = {volume.halfSize.x, volume.halfSize.y, volume.halfSize.z};
    Vector3 extents;
    // Sums each axis's absolute reach: half sizes (2, 1, 1) turned 45 degrees about z reach (2 +
    // 1) * 0.707, about 2.12, along both x and y.
    for (int i = 0; i < 3; ++i)
        extents = extents + Vector3{std::fabs(volume.axes[i].x), std::fabs(volume.axes[i].y), std::fabs(volume.axes[i].z)} * half[i];
    return {volume.center, extents};
}

void Collider::OnEnable() { Physics3D::Current().AddCollider(*this); }

void Collider::OnDisable()
{
    // FindSystem may return null, and then there is no registry to leave.
    if (auto* physics = World::Current().FindSystem<Physics3D>())
        physics->RemoveCollider(*this);
}

void Collider::OnDestroy()
{
    if (auto* physics = World::Current().FindSystem<Physics3D>())
        physics->ColliderDestroyed(*this);
}

} // namespace engine
